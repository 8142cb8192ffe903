#!/usr/bin/env bash
# The figures of the README's table "The month walks, the batch add and the payroll
# printouts": DRA, KEDU, the batch add, the payroll list, the pay receipts and the
# recalculation after a batch, each beside its floor.
#
# A pair is one fresh process of the benchmark binary running one benchmark: its own
# database file generated and opened as the program opens it, the figure and its floor
# measured in turn in that process (the printouts' floor in a fresh process of its own), and
# their processor times (counters figure_cpu_ms and floor_cpu_ms, averaged over the
# benchmark's iterations). The pairs are taken in rounds, every figure once a round, so all
# meet the same load. Printed per benchmark: the median figure, the median floor, the median
# of the pairs' ratios with their range [min-max], the load average (1 minute) seen over
# its pairs, the goal and whether the median ratio meets it, as a Markdown table to paste.
#
# Usage: bash bench/figures.sh [pairs] [figure...]
#   pairs   at least 5 (default 5)
#   figure  some of: DRA KEDU BatchAdd PayrollList PayReceipts AfterBatch (default: all)
# The binaries are taken from build/bench (BUILD_DIR overrides build); run
# `bash scripts/build.sh morwik_bench morwik_print_bench` first. The raw JSON of every
# pair is kept in a temporary folder, named on the last line.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bin="${BUILD_DIR:-$root/build}/bench"
pairs="${1:-5}"
shift || true
if ! [[ "$pairs" =~ ^[0-9]+$ ]] || [ "$pairs" -lt 5 ]; then
  echo "figures.sh: at least 5 pairs (got $pairs)" >&2
  exit 2
fi

# name | binary | benchmark filter | goal (used when the benchmark reports none) | what
all=(
  "DRA|morwik_print_bench|Dra|2|DRA of March 2002 (NowyDRA)"
  "KEDU|morwik_print_bench|Kedu|4|KEDU file, DRA and RCA"
  "BatchAdd|morwik_bench|BatchOf|4|Batch add"
  "PayrollList|morwik_print_bench|PayrollList|1.2|Payroll list"
  "PayReceipts|morwik_print_bench|PayReceipts|1.2|Pay receipts"
  "AfterBatch|morwik_bench|AfterBatch|1.5|Recalculation after a batch"
)
chosen=()
for f in "${all[@]}"; do
  name="${f%%|*}"
  if [ "$#" -eq 0 ] || printf '%s\n' "$@" | grep -qx "$name"; then
    chosen+=("$f")
  fi
done
[ "${#chosen[@]}" -gt 0 ] || { echo "figures.sh: no such figure: $*" >&2; exit 2; }

export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-/tmp/morwik-runtime-$(id -u)}"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
out="$(mktemp -d /tmp/morwik-figures.XXXXXX)"

for round in $(seq 1 "$pairs"); do
  for f in "${chosen[@]}"; do
    IFS='|' read -r name binary filter goal what <<<"$f"
    load_before="$(cut -d' ' -f1 /proc/loadavg)"
    file="$out/$name-$round.json"
    if ! "$bin/$binary" --benchmark_filter="$filter" --benchmark_format=json >"$file" 2>"$out/$name-$round.err"; then
      echo "figures.sh: $name, pair $round failed (see $out/$name-$round.err)" >&2
    fi
    load_after="$(cut -d' ' -f1 /proc/loadavg)"
    echo "$load_before $load_after" >"$out/$name-$round.load"
    echo "pair $round of $pairs: $name done (load $load_before -> $load_after)" >&2
  done
done

entries="$(printf '%s\n' "${chosen[@]}")"
python3 - "$out" "$pairs" "$entries" <<'EOF'
import json, os, statistics, sys

out, pairs, entries = sys.argv[1], int(sys.argv[2]), sys.argv[3].splitlines()

def number(x):
    s = f"{x:,.0f}" if x >= 100 else f"{x:,.1f}"
    return s.replace(",", " ").replace(".", ",")

def ratio(x):
    return f"{x:.2f}".replace(".", ",")

print("| Figure (processor time, median of pairs) | Figure | Floor | Ratio [range] | Load | Goal |")
print("|---|---|---|---|---|---|")
for entry in entries:
    name, binary, flt, goal, what = entry.split("|")
    series = {}
    loads = []
    for r in range(1, pairs + 1):
        base = os.path.join(out, f"{name}-{r}")
        try:
            loads += [float(x) for x in open(base + ".load").read().split()]
            data = json.load(open(base + ".json"))
        except (OSError, ValueError):
            continue
        for b in data.get("benchmarks", []):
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
        print(f"| {what} | no result | | | | {ratio(float(goal))} |")
        continue
    load = f"{min(loads):.1f}-{max(loads):.1f}".replace(".", ",") if loads else "?"
    for bench, s in series.items():
        label = f"{what} (`{bench.split('/iterations')[0]}`)"
        if "fig" not in s:
            print(f"| {label} | failed: {s.get('error', '')} | | | {load} | |")
            continue
        g = s.get("goal") or float(goal)
        med = statistics.median(s["ratio"])
        peak = f", peak + {number(statistics.median(s['peak']))} MB" if s.get("peak") else ""
        verdict = "met" if med <= g else "**missed**"
        print(f"| {label} | {number(statistics.median(s['fig']))} ms{peak} | {number(statistics.median(s['flo']))} ms "
              f"| {ratio(med)} [{ratio(min(s['ratio']))}-{ratio(max(s['ratio']))}], {len(s['ratio'])} pairs "
              f"| {load} | {ratio(g)}: {verdict} |")
EOF
echo "raw results: $out" >&2
