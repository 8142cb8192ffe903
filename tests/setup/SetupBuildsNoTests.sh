#!/usr/bin/env bash
# Checks what the set-up builds: the targets scripts/setup.sh passes to scripts/build.sh
# must be exactly the targets installed (install(TARGETS ...) in src/), and every command
# that building them from nothing runs (ninja -t commands) must stay outside the tests and
# the benchmark. Arguments: the source folder, the build folder, the build program.
set -euo pipefail
src="$1"
build="$2"
make_program="${3:-ninja}"
case "$(basename "$make_program")" in
  ninja*) ;;
  *) echo "not a Ninja build: nothing to check"; exit 77 ;;
esac

line="$(grep -E 'scripts/build\.sh"?( |$)' "$src/scripts/setup.sh" | head -n 1)"
read -r -a named <<< "$(sed -E 's/.*scripts\/build\.sh"?//' <<< "$line")"
if [ "${#named[@]}" -eq 0 ]; then
  echo "scripts/setup.sh builds every target (tests and benchmark too): $line"
  exit 1
fi
installed="$(grep -rhoE 'install\(TARGETS [^)]*' "$src/src" --include=CMakeLists.txt \
  | sed -E 's/install\(TARGETS //; s/ (RUNTIME|LIBRARY|ARCHIVE|DESTINATION).*//' | tr ' ' '\n' | sed '/^$/d' | sort -u)"
wanted="$(printf '%s\n' "${named[@]}" | sort -u)"
if [ "$installed" != "$wanted" ]; then
  echo "scripts/setup.sh builds: $(echo $wanted); the installed programs are: $(echo $installed)"
  exit 1
fi

commands="$("$make_program" -C "$build" -t commands "${named[@]}")"
if [ -z "$commands" ]; then
  echo "no build commands for: ${named[*]}"
  exit 1
fi
# paths relative to the checkout, so that a clone's own folder name does not count
commands="${commands//"$src/"/}"
if grep -nE "(^|[ /=])(tests|bench)/|gtest|benchmark" <<< "$commands" | head -n 5 | grep .; then
  echo "building ${named[*]} would build the commands above (tests or benchmark)"
  exit 1
fi
echo "setup builds ${named[*]}: $(wc -l <<< "$commands") commands, none of the tests or the benchmark"
