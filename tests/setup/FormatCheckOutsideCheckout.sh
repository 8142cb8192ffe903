#!/usr/bin/env bash
# scripts/check-format.sh passes only after checking files: copied into a folder that is no
# git checkout it cannot list the files to check and fails; in a checkout it passes on a
# formatted file and fails on one that is not.
# Argument: the source folder. Skipped (77) without clang-format or git.
set -uo pipefail
src="$1"
command -v clang-format >/dev/null && command -v git >/dev/null || {
  echo "clang-format or git missing: skipped"
  exit 77
}
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export GIT_CEILING_DIRECTORIES="$work"
fails=0
tree() {
  mkdir -p "$work/$1/scripts"
  cp "$src/scripts/check-format.sh" "$work/$1/scripts/"
  cp "$src/.clang-format" "$work/$1/"
  printf 'int x;\n' > "$work/$1/a.cpp"
}
# name | make it a checkout (1) | the file's text | expected status
while IFS='|' read -r name checkout text expected; do
  tree "$name"
  printf '%b' "$text" > "$work/$name/a.cpp"
  if [ "$checkout" = 1 ]; then
    git -C "$work/$name" init -q && git -C "$work/$name" add a.cpp || { echo "$name: git init failed"; exit 1; }
  fi
  bash "$work/$name/scripts/check-format.sh" > "$work/$name.out" 2>&1
  status=$?
  if [ "$((status != 0))" != "$expected" ]; then
    echo "FAIL $name: status $status"
    sed 's/^/  /' "$work/$name.out"
    fails=$((fails + 1))
  fi
done <<'CASES'
outside a checkout|0|int  x;\n|1
checkout, formatted|1|int x;\n|0
checkout, not formatted|1|int  x;\n|1
CASES
grep -q "cannot list the C++ files" "$work/outside a checkout.out" || {
  echo "FAIL outside a checkout: no word of the files it could not list"
  fails=$((fails + 1))
}
[ "$fails" -eq 0 ] && echo "format check: 3 cases passed"
exit "$((fails > 0))"
