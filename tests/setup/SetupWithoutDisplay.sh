#!/usr/bin/env bash
# Runs scripts/setup.sh with the installing steps stubbed (deps.sh, build.sh, cmake
# --install, morwik-db-setup) and checks the end of the set-up for each kind of display:
# without a display it ends with status 0 and the command that starts the program, which it
# does not start; with a display, or a Qt platform that needs none, it starts the program.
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
printf '#!/usr/bin/env bash\ntouch "$(dirname "$0")/db-setup-ran"\n' > "$2/morwik-db-setup"
printf '#!/usr/bin/env bash\ntouch "$(dirname "$0")/program-started"\n' > "$2/morwik"
chmod +x "$2/morwik-db-setup" "$2/morwik"
STUB
chmod +x "$work/bin/cmake"

fails=0
# name | DISPLAY | WAYLAND_DISPLAY | QT_QPA_PLATFORM | started (1) or not (0)
while IFS='|' read -r name display wayland platform started; do
  app="$work/app-$name"
  set +e
  out="$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM PATH="$work/bin:$PATH" MORWIK_DIR="$app" \
    ${display:+DISPLAY=$display} ${wayland:+WAYLAND_DISPLAY=$wayland} ${platform:+QT_QPA_PLATFORM=$platform} \
    XDG_RUNTIME_DIR="$work/runtime" bash "$work/tree/scripts/setup.sh" 2>&1)"
  rc=$?
  set -e
  problem=""
  [ "$rc" -eq 0 ] || problem="exit status $rc"
  [ -e "$app/db-setup-ran" ] || problem="$problem; the database was not set up"
  if [ "$started" = 1 ]; then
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
no display|||xcb|0
nothing set||||0
X display|:0|||1
Wayland||wayland-0||1
offscreen|||offscreen|1
vnc with arguments|||vnc:size=800x600|1
ROWS
[ "$fails" -eq 0 ] && echo "setup ends as it should in every case"
exit "$fails"
