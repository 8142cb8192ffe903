#!/usr/bin/env bash
# The figures of the README's "Benchmark" tables, each beside its floor: the data layer
# (group data-layer), the attendance list, PIT-11 (group pit11) and the month walks, the
# batch add and the payroll printouts (group month-walks: DRA, KEDU, the batch add, the
# payroll list, the pay receipts and the recalculation after a batch).
#
# A pair is one fresh process of the benchmark binary running one benchmark: its own
# database file generated and opened as the program opens it, the figure and its floor
# measured in turn in that process (the printouts' floor in a fresh process of its own), and
# their processor times (counters figure_cpu_ms and floor_cpu_ms, averaged over the
# benchmark's iterations). The pairs are taken in rounds, every figure once a round, so all
# meet the same load. Printed per benchmark: the median figure, the median floor, the median
# of the pairs' ratios with their range [min-max], the load average (1 minute) seen over
# its pairs, the goal and whether the median ratio meets it, as a Markdown table to paste.
# The figures that are not ratios (LowestFree: the time per number at 5 000 and 50 000
# numbers; Pit11Pictures: the PDF's size with and without the form pictures) are run once,
# in the first round, and their counters printed in a second table.
#
# Usage: bash bench/figures.sh [pairs] [figure or group...]
#        bash bench/figures.sh --instructions [figure or group...]
#   pairs   at least 5 (default 5)
#   figure  some of: OpenStart Position Registration Deletion RegistrationsInARow Shaped
#           OpenMonth LowestFree Recalculate Attendance Pit11Window Pit11Form Pit11Printout
#           Pit11Pictures DRA KEDU BatchAdd PayrollList PayReceipts AfterBatch Start StartShown
#           (default: all but Pit11Pictures, which is run only when named)
#   group   data-layer (OpenStart to Recalculate), pit11 (Pit11Window Pit11Form Pit11Printout),
#           month-walks (DRA to AfterBatch), start (Start StartShown)
# --instructions: instead of times, the instructions executed inside the figure's timed step
# and inside its floor's, counted by callgrind (valgrind --tool=callgrind
# --collect-atstart=no, Counting.h): each benchmark runs twice under callgrind, once counting
# the figure's steps (MORWIK_COUNT=figure) and once the floor's, with one iteration
# (MORWIK_BENCH_ITERATIONS=1), children included (a printout's floor and the start are
# processes of their own). The runs go side by side, as many at once as there are
# processors (MORWIK_JOBS overrides); under callgrind a benchmark takes 20 to 60 times its
# time. Printed: each figure's instructions, its floor's, their ratio and the goal. The count
# does not depend on the load, so it tells a goal met by the code from one met by the machine.
# The printouts of 10 000 employees are the long ones (about 25 s a pair), and Pit11Pictures
# about 3 minutes once.
# MORWIK_BENCH_ITERATIONS=n runs each benchmark with at most n iterations a process.
# The binaries are taken from build/bench (BUILD_DIR overrides build); run
# `bash scripts/build.sh morwik_bench morwik_print_bench morwik_start_bench` first. The raw
# JSON of every pair is kept in a temporary folder, named on the last line.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bin="${BUILD_DIR:-$root/build}/bench"
instructions=0
if [ "${1:-}" = "--instructions" ]; then
  instructions=1
  shift
  pairs=5
else
  pairs="${1:-5}"
  shift || true
fi
if ! [[ "$pairs" =~ ^[0-9]+$ ]] || [ "$pairs" -lt 5 ]; then
  echo "figures.sh: at least 5 pairs (got $pairs)" >&2
  exit 2
fi

# name | group | binary | benchmark filter | goal (used when the benchmark reports none) |
# what | counters printed (empty: a figure beside its floor, taken in pairs; otherwise run
# once and these counters printed)
all=(
  "OpenStart|data-layer|morwik_bench|StartRecordsetsAgainstCApi|3|Open the five employee recordsets and SZ_PL, 10 000 employees|"
  "Position|data-layer|morwik_bench|PositionEveryEmployee|2|Position (UstawPracownika) on every one of 10 000 employees|"
  "Registration|data-layer|morwik_bench|RegistrationAt10000|1,5|One registration, 10 000 against 100 employees|"
  "Deletion|data-layer|morwik_bench|DeletionAt10000|1,5|One deletion, 10 000 against 100 employees|"
  "RegistrationsInARow|data-layer|morwik_bench|TenThousandRegistrationsInARow|1,5|10 000 registrations in a row, last 1 000 against first 1 000|"
  "Shaped|data-layer|morwik_bench|ShapedCommandAgainstCApi|2|Shaped command, 10 000 parents with 6 children each|"
  "OpenMonth|data-layer|morwik_bench|OpenMonthAgainstCApi|3|Open a month: PLA/PLB/PLS/PLD with 10 000 rows each|"
  "LowestFree|data-layer|morwik_bench|LowestFreeNumber|0|Lowest free number (WolnyNrPracownika)|s_per_number"
  "Recalculate|data-layer|morwik_bench|RecalculateMarch|5|\"Przelicz\" of every row of March, 10 000 employees|"
  "Attendance|attendance|morwik_print_bench|AttendanceList|10|Attendance list, 10 000 employees, 31 days|"
  "Pit11Window|pit11|morwik_print_bench|Pit11WindowAgainstCApi|2|PIT-11 window, from the month dialogs to the window shown, 50 of 10 000 employees with 12 months|"
  "Pit11Form|pit11|morwik_print_bench|Pit11WindowAgainstTheSameForm|2|PIT-11 window against the same form built from its .ui, filled, shown and painted, beside the same reads and store|"
  "Pit11Printout|pit11|morwik_print_bench|Pit11PrintoutAgainstItsPages|1,2|One employee's PIT-11, both pages into a PDF|"
  "Pit11Pictures|named|morwik_print_bench|Pit11Pictures|0|PIT-11 PDF of 10 000 employees with and without the pictures|pdf_MB pdf_without_pictures_MB pictures_MB"
  "DRA|month-walks|morwik_print_bench|Dra|2|DRA of March 2002 (NowyDRA)|"
  "KEDU|month-walks|morwik_print_bench|Kedu|4|KEDU file, DRA and RCA|"
  "BatchAdd|month-walks|morwik_bench|BatchOf|3,5|Batch add|"
  "PayrollList|month-walks|morwik_print_bench|PayrollList|1,15|Payroll list|"
  "PayReceipts|month-walks|morwik_print_bench|PayReceipts|1,15|Pay receipts|"
  "AfterBatch|month-walks|morwik_bench|AfterBatch|1,5|Recalculation after a batch|"
  "Start|start|morwik_start_bench|StartToTheLoginWindowAt10000|1,5|Start to the login window, 10 000 employees|"
  "StartShown|start|morwik_start_bench|StartAgainstQtWithItsTwoWindows|1,5|Start to the login window against Qt started with the start-up picture and the login window shown, 10 000 employees|"
)
chosen=()
for f in "${all[@]}"; do
  IFS='|' read -r name group _ <<<"$f"
  if { [ "$#" -eq 0 ] && [ "$group" != named ]; } || printf '%s\n' "$@" | grep -qx -e "$name" -e "$group"; then
    chosen+=("$f")
  fi
done
[ "${#chosen[@]}" -gt 0 ] || { echo "figures.sh: no such figure or group: $*" >&2; exit 2; }

export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-/tmp/morwik-runtime-$(id -u)}"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
out="$(mktemp -d /tmp/morwik-figures.XXXXXX)"
# The generated database files are made once a run and copied for each process
# (GeneratedDb.h, cachedDatabase); MORWIK_BENCH_CACHE keeps them across runs of the same build.
if [ -z "${MORWIK_BENCH_CACHE:-}" ]; then
  export MORWIK_BENCH_CACHE="$out/cache"
  trap 'rm -rf "$out/cache"' EXIT
fi

if [ "$instructions" = 1 ]; then
  command -v valgrind >/dev/null || { echo "figures.sh: --instructions needs valgrind" >&2; exit 2; }
  jobs_at_once="${MORWIK_JOBS:-$(nproc)}"
  for f in "${chosen[@]}"; do
    IFS='|' read -r name group binary filter goal what counters <<<"$f"
    [ -z "$counters" ] || continue
    for role in figure floor; do
      while [ "$(jobs -rp | wc -l)" -ge "$jobs_at_once" ]; do sleep 2; done
      (
        MORWIK_COUNT=$role MORWIK_BENCH_ITERATIONS=1 valgrind --tool=callgrind --collect-atstart=no \
          --trace-children=yes --callgrind-out-file="$out/cg-$name-$role.%p" \
          "$bin/$binary" --benchmark_filter="$filter" --benchmark_format=json \
          >"$out/$name-$role.json" 2>"$out/$name-$role.err" ||
          echo "figures.sh: $name ($role) failed under callgrind (see $out/$name-$role.err)" >&2
        echo "$name: $role counted" >&2
      ) &
    done
  done
  wait
  entries="$(printf '%s\n' "${chosen[@]}")"
  python3 - "$out" "$entries" <<'EOF'
import glob, os, sys

out, entries = sys.argv[1], sys.argv[2].splitlines()

def counted(name, role):
    """The instructions collected over the callgrind files of the run (the process and its children)."""
    total, files = 0, 0
    for path in glob.glob(os.path.join(out, f"cg-{name}-{role}.*")):
        files += 1
        with open(path, errors="replace") as f:
            for line in f:
                if line.startswith("totals:") or line.startswith("summary:"):
                    total += int(line.split()[1])
                    break
    return total if files else None

def millions(x):
    return f"{x / 1e6:,.1f}".replace(",", " ").replace(".", ",") + " M"

print("| Figure (instructions inside the timed step, one iteration) | Figure | Floor | Ratio | Goal |")
print("|---|---|---|---|---|")
for entry in entries:
    name, group, binary, flt, goal, what, counters = entry.split("|")
    if counters:
        continue
    fig, flo = counted(name, "figure"), counted(name, "floor")
    if not fig or not flo:
        print(f"| {what} | no count | | | {goal} |")
        continue
    r = fig / flo
    verdict = "met" if r <= float(goal.replace(",", ".")) else "**missed**"
    print(f"| {what} | {millions(fig)} | {millions(flo)} | {r:.2f} | {goal}: {verdict} |".replace(f"{r:.2f}", f"{r:.2f}".replace(".", ",")))
EOF
  echo "raw results: $out" >&2
  exit 0
fi

for round in $(seq 1 "$pairs"); do
  for f in "${chosen[@]}"; do
    IFS='|' read -r name group binary filter goal what counters <<<"$f"
    if [ -n "$counters" ] && [ "$round" -gt 1 ]; then
      continue
    fi
    load_before="$(cut -d' ' -f1 /proc/loadavg)"
    file="$out/$name-$round.json"
    if ! "$bin/$binary" --benchmark_filter="$filter" --benchmark_format=json >"$file" 2>"$out/$name-$round.err"; then
      echo "figures.sh: $name, pair $round failed (see $out/$name-$round.err)" >&2
    fi
    load_after="$(cut -d' ' -f1 /proc/loadavg)"
    echo "$load_before $load_after" >"$out/$name-$round.load"
    echo "round $round of $pairs: $name done (load $load_before -> $load_after)" >&2
  done
done

entries="$(printf '%s\n' "${chosen[@]}")"
python3 - "$out" "$pairs" "$entries" <<'EOF'
import json, os, statistics, sys

out, pairs, entries = sys.argv[1], int(sys.argv[2]), sys.argv[3].splitlines()

def number(x):
    s = f"{x:,.0f}" if x >= 100 else f"{x:,.1f}" if x >= 10 else f"{x:,.2f}" if x >= 1 else f"{x:,.3f}"
    return s.replace(",", " ").replace(".", ",")

def ratio(x):
    return f"{x:.2f}".replace(".", ",")

def runs(name):
    """Each round's benchmarks of an entry and the loads seen."""
    loads, rounds = [], []
    for r in range(1, pairs + 1):
        base = os.path.join(out, f"{name}-{r}")
        try:
            loads += [float(x) for x in open(base + ".load").read().split()]
            rounds.append(json.load(open(base + ".json")).get("benchmarks", []))
        except (OSError, ValueError):
            continue
    return loads, rounds

def loadRange(loads):
    return f"{min(loads):.1f}-{max(loads):.1f}".replace(".", ",") if loads else "?"

def label(what, bench):
    return f"{what} (`{bench.split('/iterations')[0]}`)"

print("| Figure (processor time, median of pairs) | Figure | Floor | Ratio [range] | Load | Goal |")
print("|---|---|---|---|---|---|")
once = []
for entry in entries:
    name, group, binary, flt, goal, what, counters = entry.split("|")
    goal = float(goal.replace(",", "."))
    if counters:
        once.append((name, what, counters.split()))
        continue
    loads, rounds = runs(name)
    series = {}
    for benchmarks in rounds:
        for b in benchmarks:
            if b.get("error_occurred"):
                series.setdefault(b["name"], {"error": b.get("error_message", "")})
                continue
            fig = b.get("figure_cpu_ms", b.get("figure_ms"))
            flo = b.get("floor_cpu_ms", b.get("floor_ms"))
            if fig is None or not flo:
                continue
            s = series.setdefault(b["name"], {"fig": [], "flo": [], "ratio": [], "peak": [], "goal": None})
            s.setdefault("fig", []).append(fig)
            s.setdefault("flo", []).append(flo)
            s.setdefault("ratio", []).append(fig / flo)
            if "peak_mb" in b:
                s.setdefault("peak", []).append(b["peak_mb"])
            if "goal" in b:
                s["goal"] = b["goal"]
    if not series:
        print(f"| {what} | no result | | | | {ratio(goal)} |")
        continue
    load = loadRange(loads)
    for bench, s in series.items():
        if "fig" not in s:
            print(f"| {label(what, bench)} | failed: {s.get('error', '')} | | | {load} | |")
            continue
        g = s.get("goal") or goal
        med = statistics.median(s["ratio"])
        peak = f", peak + {number(statistics.median(s['peak']))} MB" if s.get("peak") else ""
        verdict = "met" if med <= g else "**missed**"
        print(f"| {label(what, bench)} | {number(statistics.median(s['fig']))} ms{peak} | {number(statistics.median(s['flo']))} ms "
              f"| {ratio(med)} [{ratio(min(s['ratio']))}-{ratio(max(s['ratio']))}], {len(s['ratio'])} pairs "
              f"| {load} | {ratio(g)}: {verdict} |")

if once:
    def value(counter, x):
        if counter.startswith("s_"):
            return f"{x * 1e9:.1f} ns".replace(".", ",")
        return f"{x:.1f}".replace(".", ",")
    print()
    print("| Figure (run once) | Values | Load |")
    print("|---|---|---|")
    for name, what, counters in once:
        loads, rounds = runs(name)
        if not rounds:
            print(f"| {what} | no result | |")
            continue
        for b in rounds[0]:
            if b.get("error_occurred"):
                print(f"| {label(what, b['name'])} | failed: {b.get('error_message', '')} | {loadRange(loads)} |")
                continue
            shown = ", ".join(f"{c} {value(c, b[c])}" for c in counters if c in b)
            print(f"| {label(what, b['name'])} | {shown} | {loadRange(loads)} |")
EOF
echo "raw results: $out" >&2
