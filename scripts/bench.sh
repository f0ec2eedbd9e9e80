#!/usr/bin/env bash
# Builds the benchmarks in Release, runs every benchmark program on the pairs listed in bench/pairs.csv
# and prints one table: each hot path beside its floor or peer, both CPU times (the fastest of repeated
# runs), their ratio, the goal, and MISS on each row over its goal.
#
#   scripts/bench.sh [program...]        e.g. scripts/bench.sh bench_etarif bench_registry
#   scripts/bench.sh windows             the automation server's calls under Wine (scripts/windows_bench.sh)
#
# Environment: BENCH_REPETITIONS (default 7), BENCH_BUILD_DIR (default build-bench), BENCH_NO_BUILD=1 to
# reuse the programs already built, BENCH_CXX_FLAGS for extra compiler flags (none by default). The exit status is 0 even when a row misses: this is a report, not a
# test. The JSON of each program stays in $BENCH_BUILD_DIR/bench-results/.
set -euo pipefail
cd "$(dirname "$0")/.."
if [[ "${1:-}" == windows ]]; then
  shift
  exec scripts/windows_bench.sh "$@"
fi

build="${BENCH_BUILD_DIR:-build-bench}"
reps="${BENCH_REPETITIONS:-7}"
pairs=bench/pairs.csv
cxx_flags="${BENCH_CXX_FLAGS-}"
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
  # Names as registered; Google Benchmark adds the fixed iterations, minimum time or manual timing.
  filter="^($(echo "$names" | sed 's/[][().*+?^$|]/\\&/g' | paste -sd'|'))(/(iterations|min_time):[0-9.]+|/manual_time|/real_time)*\$"
  # A program whose runs take seconds each says how many repetitions it gets (sixth column).
  p_reps=$(awk -F, -v p="$p" '!/^#/ && $1 == p && $6 != "" { print $6; exit }' "$pairs")
  p_reps=$(( ${p_reps:-$reps} < reps ? ${p_reps:-$reps} : reps ))
  echo "running $p ($p_reps repetitions)..." >&2
  # The allocator's default settings, as a user's program has them; interleaved repetitions, so that
  # a busy spell of the machine hits both sides.
  nice -n 19 "$build/bin/$p" --benchmark_filter="$filter" --benchmark_repetitions="$p_reps" \
    --benchmark_enable_random_interleaving=true --benchmark_display_aggregates_only=true \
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

# What a row compares: "cpu" (CPU time), "real" (wall time, for programs that time child processes
# themselves) or the name of a counter. A time is the fastest of the repetitions: this kind of machine
# switches between two speeds about 2x apart, and the median of a side whose repetitions fall in both
# would set a slow figure against a fast one. A counter (a rate, or a percentile the program measured
# over its own runs) is the median. The noise is the coefficient of variation over the repetitions.
def load(program):
    path = os.path.join(results, program + ".json")
    if not os.path.exists(path):
        return None, {}
    with open(path) as f:
        data = json.load(f)
    values = {}
    for b in data.get("benchmarks", []):
        name = re.sub(r"/(iterations:[0-9]+|min_time:[0-9.]+|manual_time|real_time)", "",
                      b.get("run_name", b["name"]))
        v = values.setdefault(name, {})
        if "error_occurred" in b:
            v["error"] = b.get("error_message", "error")
            continue
        unit = scale.get(b.get("time_unit", "ns"), 1.0)
        if b.get("run_type") != "aggregate":
            for t in ("cpu", "real"):
                x = b[t + "_time"] * unit
                v[t + "_fastest"] = min(v.get(t + "_fastest", x), x)
            continue
        agg = b["aggregate_name"]
        if agg not in ("median", "cv"):
            continue
        fields = {"cpu": b["cpu_time"] * (unit if agg == "median" else 1.0),
                  "real": b["real_time"] * (unit if agg == "median" else 1.0)}
        fields.update({k: x for k, x in b.items() if isinstance(x, (int, float)) and k not in fields})
        v[agg] = fields
    return data.get("context", {}), values

def show(ns):
    for unit, s in (("s", 1e9), ("ms", 1e6), ("us", 1e3)):
        if ns >= s:
            return f"{ns / s:.3g} {unit}"
    return f"{ns:.3g} ns"

rows, contexts, loaded = [], {}, {}
def measured(values, name, measure):
    v = values.get(name, {})
    if "error" in v:
        return None, v["error"]
    med, cv = v.get("median", {}), v.get("cv", {})
    if measure not in med:
        return None, "not measured"
    return (v.get(measure + "_fastest", med[measure]), cv.get(measure, 0.0)), None

with open(pairs_file) as f:
    for line in csv.reader(l for l in f if l.strip() and not l.startswith("#")):
        cells = [c.strip() for c in line] + ["", ""]
        program, hot, floor, goal, measure = cells[:5]
        measure = measure or "cpu"
        is_time = measure in ("cpu", "real")
        if program not in programs:
            continue
        if program not in loaded:
            contexts[program], loaded[program] = load(program)
        values = loaded[program]
        h, why = measured(values, hot, measure)
        if floor.startswith("="):
            m = re.fullmatch(r"=([0-9.]+)(ns|us|ms|s)?", floor)
            fl = (float(m.group(1)) * scale[m.group(2) or "ns"] if is_time else float(m.group(1)), 0.0)
            floor_name = f"fixed {m.group(1)}{' ' + m.group(2) if m.group(2) else ''}"
        else:
            fl, why_floor = measured(values, floor, measure)
            why = why or why_floor
            floor_name = floor
        label = hot if measure == "cpu" else f"{hot} [{measure}]"
        fmt = show if is_time else (lambda x: f"{x:.4g}")
        if h and fl and fl[0] > 0:
            ratio = h[0] / fl[0]
            noise = max(h[1], fl[1]) * 100
            verdict = "" if ratio <= float(goal) else "MISS"
            rows.append([program, label, floor_name, fmt(h[0]), fmt(fl[0]), f"{ratio:.3f}",
                         f"<= {goal}", f"{noise:.1f}%", verdict])
        else:
            rows.append([program, label, floor_name, "-", "-", "-", f"<= {goal}", "-",
                         f"MISS ({why or 'no floor'})"])

ctx = next((c for c in contexts.values() if c), {})
print(f"# {build_type}; CPU time, the fastest of the repetitions; host {ctx.get('host_name', '?')}, "
      f"{ctx.get('num_cpus', '?')} CPUs, load {ctx.get('load_avg', '?')}")
print("# noise: the larger coefficient of variation of the two sides over the repetitions; [x]: the "
      "figure compared is x (wall time or a counter) rather than CPU time")
head = ["program", "hot path", "floor or peer", "hot", "floor", "ratio", "goal", "noise", ""]
widths = [max(len(str(r[i])) for r in rows + [head]) for i in range(len(head))]
for r in [head] + rows:
    print("  ".join(str(c).ljust(w) for c, w in zip(r, widths)).rstrip())
misses = sum(1 for r in rows if r[-1].startswith("MISS"))
print(f"# {len(rows) - misses} of {len(rows)} rows within their goal")
PY
