#!/usr/bin/env bash
# Prints the compile work of one build of build/: the sum of its compile steps' times and
# of its link steps' times, from the entries that build added to build/.ninja_log, and the
# compiler cache's hits and misses from the cache's statistics log of that build.
# Arguments: the build folder, a copy of its .ninja_log from before the build (an empty or
# missing file: every entry counts), the cache's statistics log of the build (may be absent).
set -euo pipefail
build="$1"
before="${2:-/dev/null}"
stats_log="${3:-}"
[ -f "$before" ] || before=/dev/null

# .ninja_log (version 5): start end mtime output hash, times in milliseconds; an entry of this
# build is a line that was not there before it.
awk -F '\t' '
  FILENAME == ARGV[1] { old[$0] = 1; next }
  /^#/ || ($0 in old) { next }
  $4 ~ /\.(o|gch)$/ { compiles++; compile_ms += $2 - $1; next }
  { others++; other_ms += $2 - $1 }
  END {
    printf "compile work: %d compile steps, %.1f s in all (build/.ninja_log); %d other steps (links, generators), %.1f s\n",
      compiles, compile_ms / 1000, others, other_ms / 1000
  }' "$before" "$build/.ninja_log"

if [ -n "$stats_log" ] && [ -s "$stats_log" ] && command -v ccache >/dev/null; then
  CCACHE_STATSLOG="$stats_log" ccache --show-log-stats | sed -n '/Cacheable calls\|Hits\|Misses\|Uncacheable/p' |
    sed 's/^/compiler cache: /'
else
  echo "compiler cache: not used in this build"
fi
