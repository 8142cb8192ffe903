#!/usr/bin/env bash
# Configures build/ and builds the targets named as arguments (setup.sh: the program and
# morwik-db-setup), or, without arguments, everything: the program, its tests and the
# benchmark. MORWIK_JOBS sets how many compile jobs run at once (the processor count by
# default); MORWIK_WERROR, below.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export CCACHE_DIR="${CCACHE_DIR:-/var/cache/morwik-ccache}"
mkdir -p "$CCACHE_DIR" 2>/dev/null || export CCACHE_DIR="$HOME/.cache/morwik-ccache"
# Paths inside the checkout are hashed relative to its root, so another clone of the same
# sources (CI's fresh clone, a second work tree) compiles from the cache.
export CCACHE_BASEDIR="$root"
export CCACHE_NOHASHDIR=1
# A header is hashed once per build (by its inode), not once per compile that includes it.
export CCACHE_INODECACHE="${CCACHE_INODECACHE:-1}"
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-5G}"
# MORWIK_WERROR=ON makes a compiler warning in the project's sources an error (CI sets it:
# .ci/run); without it the build warns and goes on, whatever an earlier build was given.
werror="${MORWIK_WERROR:-OFF}"
if [ ! -f "$root/build/build.ninja" ]; then
  cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DMORWIK_WERROR="$werror" >/dev/null
elif ! grep -qx "MORWIK_WERROR:BOOL=$werror" "$root/build/CMakeCache.txt"; then
  cmake -S "$root" -B "$root/build" -DMORWIK_WERROR="$werror" >/dev/null
fi
if [ "$#" -gt 0 ]; then
  cmake --build "$root/build" -j "${MORWIK_JOBS:-$(nproc)}" --target "$@"
else
  cmake --build "$root/build" -j "${MORWIK_JOBS:-$(nproc)}"
fi
