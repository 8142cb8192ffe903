#!/usr/bin/env bash
# The build's warnings: every compile of the project's sources (src/, tests/, bench/, one by
# one or in their unity batches) warns with -Wall -Wextra, and a source with a warning, compiled
# with the command of its tree, fails exactly where the build was configured with MORWIK_WERROR
# (CI: .ci/run); the code Qt's moc generates only warns, whatever the build.
# Arguments: the source folder, the build folder, the build's MORWIK_WERROR (ON or OFF).
set -uo pipefail
src="$1"
build="$2"
werror="$3"
db="$build/compile_commands.json"
[ -f "$db" ] || { echo "no $db"; exit 1; }
case "$werror" in
  ON | on | 1 | TRUE | true | YES | yes) werror=1 ;;
  *) werror=0 ;;
esac
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
printf 'int lewy(int nieuzywany) { return 0; }\n' > "$work/ostrzezenie.cpp"

# Each compile's options checked, and for each kind of file (a source of src/, of tests/, of
# bench/, moc's code) one command with its file replaced by the warning's, syntax only.
python3 - "$src" "$build" "$werror" "$work/ostrzezenie.cpp" > "$work/commands" <<'EOF'
import json, os, re, shlex, sys
src, build, werror, sample = sys.argv[1], os.path.realpath(sys.argv[2]), sys.argv[3] == "1", sys.argv[4]
fails = 0
picked = {}
for e in json.load(open(os.path.join(build, "compile_commands.json"))):
    f = os.path.realpath(os.path.join(e["directory"], e["file"]))
    args = shlex.split(e["command"])
    if "_autogen/" in f:
        kind = "moc"
    elif re.search(r"/Unity/unity_\d+_cxx\.cxx$", f):
        kind = os.path.relpath(f, build).split("/")[0]
    else:
        kind = os.path.relpath(f, os.path.realpath(src)).split("/")[0]
    if kind not in ("src", "tests", "bench", "moc"):
        continue
    # the last of -Werror / -Wno-error decides
    errors = [a for a in args if a in ("-Werror", "-Wno-error")]
    as_error = bool(errors) and errors[-1] == "-Werror"
    wanted = werror and kind != "moc"
    if "-Wall" not in args or "-Wextra" not in args or as_error != wanted:
        if fails < 10:
            print("FAIL %s: %s" % (f, " ".join(a for a in args if a.startswith("-W")) or "no warning option"),
                  file=sys.stderr)
        fails += 1
    if kind not in picked:
        cmd = e["command"].replace(e["file"], sample)
        cmd = re.sub(r" -o \S+", " -fsyntax-only", cmd, count=1)
        picked[kind] = "cd %s && %s" % (shlex.quote(e["directory"]), cmd)
if fails > 10:
    print("FAIL and %d compiles more" % (fails - 10), file=sys.stderr)
for kind in ("src", "tests", "bench", "moc"):
    if kind not in picked:
        print("FAIL no compile of %s in the build" % kind, file=sys.stderr)
        fails += 1
    else:
        print("%s\t%s" % (kind, picked[kind]))
sys.exit(1 if fails else 0)
EOF
fails=$?

while IFS=$'\t' read -r kind cmd; do
  bash -c "$cmd" > "$work/$kind.out" 2>&1
  status=$?
  if [ "$werror" = 1 ] && [ "$kind" != moc ]; then expected=1; else expected=0; fi
  if [ "$((status != 0))" != "$expected" ]; then
    echo "FAIL a warning in a file of $kind: status $status"
    sed 's/^/  /' "$work/$kind.out"
    fails=1
  elif ! grep -q "unused parameter" "$work/$kind.out"; then
    echo "FAIL a warning in a file of $kind: not reported"
    sed 's/^/  /' "$work/$kind.out"
    fails=1
  fi
done < "$work/commands"
[ "$fails" -eq 0 ] && echo "the build's warnings: -Wall -Wextra everywhere, a warning an error: $([ "$werror" = 1 ] && echo "yes (moc's code aside)" || echo no)"
exit "$fails"
