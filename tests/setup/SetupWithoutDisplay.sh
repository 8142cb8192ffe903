#!/usr/bin/env bash
# Runs scripts/setup.sh with the installing steps stubbed (deps.sh, build.sh, cmake
# --install, morwik-db-setup) and checks the end of the set-up for each kind of display:
# without a display it ends with status 0 and the command that starts the program, which it
# does not start; with a display, or a Qt platform that needs none, it starts the program.
# A database the tool leaves incomplete (its status 3) is said and the set-up goes on; any
# other failure of the tool ends the set-up with its status.
# Argument: the source folder.
set -euo pipefail
src="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/tree/scripts" "$work/bin"
cp "$src/scripts/setup.sh" "$work/tree/scripts/"
printf '#!/usr/bin/env bash\n' > "$work/tree/scripts/deps.sh"
printf '#!/usr/bin/env bash\n' > "$work/tree/scripts/build.sh"
# "cmake --install <build> --prefix <dir>": the two programs, as stubs that record their call
cat > "$work/bin/cmake" <<'STUB'
#!/usr/bin/env bash
while [ "$#" -gt 0 ] && [ "$1" != "--prefix" ]; do shift; done
mkdir -p "$2"
printf '#!/usr/bin/env bash\ntouch "$(dirname "$0")/db-setup-ran"\nexit "${DB_SETUP_STATUS:-0}"\n' > "$2/morwik-db-setup"
printf '#!/usr/bin/env bash\ntouch "$(dirname "$0")/program-started"\n' > "$2/morwik"
chmod +x "$2/morwik-db-setup" "$2/morwik"
STUB
chmod +x "$work/bin/cmake"

fails=0
# name | DISPLAY | WAYLAND_DISPLAY | QT_QPA_PLATFORM | started (1) or not (0) | the tool's
# status | the set-up's status
while IFS='|' read -r name display wayland platform started tool status; do
  app="$work/app-$name"
  set +e
  out="$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM PATH="$work/bin:$PATH" MORWIK_DIR="$app" \
    ${display:+DISPLAY=$display} ${wayland:+WAYLAND_DISPLAY=$wayland} ${platform:+QT_QPA_PLATFORM=$platform} \
    DB_SETUP_STATUS="$tool" XDG_RUNTIME_DIR="$work/runtime" bash "$work/tree/scripts/setup.sh" 2>&1)"
  rc=$?
  set -e
  problem=""
  [ "$rc" -eq "$status" ] || problem="exit status $rc"
  [ -e "$app/db-setup-ran" ] || problem="$problem; the database was not set up"
  incomplete="but the database $app/Welmar.mdb is not complete"
  if [ "$tool" = 3 ]; then
    grep -qF "$incomplete" <<< "$out" || problem="$problem; the incomplete database not said"
  else
    ! grep -qF "$incomplete" <<< "$out" || problem="$problem; a complete database said incomplete"
  fi
  if [ "$status" != 0 ]; then
    [ ! -e "$app/program-started" ] || problem="$problem; the program was started"
  elif [ "$started" = 1 ]; then
    [ -e "$app/program-started" ] || problem="$problem; the program was not started"
  else
    [ ! -e "$app/program-started" ] || problem="$problem; the program was started"
    program="$(printf '%q' "$app/morwik")"
    grep -qxF "  xvfb-run -a $program" <<< "$out" || problem="$problem; no xvfb-run command"
    grep -qxF "  $program" <<< "$out" || problem="$problem; no command for a desktop"
  fi
  if [ -n "$problem" ]; then
    echo "$name: ${problem#; }"
    echo "$out" | sed 's/^/    /'
    fails=$((fails + 1))
  fi
done <<'ROWS'
no display|||xcb|0|0|0
nothing set||||0|0|0
X display|:0|||1|0|0
Wayland||wayland-0||1|0|0
offscreen|||offscreen|1|0|0
vnc with arguments|||vnc:size=800x600|1|0|0
an incomplete database, no display||||0|3|0
an incomplete database, a display|:0|||1|3|0
a failure of the tool||||0|1|1
ROWS
[ "$fails" -eq 0 ] && echo "setup ends as it should in every case"
exit "$fails"
