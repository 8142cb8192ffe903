#!/usr/bin/env bash
# The figures of the README's "Benchmark" tables, each beside its floor: the data layer
# (group data-layer), the attendance list, PIT-11 (group pit11) and the month walks, the
# batch add and the payroll printouts (group month-walks: DRA, KEDU, the batch add, the
# payroll list, the pay receipts and the recalculation after a batch), and the checked writes
# (group checked-writes: the month's totals at the close of the list window, a leave saved
# and a leave deleted through a keyed row, each against the same write as the register made
# it before the check on today's data layer, and reported beside the bare write by key
# through the C API), "Przelicz" of a whole month after another desk's commit against the
# same pass at one desk (group two-desks, at 1 000, 10 000 and 30 000 employees), and what
# asking the file for its names costs (group file-names: the walks of an employee's months on
# three years of months against one, a month's making, the set-up tool and its check of the
# file's structure, each against its floor through a connection of SQLite's own), and the reads
# by an employee's number (group keyed-reads: the presence check and the PIT taxpayer's read at
# 10 000 employees, each against the same read through the C API on a connection of SQLite's
# own), and the registers' reads as their history grows (group registers: the attendance
# card, the year's sick days, a leave's overlap check and the batch add, each on three years
# of leave and sick-leave periods against one).
#
# A pair is one fresh process of the benchmark binary running one benchmark for one
# iteration: its own database file generated and opened as the program opens it, the
# figure's first pass and its floor's measured in turn in that process (the printouts' floor
# in a fresh process of its own), as a clerk meets the work after opening the file, and
# their processor times (counters figure_cpu_ms and floor_cpu_ms; figure_sys_ms, floor_sys_ms,
# figure_faults and floor_faults give the kernel's part and the fresh pages met); DRA's pair
# is taken after an untimed declaration instead, SQLite's page cache emptied before each side
# (KeduBench.cpp: the month does not fit in it, so neither side finds it warm by the order
# of the other's reads). The pairs are taken in
# rounds, every figure once a round in each journal, so all meet the same load. Each figure
# is taken on a file in the write-ahead log (a file on the desk's own disk) and again on a
# file in the rollback journal (DELETE, as every file shared between desks is;
# MORWIK_BENCH_JOURNAL=delete, GeneratedDb.h); the start, which writes nothing, in the log
# only. MORWIK_BENCH_JOURNALS="wal" (or "delete") takes one of them only. Printed per
# benchmark and journal: the median figure, the median floor, the median of the pairs'
# ratios with their range [min-max], the lowest and highest load average (1 minute) seen
# over its pairs, and the goal in processor time, as a Markdown table to paste. Time ratios
# are reported, never a status: on a shared machine they move with its load.
# The figures that are not ratios (LowestFree: the time per number at 5 000 and 50 000
# numbers; Pit11Pictures: the PDF's size with and without the form pictures) are run once,
# in the first round, and their counters printed in a second table.
# The exit status is not 0 when a pair fails to run or reports an error (the table names
# it), and, with --instructions, when a count is missing or a figure misses its goal in
# instructions.
#
# Usage: bash bench/figures.sh [pairs] [figure or group...]
#        bash bench/figures.sh --instructions [figure or group...]
#   pairs   at least 5 (default 5)
#   figure  some of: OpenStart Position Registration RegistrationProposed Deletion
#           RegistrationsInARow Shaped
#           OpenMonth LowestFree Recalculate Attendance Pit11Window Pit11Form Pit11Printout
#           Pit11Pictures DRA KEDU BatchAdd PayrollList PayReceipts AfterBatch Start StartShown
#           EmployeeWindow EmployeeWindowAfterACommit EmployeeWindowTwoDesks
#           EmployeeWindowTwoDesks30000 MonthTotals1000 MonthTotals LeaveSave
#           LeaveDeletion LeaveSaveCApi LeaveDeletionCApi RecalculateTwoDesks1000 RecalculateTwoDesks
#           RecalculateTwoDesks30000 WalkThreeYears SickBaseThreeYears LeaveRateThreeYears MonthMade
#           SetupTool SetupValues SetupConversion SetupCheck FortyColumns PresenceCheck TaxpayerRead
#           CardThreeYears SickDaysThreeYears OverlapThreeYears BatchAddThreeYears
#           (default: all but Pit11Pictures, which is run only when named)
#   group   data-layer (OpenStart to Recalculate), pit11 (Pit11Window Pit11Form Pit11Printout),
#           month-walks (DRA to AfterBatch), start (Start StartShown), windows (EmployeeWindow
#           to EmployeeWindowTwoDesks30000), checked-writes (MonthTotals1000 to LeaveDeletion),
#           two-desks (RecalculateTwoDesks1000 to RecalculateTwoDesks30000: the whole-month
#           "Przelicz" after another desk's commit, its floor the same pass at one desk), file-names
#           (WalkThreeYears to FortyColumns: the walks of an employee's months on three years of
#           months against one, a month's making, the set-up tool and its structure check),
#           keyed-reads (PresenceCheck TaxpayerRead), registers (CardThreeYears to
#           BatchAddThreeYears: the leave and sick-leave registers' reads of one employee and the
#           batch add on three years of periods against one)
# --instructions: instead of times, the instructions executed inside the figure's timed step
# and inside its floor's, counted by callgrind (valgrind --tool=callgrind
# --collect-atstart=no, Counting.h): each benchmark runs twice under callgrind, once counting
# the figure's steps (MORWIK_COUNT=figure) and once the floor's, with one iteration
# (MORWIK_BENCH_ITERATIONS=1), children included (a printout's floor and the start are
# processes of their own), on a file in the write-ahead log (MORWIK_BENCH_JOURNALS="delete"
# counts in the rollback journal instead). The runs go side by side, as many at once as
# there are processors (MORWIK_JOBS overrides); under callgrind a benchmark takes 20 to 60
# times its time. Printed: each figure's instructions, its floor's, their ratio and the goal
# in instructions. The count does not depend on the load, so it tells a goal met by the
# code from one met by the machine.
# The printouts of 10 000 employees are the long ones (about 25 s a pair, twice a round for
# the two journals), and Pit11Pictures about 3 minutes once; the group checked-writes takes
# under a minute for 5 pairs (its files of 1 000 and 10 000 employees made once a run).
# MORWIK_BENCH_ITERATIONS=n runs each benchmark with n iterations a process (at most the
# benchmark's own number) instead of its first pass alone.
# The binaries are taken from build/bench (BUILD_DIR overrides build); run
# `bash scripts/build.sh morwik_bench morwik_print_bench morwik_start_bench
# morwik_window_bench` first. The raw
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

# name | group | binary | benchmark filter | goal in processor time (used when the benchmark
# reports none; "-": reported, with no goal) | goal in instructions ("-": counted and
# reported, with no goal) | what |
# counters printed (empty: a figure beside its floor, taken in pairs; otherwise run once and
# these counters printed) | journals (empty: both)
all=(
  "OpenStart|data-layer|morwik_bench|StartRecordsetsAgainstCApi|3|3|Open the five employee recordsets and SZ_PL, 10 000 employees||"
  "Position|data-layer|morwik_bench|PositionEveryEmployee|2|2|Position (UstawPracownika) on every one of 10 000 employees||"
  "Registration|data-layer|morwik_bench|RegistrationAt10000|1,5|1,5|One registration, 10 000 against 100 employees||"
  "RegistrationProposed|data-layer|morwik_bench|RegistrationWithItsProposal|1,5|1,2|One registration with its number proposed from the list and the file, 10 000 against 100 employees and the list's own proposal at 10 000||"
  "Deletion|data-layer|morwik_bench|DeletionAt10000|1,5|1,5|One deletion, 10 000 against 100 employees||"
  "RegistrationsInARow|data-layer|morwik_bench|TenThousandRegistrationsInARow|1,5|1,5|10 000 registrations in a row, last 1 000 against first 1 000||"
  "Shaped|data-layer|morwik_bench|ShapedCommandAgainstCApi|2|2|Shaped command, 10 000 parents with 6 children each||"
  "OpenMonth|data-layer|morwik_bench|OpenMonthAgainstCApi|3|3|Open a month: PLA/PLB/PLS/PLD with 10 000 rows each||"
  "LowestFree|data-layer|morwik_bench|LowestFreeNumber|0|0|Lowest free number (WolnyNrPracownika)|s_per_number|"
  "Recalculate|data-layer|morwik_bench|RecalculateMarch|3|1,9|\"Przelicz\" of every row of March, 10 000 employees, first pass||"
  "Attendance|attendance|morwik_print_bench|AttendanceList|10|10|Attendance list, 10 000 employees, 31 days||"
  "Pit11Window|pit11|morwik_print_bench|Pit11WindowAgainstCApi|2|2|PIT-11 window, from the month dialogs to the window shown, 50 of 10 000 employees with 12 months||"
  "Pit11Form|pit11|morwik_print_bench|Pit11WindowAgainstTheSameForm|2|2|PIT-11 window against the same form built from its .ui, filled, shown and painted, beside the same reads and store||"
  "Pit11Printout|pit11|morwik_print_bench|Pit11PrintoutAgainstItsPages|1,2|1,2|One employee's PIT-11, both pages into a PDF||"
  "Pit11Pictures|named|morwik_print_bench|Pit11Pictures|0|0|PIT-11 PDF of 10 000 employees with and without the pictures|pdf_MB pdf_without_pictures_MB pictures_MB|wal"
  "DRA|month-walks|morwik_print_bench|Dra|2|2|DRA of March 2002 (NowyDRA), figure and floor both after an untimed declaration, page cache emptied||"
  "KEDU|month-walks|morwik_print_bench|Kedu|3|2|KEDU file, DRA and RCA||"
  "BatchAdd|month-walks|morwik_bench|BatchOf|3|2|Batch add||"
  "PayrollList|month-walks|morwik_print_bench|PayrollList|1,15|1,15|Payroll list||"
  "PayReceipts|month-walks|morwik_print_bench|PayReceipts|1,15|1,15|Pay receipts||"
  "AfterBatch|month-walks|morwik_bench|AfterBatch|1,5|1,5|Recalculation after a batch||"
  "Start|start|morwik_start_bench|StartToTheLoginWindowAt10000|1,5|1,5|Start to the login window, 10 000 employees||wal"
  "StartShown|start|morwik_start_bench|StartAgainstQtWithItsTwoWindows|1,5|1,5|Start to the login window against Qt started with the start-up picture and the login window shown, 10 000 employees||wal"
  "EmployeeWindow|windows|morwik_window_bench|EmployeeWindowAgainstItsList|-|-|The employee window opened at 10 000 employees, no other desk's commit since the start, against its list through the C API||"
  "EmployeeWindowAfterACommit|windows|morwik_window_bench|EmployeeWindowAfterAnotherDesksCommitAgainstItsList|-|-|The employee window opened at 10 000 employees after another desk's commit, against its list through the C API||"
  "EmployeeWindowTwoDesks|windows|morwik_window_bench|EmployeeWindowAfterACommitAgainstOneDesk/10000/|1,2|1,2|The employee window opened after another desk's commit against the same opening at one desk, 10 000 employees||"
  "EmployeeWindowTwoDesks30000|windows|morwik_window_bench|EmployeeWindowAfterACommitAgainstOneDesk/30000/|1,2|1,2|The employee window opened after another desk's commit against the same opening at one desk, 30 000 employees||"
  "MonthTotals1000|checked-writes|morwik_bench|MonthTotalsAgainstCApi/1000/|2|2|The month's totals at the close of the list window, 1 000 employees||"
  "MonthTotals|checked-writes|morwik_bench|MonthTotalsAgainstCApi/10000/|2|2|The month's totals at the close of the list window, 10 000 employees||"
  "LeaveSave|checked-writes|morwik_bench|LeaveSaveAgainstItsSaveBeforeTheCheck|2|2|A leave saved through a keyed row, 50 saves, against the same save before the check||"
  "LeaveDeletion|checked-writes|morwik_bench|LeaveDeletionAgainstItsDeletionBeforeTheCheck|1,05|1,05|A leave deleted through a keyed row, 50 deletions, against the same deletion before the check||"
  "LeaveSaveCApi|checked-writes|morwik_bench|LeaveSaveAgainstItsUpdateByKey|1,05|-|A leave saved through a keyed row, 50 saves, against the bare update by key through the C API||"
  "LeaveDeletionCApi|checked-writes|morwik_bench|LeaveDeletionAgainstItsDeleteByKey|1,05|-|A leave deleted through a keyed row, 50 deletions, against the bare delete by key through the C API||"
  "LeaveReadBaseline|checked-writes|morwik_bench|LeaveReadWithItsBaselineAgainstWithout|-|-|A leave read with its baseline, 50 readings, against the same reading without it||"
  "RecalculateTwoDesks1000|two-desks|morwik_bench|RecalculateAfterAnotherDesksCommitAgainstOneDesk/1000/|2|2|\"Przelicz\" of every row of March after another desk's commit, against the same pass at one desk, 1 000 employees||"
  "RecalculateTwoDesks|two-desks|morwik_bench|RecalculateAfterAnotherDesksCommitAgainstOneDesk/10000/|2|2|\"Przelicz\" of every row of March after another desk's commit, against the same pass at one desk, 10 000 employees||"
  "RecalculateTwoDesks30000|two-desks|morwik_bench|RecalculateAfterAnotherDesksCommitAgainstOneDesk/30000/|2|2|\"Przelicz\" of every row of March after another desk's commit, against the same pass at one desk, 30 000 employees||"
  "WalkThreeYears|file-names|morwik_bench|TwelveMonthWalkOnThreeYearsAgainstOneYear|1,1|1,1|A 12-month walk of an employee's months (50 employees), on three years of months against one||"
  "SickBaseThreeYears|file-names|morwik_bench|SickPayBaseOnThreeYearsAgainstOneYear|1,1|1,1|An employee's sick-pay base (50 employees), on three years of months against one||"
  "LeaveRateThreeYears|file-names|morwik_bench|LeaveDayRateOnThreeYearsAgainstOneYear|1,1|1,1|The leave's day rate (50 employees), on three years of months against one||"
  "MonthMade|file-names|morwik_bench|MonthMadeAgainstCApi|3,6|3,6|A month's making on three years of months||"
  "SetupTool|file-names|morwik_bench|SetupToolOnACompleteFileAgainstCApi|6,6|3,2|The set-up tool on a complete file, 10 000 employees with three years of months, its structure check and its read of the values apart||"
  "SetupValues|file-names|morwik_bench|SetupValueReadsAgainstSqliteShell|2|2|The set-up tool's read of every table's values on the same file, against the same statements run by the sqlite3 shell||"
  "SetupConversion|file-names|morwik_bench|SetupConversionAgainstSqliteShell|2|2|The set-up tool's conversion of 10 000 employees with three months whose keys are texts, against the same rebuild by the sqlite3 shell in one transaction||"
  "SetupCheck|file-names|morwik_bench|SetupStructureCheckAgainstQuickCheck|1,1|1,1|The set-up tool's structure check against PRAGMA quick_check, the same file||"
  "FortyColumns|file-names|morwik_bench|FortyColumnPreparationAgainstAPlainConnection|1,2|1,2|A 40-column read of a month's table prepared 100 times, against the same on a connection of SQLite's own||"
  "PresenceCheck|keyed-reads|morwik_print_bench|PresenceCheckAgainstCApi|2|2|The presence check of 2 000 numbers (every tenth of 10 000 employees and one absent beside each) against the same read through the C API on a connection of SQLite's own||"
  "TaxpayerRead|keyed-reads|morwik_print_bench|TaxpayerReadAgainstCApi|2|2|The PIT taxpayer's read of every tenth of 10 000 employees against the same read through the C API on a connection of SQLite's own||"
  "CardThreeYears|registers|morwik_bench|AttendanceCardOnThreeYearsOfPeriods|1,1|1,1|The attendance card's leaves and sick leaves of 2002 (50 of 1 000 employees), on three years of periods against one||"
  "SickDaysThreeYears|registers|morwik_bench|YearsSickDaysOnThreeYearsOfPeriods|1,1|1,1|The sick days of 2002 before December (50 of 1 000 employees), on three years of periods against one||"
  "OverlapThreeYears|registers|morwik_bench|LeaveOverlapCheckOnThreeYearsOfPeriods|1,1|1,1|Two new leaves' overlap checks (50 of 1 000 employees), on three years of periods against one||"
  "BatchAddThreeYears|registers|morwik_bench|BatchAddOnThreeYearsOfPeriods|1,1|1,1|The batch add of 10 000 employees to March 2002, on three years of leaves and sick leaves against one||"
)
# MORWIK_FIGURES_TABLE names a file of entries in the same form, one a line (lines starting
# with # left out), taken instead of these: the test of the script's own status
# (bench/figures-status-test.sh) runs stand-in figures so.
if [ -n "${MORWIK_FIGURES_TABLE:-}" ]; then
  mapfile -t all < <(grep -v -e '^#' -e '^$' "$MORWIK_FIGURES_TABLE")
fi
# (asked for by a loop, not a pipe into grep -q: under pipefail a grep that stops at its
# first match could fail the printf feeding it, and the figure be left out at random)
named() {
  local a
  for a in "${@:3}"; do
    if [ "$a" = "$1" ] || [ "$a" = "$2" ]; then return 0; fi
  done
  return 1
}
chosen=()
for f in "${all[@]}"; do
  IFS='|' read -r name group _ <<<"$f"
  if { [ "$#" -eq 0 ] && [ "$group" != named ]; } || named "$name" "$group" "$@"; then
    chosen+=("$f")
  fi
done
[ "${#chosen[@]}" -gt 0 ] || { echo "figures.sh: no such figure or group: $*" >&2; exit 2; }
journals="${MORWIK_BENCH_JOURNALS:-wal delete}"
for j in $journals; do
  [ "$j" = wal ] || [ "$j" = delete ] || { echo "figures.sh: MORWIK_BENCH_JOURNALS takes wal and delete (got $j)" >&2; exit 2; }
done
# The journals an entry is taken in: those asked for that it has.
journalsOf() {
  local own="$1" j
  for j in $journals; do
    if [ -z "$own" ] || [ "$own" = "$j" ]; then echo "$j"; fi
  done
}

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
failed=0

if [ "$instructions" = 1 ]; then
  command -v valgrind >/dev/null || { echo "figures.sh: --instructions needs valgrind" >&2; exit 2; }
  jobs_at_once="${MORWIK_JOBS:-$(nproc)}"
  # counted in one journal: the log unless only the rollback journal is asked for
  countIn=wal
  [ "$journals" = delete ] && countIn=delete
  for f in "${chosen[@]}"; do
    IFS='|' read -r name group binary filter goal igoal what counters own <<<"$f"
    [ -z "$counters" ] || continue
    for role in figure floor; do
      while [ "$(jobs -rp | wc -l)" -ge "$jobs_at_once" ]; do sleep 2; done
      (
        MORWIK_BENCH_JOURNAL=$countIn MORWIK_COUNT=$role MORWIK_BENCH_ITERATIONS=1 valgrind --tool=callgrind \
          --collect-atstart=no --trace-children=yes --callgrind-out-file="$out/cg-$name-$role.%p" \
          "$bin/$binary" --benchmark_filter="$filter" --benchmark_format=json \
          >"$out/$name-$role.json" 2>"$out/$name-$role.err" ||
          echo "figures.sh: $name ($role) failed under callgrind (see $out/$name-$role.err)" >&2
        echo "$name: $role counted" >&2
      ) &
    done
  done
  wait
  entries="$(printf '%s\n' "${chosen[@]}")"
  set +e
  python3 - "$out" "$entries" "$countIn" <<'EOF'
import glob, json, os, sys

out, entries, journal = sys.argv[1], sys.argv[2].splitlines(), sys.argv[3]
status = 0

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

def errors(name, role):
    """A run's errors as its benchmark reported them (a run that ended in one counts nothing sound)."""
    try:
        benchmarks = json.load(open(os.path.join(out, f"{name}-{role}.json"))).get("benchmarks", [])
    except (OSError, ValueError):
        return ["no result"]
    return [b.get("error_message", "error") for b in benchmarks if b.get("error_occurred")]

def millions(x):
    return f"{x / 1e6:,.1f}".replace(",", " ").replace(".", ",") + " M"

def decimal(x):
    return f"{x:.2f}".replace(".", ",")

where = "rollback journal" if journal == "delete" else "write-ahead log"
print(f"| Figure (instructions inside the timed step, one iteration, {where}) | Figure | Floor | Ratio | Goal in instructions |")
print("|---|---|---|---|---|")
for entry in entries:
    name, group, binary, flt, goal, igoal, what, counters, own = entry.split("|")
    if counters:
        continue
    fig, flo = counted(name, "figure"), counted(name, "floor")
    wrong = errors(name, "figure") + errors(name, "floor")
    if not fig or not flo or wrong:
        status = 1
        print(f"| {what} | **failed**: {'; '.join(wrong) or 'no count'} | | | {igoal} |")
        continue
    r = fig / flo
    if igoal == "-":
        print(f"| {what} | {millions(fig)} | {millions(flo)} | {decimal(r)} | reported, no goal |")
        continue
    met = r <= float(igoal.replace(",", "."))
    status = status if met else 1
    print(f"| {what} | {millions(fig)} | {millions(flo)} | {decimal(r)} | {igoal}: {'met' if met else '**missed**'} |")
sys.exit(status)
EOF
  [ "$?" = 0 ] || failed=1
  echo "raw results: $out" >&2
  exit "$failed"
fi

iterations="${MORWIK_BENCH_ITERATIONS:-1}"
for round in $(seq 1 "$pairs"); do
  for f in "${chosen[@]}"; do
    IFS='|' read -r name group binary filter goal igoal what counters own <<<"$f"
    if [ -n "$counters" ] && [ "$round" -gt 1 ]; then
      continue
    fi
    for journal in $(journalsOf "$own"); do
      load_before="$(cut -d' ' -f1 /proc/loadavg)"
      file="$out/$name-$journal-$round.json"
      if ! MORWIK_BENCH_JOURNAL=$journal MORWIK_BENCH_ITERATIONS=$iterations "$bin/$binary" \
        --benchmark_filter="$filter" --benchmark_format=json >"$file" 2>"$out/$name-$journal-$round.err"; then
        echo "figures.sh: $name ($journal), pair $round failed (see $out/$name-$journal-$round.err)" >&2
        echo "$name ($journal), pair $round" >>"$out/failures"
      fi
      load_after="$(cut -d' ' -f1 /proc/loadavg)"
      echo "$load_before $load_after" >"$out/$name-$journal-$round.load"
      echo "round $round of $pairs: $name ($journal) done (load $load_before -> $load_after)" >&2
    done
  done
done

entries="$(printf '%s\n' "${chosen[@]}")"
set +e
python3 - "$out" "$pairs" "$entries" "$journals" <<'EOF'
import json, os, statistics, sys

out, pairs, entries, journals = sys.argv[1], int(sys.argv[2]), sys.argv[3].splitlines(), sys.argv[4].split()
failures = os.path.join(out, "failures")
failed = set(open(failures).read().splitlines()) if os.path.exists(failures) else set()
status = 1 if failed else 0
journalName = {"wal": "write-ahead log", "delete": "rollback journal"}

def number(x):
    s = f"{x:,.0f}" if x >= 100 else f"{x:,.1f}" if x >= 10 else f"{x:,.2f}" if x >= 1 else f"{x:,.3f}"
    return s.replace(",", " ").replace(".", ",")

def ratio(x):
    return f"{x:.2f}".replace(".", ",")

def goalText(g, med=None):
    if not g:
        return "no goal"
    return ratio(g) if med is None else f"{ratio(g)}: {'under' if med <= g else 'over'}"

def runs(name, journal):
    """Each round's benchmarks of an entry in one journal, the loads seen, and how many rounds failed."""
    loads, rounds, lost = [], [], 0
    for r in range(1, pairs + 1):
        base = os.path.join(out, f"{name}-{journal}-{r}")
        if not os.path.exists(base + ".load"):
            continue
        loads += [float(x) for x in open(base + ".load").read().split()]
        if f"{name} ({journal}), pair {r}" in failed:
            lost += 1
        try:
            rounds.append(json.load(open(base + ".json")).get("benchmarks", []))
        except (OSError, ValueError):
            lost += 0 if f"{name} ({journal}), pair {r}" in failed else 1
    return loads, rounds, lost

def loadRange(loads):
    return f"{min(loads):.1f}-{max(loads):.1f}".replace(".", ",") if loads else "?"

def label(what, bench):
    return f"{what} (`{bench.split('/iterations')[0]}`)"

def ownJournals(own):
    return [j for j in journals if not own or own == j]

print("| Figure (processor time, median of pairs) | Journal | Figure | Floor | Ratio [range] | Load | Goal in time (reported, no status) |")
print("|---|---|---|---|---|---|---|")
once = []
for entry in entries:
    name, group, binary, flt, goal, igoal, what, counters, own = entry.split("|")
    goal = None if goal == "-" else float(goal.replace(",", "."))
    if counters:
        once.append((name, what, counters.split(), ownJournals(own)))
        continue
    for journal in ownJournals(own):
        loads, rounds, lost = runs(name, journal)
        lostText = f"; **{lost} pairs failed**" if lost else ""
        if lost:
            status = 1
        series = {}
        for benchmarks in rounds:
            for b in benchmarks:
                s = series.setdefault(b["name"], {})
                if b.get("error_occurred"):
                    s.setdefault("errors", []).append(b.get("error_message", "error"))
                    continue
                fig = b.get("figure_cpu_ms", b.get("figure_ms"))
                flo = b.get("floor_cpu_ms", b.get("floor_ms"))
                if fig is None or not flo:
                    continue
                s.setdefault("fig", []).append(fig)
                s.setdefault("flo", []).append(flo)
                s.setdefault("ratio", []).append(fig / flo)
                if "peak_mb" in b:
                    s.setdefault("peak", []).append(b["peak_mb"])
                if "goal" in b:
                    s["goal"] = b["goal"]
        if not series:
            status = 1
            print(f"| {what} | {journalName[journal]} | **failed**: no result{lostText} | | | {loadRange(loads)} | {goalText(goal)} |")
            continue
        load = loadRange(loads)
        for bench, s in series.items():
            errors = f"; **failed {len(s['errors'])} times**: {s['errors'][0]}" if s.get("errors") else ""
            if errors:
                status = 1
            g = s.get("goal") or goal
            if "fig" not in s:
                print(f"| {label(what, bench)} | {journalName[journal]} | **failed**{errors}{lostText} | | | {load} | {goalText(g)} |")
                continue
            med = statistics.median(s["ratio"])
            peak = f", peak + {number(statistics.median(s['peak']))} MB" if s.get("peak") else ""
            print(f"| {label(what, bench)} | {journalName[journal]} | {number(statistics.median(s['fig']))} ms{peak} "
                  f"| {number(statistics.median(s['flo']))} ms "
                  f"| {ratio(med)} [{ratio(min(s['ratio']))}-{ratio(max(s['ratio']))}], {len(s['ratio'])} pairs{errors}{lostText} "
                  f"| {load} | {goalText(g, med)} |")

if once:
    def value(counter, x):
        if counter.startswith("s_"):
            return f"{x * 1e9:.1f} ns".replace(".", ",")
        return f"{x:.1f}".replace(".", ",")
    print()
    print("| Figure (run once) | Journal | Values | Load |")
    print("|---|---|---|---|")
    for name, what, counters, own in once:
        for journal in own:
            loads, rounds, lost = runs(name, journal)
            if not rounds or not rounds[0]:
                status = 1
                print(f"| {what} | {journalName[journal]} | **failed**: no result | |")
                continue
            for b in rounds[0]:
                if b.get("error_occurred"):
                    status = 1
                    print(f"| {label(what, b['name'])} | {journalName[journal]} | **failed**: {b.get('error_message', '')} | {loadRange(loads)} |")
                    continue
                shown = ", ".join(f"{c} {value(c, b[c])}" for c in counters if c in b)
                print(f"| {label(what, b['name'])} | {journalName[journal]} | {shown} | {loadRange(loads)} |")
sys.exit(status)
EOF
[ "$?" = 0 ] || failed=1
echo "raw results: $out" >&2
exit "$failed"
