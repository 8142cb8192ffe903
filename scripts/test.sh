#!/usr/bin/env bash
# Installs what is needed, builds and runs every test headless; non-zero on any failure.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/deps.sh"
# The build's compile work, printed after it (scripts/compile-work.sh): what the build adds to
# build/.ninja_log and the compiler cache's statistics of this build alone.
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
[ ! -f "$root/build/.ninja_log" ] || cp "$root/build/.ninja_log" "$work/ninja_log"
CCACHE_STATSLOG="$work/ccache-stats" bash "$root/scripts/build.sh"
bash "$root/scripts/compile-work.sh" "$root/build" "$work/ninja_log" "$work/ccache-stats"
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-/tmp/morwik-runtime-$(id -u)}"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
ctest --test-dir "$root/build" --output-on-failure -j "$(nproc)" --timeout 300
