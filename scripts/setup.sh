#!/usr/bin/env bash
# Installs what is needed, builds what it installs (the program and morwik-db-setup, not
# the tests), installs the program into its application folder
# (app/ in the checkout, or $MORWIK_DIR), creates or completes the database there and
# starts the program. Safe to run again: an existing Welmar.mdb keeps all its data. A
# database left incomplete (morwik-db-setup's status 3) is said and the set-up goes on.
# Without a display (no DISPLAY, no WAYLAND_DISPLAY and no QT_QPA_PLATFORM that draws
# without one) the set-up ends after installing, with the command that starts the program.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/deps.sh"
bash "$root/scripts/build.sh" morwik morwik-db-setup
appdir="${MORWIK_DIR:-$root/app}"
cmake --install "$root/build" --prefix "$appdir" >/dev/null
# morwik-db-setup ends with status 3 when it leaves the database without something a new one
# has (its last line names what, the lines above it what to do): the program is installed
# all the same, and the set-up says so. Any other failure ends the set-up.
db_status=0
"$appdir/morwik-db-setup" "$appdir/Welmar.mdb" || db_status=$?
if [ "$db_status" -eq 3 ]; then
  echo "Installed in $appdir, but the database $appdir/Welmar.mdb is not complete: morwik-db-setup"
  echo "named above what it lacks and what to do; then run it again:"
  echo "  $(printf '%q' "$appdir/morwik-db-setup") $(printf '%q' "$appdir/Welmar.mdb")"
elif [ "$db_status" -ne 0 ]; then
  exit "$db_status"
fi

# Qt's platforms that need no display; any other (xcb, wayland, the default) needs one.
headless_platform() {
  local platform="${QT_QPA_PLATFORM:-}"
  case "${platform%%:*}" in
    offscreen | minimal | vnc | linuxfb | eglfs | vkkhrdisplay) return 0 ;;
    *) return 1 ;;
  esac
}
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && ! headless_platform; then
  program="$(printf '%q' "$appdir/morwik")"
  echo "Installed in $appdir. No display here: start the program under a desktop with"
  echo "  $program"
  echo "or without a desktop (package xvfb) with"
  echo "  xvfb-run -a $program"
  exit 0
fi
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-/tmp/morwik-runtime-$(id -u)}"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
exec "$appdir/morwik" "$@"
