#!/usr/bin/env bash
# Fails when a tracked C++ source or header differs from what the repository's
# .clang-format makes of it (clang-format 14, Debian 12's). Lists the files that differ.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
if ! command -v clang-format >/dev/null; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends clang-format
fi
out="$(git ls-files -z -- '*.cpp' '*.h' '*.hpp' '*.cc' \
  | xargs -0 -n 40 -P "$(nproc)" clang-format --dry-run --Werror 2>&1 || true)"
bad="$(printf '%s\n' "$out" | sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p' | sort -u)"
if [ -n "$bad" ] || printf '%s\n' "$out" | grep -q 'error'; then
  echo "Not formatted with .clang-format (run: clang-format -i FILE):" >&2
  printf '%s\n' "${bad:-$out}" | sed 's/^/  /' >&2
  exit 1
fi
echo "Format check: every C++ file is formatted."
