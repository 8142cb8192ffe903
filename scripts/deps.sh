#!/usr/bin/env bash
# Installs the Debian packages the program and its tests need (as root; Xvfb and openbox:
# the X server and window manager of the dialog boxes' tests). Quick when
# everything is already there.
set -euo pipefail
PKGS=(qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libgl-dev cmake ninja-build ccache
      pkg-config g++ libgtest-dev googletest libbenchmark-dev libsodium-dev libsqlite3-dev qt6-translations-l10n
      fonts-dejavu-core fonts-liberation2 sqlite3 poppler-utils xvfb openbox
      libfuse3-dev fuse3 valgrind)
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
