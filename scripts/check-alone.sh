#!/usr/bin/env bash
# Checks that source files compile on their own, outside their unity batch (CMakeLists.txt,
# MORWIK_UNITY), where an #include, a using-declaration or a helper of the file before it in
# the batch could hide a missing one of its own: each file with its target's compile command
# from build/compile_commands.json, syntax only (about 5 CPU-seconds a file).
#   scripts/check-alone.sh           the .cpp files that the last commit adds or changes (for a
#                                    merge: what the merged branch adds or changes); needs a
#                                    built build/
#   scripts/check-alone.sh --all     every source file (about 40 CPU-minutes)
#   scripts/check-alone.sh FILE...   the files named
# MORWIK_JOBS sets how many compiles run at once (the processor count by default).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build"
db="$build/compile_commands.json"
[ -f "$db" ] || { echo "no $db: build first (scripts/build.sh)"; exit 1; }

list="$(mktemp)"
trap 'rm -f "$list" "$list.cmds"' EXIT
if [ "${1:-}" = "--all" ]; then
  : >"$list"
elif [ "$#" -gt 0 ]; then
  for f in "$@"; do realpath "$f"; done >"$list"
else
  if ! git -C "$root" rev-parse -q --verify HEAD^1 >/dev/null; then
    echo "compiles on its own: no commit before HEAD to compare with; nothing checked"
    exit 0
  fi
  git -C "$root" diff --name-only --diff-filter=AMR HEAD^1 HEAD -- '*.cpp' | sed "s|^|$root/|" >"$list"
  if [ ! -s "$list" ]; then
    echo "compiles on its own: the last commit changes no source file"
    exit 0
  fi
fi

# Each source's command: its own entry when it is compiled alone, else its batch's entry with
# the batch's file replaced by the source.
python3 - "$db" "$list" "${1:-}" >"$list.cmds" <<'EOF'
import json, os, re, shlex, sys
db, listed, mode = sys.argv[1], sys.argv[2], sys.argv[3]
want = {l for l in open(listed).read().split("\n") if l}
commands = {}
for e in json.load(open(db)):
    f = e["file"]
    if re.search(r"/Unity/unity_\d+_cxx\.cxx$", f):
        for src in re.findall(r'^#include "([^"]+\.cpp)"', open(f).read(), re.M):
            commands.setdefault(src, (e["directory"], e["command"].replace(f, src)))
    elif f.endswith(".cpp"):
        commands.setdefault(f, (e["directory"], e["command"]))
picked = sorted(commands) if mode == "--all" else sorted(f for f in want if f in commands)
for src in picked:
    directory, cmd = commands[src]
    cmd = re.sub(r" -o \S+", " -fsyntax-only", cmd, count=1)
    sys.stdout.write("cd %s && %s || { echo 'does not compile on its own: %s'; exit 255; }\0" % (
        shlex.quote(directory), cmd, src))
EOF
count="$(tr -cd '\0' <"$list.cmds" | wc -c)"
if [ "$count" -eq 0 ]; then
  echo "compiles on its own: no source file of the build to check"
  exit 0
fi
echo "compiles on its own: checking $count source files, each alone"
status=0
xargs -0 -P "${MORWIK_JOBS:-$(nproc)}" -n 1 bash -c <"$list.cmds" || status=$?
if [ "$status" -ne 0 ]; then
  echo "compiles on its own: not every file does (above)"
  exit 1
fi
echo "compiles on its own: all $count source files"
