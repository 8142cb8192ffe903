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
# The files to check come from git: a folder that is no checkout (or a git that fails) lists
# nothing, and the check fails rather than pass having checked nothing.
list="$(mktemp)"
trap 'rm -f "$list"' EXIT
if ! git ls-files -z -- '*.cpp' '*.h' '*.hpp' '*.cc' > "$list"; then
  echo "Format check: cannot list the C++ files of $root (git ls-files failed; not a checkout?)." >&2
  exit 1
fi
if [ ! -s "$list" ]; then
  echo "Format check: git lists no C++ file in $root; nothing was checked." >&2
  exit 1
fi
out="$(xargs -0 -n 40 -P "$(nproc)" clang-format --dry-run --Werror < "$list" 2>&1 || true)"
bad="$(printf '%s\n' "$out" | sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p' | sort -u)"
if [ -n "$bad" ] || printf '%s\n' "$out" | grep -q 'error'; then
  echo "Not formatted with .clang-format (run: clang-format -i FILE):" >&2
  printf '%s\n' "${bad:-$out}" | sed 's/^/  /' >&2
  exit 1
fi
echo "Format check: every C++ file is formatted."
