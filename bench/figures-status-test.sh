#!/usr/bin/env bash
# The test of bench/figures.sh's exit status, on stand-in figures (FiguresStandIn.cpp) given
# to it as its table (MORWIK_FIGURES_TABLE), counted under callgrind as every figure is: 0
# for a figure within its goal in instructions, not 0 for one over its goal and for one that
# fails. BUILD_DIR names the build (ctest sets it); exit 77 (skipped) without valgrind.
set -uo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
command -v valgrind >/dev/null || { echo "no valgrind: skipped"; exit 77; }
tmp="$(mktemp -d /tmp/morwik-figures-status.XXXXXX)"
trap 'rm -rf "$tmp"' EXIT
cat >"$tmp/table" <<'TABLE'
# name|group|binary|benchmark filter|goal in time|goal in instructions|what|counters|journals
StandInMet|stand-in|morwik_figures_standin|StandInWithinItsGoal|2|2|A stand-in as costly as its floor||wal
StandInMissed|stand-in|morwik_figures_standin|StandInOverItsGoal|2|2|A stand-in three times its floor||wal
StandInFailing|stand-in|morwik_figures_standin|StandInFailing|2|2|A stand-in that fails||wal
TABLE
# Each case is one run of figures.sh, the three side by side; then each is judged: its
# status (0 or "not 0") and the word its table prints.
run() {
  MORWIK_FIGURES_TABLE="$tmp/table" MORWIK_JOBS=2 bash "$here/figures.sh" --instructions "$1" \
    >"$tmp/$1.out" 2>"$tmp/$1.err"
  echo $? >"$tmp/$1.status"
}
for name in StandInMet StandInMissed StandInFailing; do run "$name" & done
wait
failures=0
check() {
  local name="$1" expected="$2" word="$3" status
  status="$(cat "$tmp/$name.status")"
  if { [ "$expected" = 0 ] && [ "$status" != 0 ]; } || { [ "$expected" != 0 ] && [ "$status" = 0 ]; }; then
    echo "FAILED: $name exited $status, expected $expected"
    cat "$tmp/$name.out" "$tmp/$name.err"
    failures=$((failures + 1))
  elif ! grep -q -- "$word" "$tmp/$name.out"; then
    echo "FAILED: $name's table does not say $word"
    cat "$tmp/$name.out"
    failures=$((failures + 1))
  else
    echo "ok: $name exited $status"
    grep -- "$word" "$tmp/$name.out"
  fi
}
check StandInMet 0 "2: met"
check StandInMissed "not 0" "2: \*\*missed\*\*"
check StandInFailing "not 0" "\*\*failed\*\*"
[ "$failures" = 0 ]
