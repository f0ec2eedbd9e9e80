#!/usr/bin/env bash
# Builds the benchmarks in Release, runs every benchmark program on the pairs listed in bench/pairs.csv
# and prints one table: each hot path beside its floor or peer, both CPU times (medians over repeated
# runs), their ratio, the goal, and MISS on each row over its goal.
#
#   scripts/bench.sh [program...]        e.g. scripts/bench.sh bench_etarif bench_registry
#
# Environment: BENCH_REPETITIONS (default 7), BENCH_BUILD_DIR (default build-bench), BENCH_NO_BUILD=1 to
# reuse the programs already built, BENCH_CXX_FLAGS for extra compiler flags (default below). The exit status is 0 even when a row misses: this is a report, not a
# test. The JSON of each program stays in $BENCH_BUILD_DIR/bench-results/.
set -euo pipefail
cd "$(dirname "$0")/.."

build="${BENCH_BUILD_DIR:-build-bench}"
reps="${BENCH_REPETITIONS:-7}"
pairs=bench/pairs.csv
# GCC 12 at -O3 reports a false overflow in the runtime's short-decimal writer; it stays a warning here
# until the library builds in Release as it is.
cxx_flags="${BENCH_CXX_FLAGS--Wno-error=stringop-overflow}"
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi

if [[ "${BENCH_NO_BUILD:-0}" != 1 ]]; then
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DMC14_BUILD_TESTS=OFF -DMC14_BUILD_BENCH=ON \
    -DCMAKE_CXX_FLAGS="$cxx_flags" "${launcher[@]}" >/dev/null
  programs_all=$(grep -v '^#' "$pairs" | cut -d, -f1 | sort -u)
  # shellcheck disable=SC2086
  cmake --build "$build" -j"$(nproc)" --target ${programs_all} >/dev/null
fi

if (($# > 0)); then programs="$*"; else programs=$(grep -v '^#' "$pairs" | cut -d, -f1 | sort -u); fi

mkdir -p "$build/bench-results"
for p in $programs; do
  # Only the benchmarks that the table uses; '/' in a name stands for an argument.
  names=$(awk -F, -v p="$p" '!/^#/ && $1 == p { print $2; if ($3 !~ /^=/) print $3 }' "$pairs" | sort -u)
  filter="^($(echo "$names" | sed 's/[][().*+?^$|]/\\&/g' | paste -sd'|'))\$"
  echo "running $p ($reps repetitions)..." >&2
  # Warm heap for the multi-megabyte buffers, so that neither side pays for fresh pages by the
  # allocator's history; interleaved repetitions, so that a busy spell of the machine hits both sides.
  GLIBC_TUNABLES=glibc.malloc.mmap_threshold=268435456:glibc.malloc.trim_threshold=1073741824 \
    nice -n 19 "$build/bin/$p" --benchmark_filter="$filter" --benchmark_repetitions="$reps" \
    --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true \
    --benchmark_format=json --benchmark_out="$build/bench-results/$p.json" --benchmark_out_format=json \
    >/dev/null
done

build_type=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$build/CMakeCache.txt")
flags=$(sed -n 's/^CMAKE_CXX_FLAGS:[A-Z]*=//p' "$build/CMakeCache.txt")
[[ -n "$flags" ]] && build_type="$build_type build, extra flags '$flags'" || build_type="$build_type build"
python3 - "$pairs" "$build/bench-results" "$build_type" $programs <<'PY'
import csv, json, os, re, sys

pairs_file, results, build_type, programs = sys.argv[1], sys.argv[2], sys.argv[3], set(sys.argv[4:])
scale = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}

def load(program):
    path = os.path.join(results, program + ".json")
    if not os.path.exists(path):
        return None, {}
    with open(path) as f:
        data = json.load(f)
    times = {}
    for b in data.get("benchmarks", []):
        if b.get("run_type") != "aggregate":
            continue
        name, agg = b["run_name"], b["aggregate_name"]
        t = times.setdefault(name, {})
        if "error_occurred" in b:
            t["error"] = b.get("error_message", "error")
        elif agg == "median":
            t["cpu"] = b["cpu_time"] * scale[b["time_unit"]]
        elif agg == "cv":
            t["cv"] = b["cpu_time"]
    return data.get("context", {}), times

def show(ns):
    for unit, s in (("s", 1e9), ("ms", 1e6), ("us", 1e3)):
        if ns >= s:
            return f"{ns / s:.3g} {unit}"
    return f"{ns:.3g} ns"

rows, contexts, loaded = [], {}, {}
with open(pairs_file) as f:
    for line in csv.reader(l for l in f if l.strip() and not l.startswith("#")):
        program, hot, floor, goal = (c.strip() for c in line)
        if program not in programs:
            continue
        if program not in loaded:
            contexts[program], loaded[program] = load(program)
        times = loaded[program]
        h = times.get(hot, {})
        if floor.startswith("="):
            m = re.fullmatch(r"=([0-9.]+)(ns|us|ms|s)", floor)
            fl = {"cpu": float(m.group(1)) * scale[m.group(2)], "cv": 0.0}
            floor_name = f"fixed {m.group(1)} {m.group(2)}"
        else:
            fl, floor_name = times.get(floor, {}), floor
        if "cpu" in h and "cpu" in fl:
            ratio = h["cpu"] / fl["cpu"]
            noise = max(h.get("cv", 0), fl.get("cv", 0)) * 100
            verdict = "" if ratio <= float(goal) else "MISS"
            rows.append([program, hot, floor_name, show(h["cpu"]), show(fl["cpu"]), f"{ratio:.3f}",
                         f"<= {goal}", f"{noise:.1f}%", verdict])
        else:
            why = h.get("error") or fl.get("error") or "not measured"
            rows.append([program, hot, floor_name, "-", "-", "-", f"<= {goal}", "-", f"MISS ({why})"])

ctx = next((c for c in contexts.values() if c), {})
print(f"# {build_type}; CPU time, median of the repetitions; host {ctx.get('host_name', '?')}, "
      f"{ctx.get('num_cpus', '?')} CPUs, load {ctx.get('load_avg', '?')}")
print("# noise: the larger coefficient of variation of the two sides over the repetitions")
head = ["program", "hot path", "floor or peer", "hot", "floor", "ratio", "goal", "noise", ""]
widths = [max(len(str(r[i])) for r in rows + [head]) for i in range(len(head))]
for r in [head] + rows:
    print("  ".join(str(c).ljust(w) for c, w in zip(r, widths)).rstrip())
misses = sum(1 for r in rows if r[-1].startswith("MISS"))
print(f"# {len(rows) - misses} of {len(rows)} rows within their goal")
PY
