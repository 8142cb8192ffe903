#!/usr/bin/env bash
# Installs what is needed, builds what it installs (the program and morwik-db-setup, not
# the tests), installs the program into its application folder
# (app/ in the checkout, or $MORWIK_DIR), creates or completes the database there and
# starts the program. Safe to run again: an existing Welmar.mdb keeps all its data.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/deps.sh"
bash "$root/scripts/build.sh" morwik morwik-db-setup
appdir="${MORWIK_DIR:-$root/app}"
cmake --install "$root/build" --prefix "$appdir" >/dev/null
"$appdir/morwik-db-setup" "$appdir/Welmar.mdb"
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-/tmp/morwik-runtime-$(id -u)}"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
exec "$appdir/morwik" "$@"
