#!/usr/bin/env bash
# The automation server's call benchmark under Wine: the same calls made on MorielCommuns14.dll and on a
# peer server whose IDispatch is the platform's ITypeInfo::Invoke over its type library and whose vtable
# is plain C++ (bench/windows/): late-bound from C++ (IDispatch::Invoke) and from VBScript (wine cscript),
# early-bound from C++ through the vtable. Prints one table: each call's median time on both sides, their
# ratio, the goal (late binding from C++ at half the peer's cost, scripts no slower than the peer, the
# vtable within twice the peer's) and MISS on each row over it. A report, not a test: the exit status is 0
# even when a row misses.
#
#   scripts/windows_bench.sh            (also: scripts/bench.sh windows)
#
# Environment: WINBENCH_CALLS_CXX (default 20000) and WINBENCH_CALLS_VBS (default 200000) calls per
# repetition, WINBENCH_REPETITIONS (default 7), BENCH_NO_BUILD=1 to reuse what build-win64/ holds.
set -euo pipefail
cd "$(dirname "$0")/.."

dir=build-win64
calls_cxx="${WINBENCH_CALLS_CXX:-20000}"
calls_vbs="${WINBENCH_CALLS_VBS:-200000}"
reps="${WINBENCH_REPETITIONS:-7}"

if [[ "${BENCH_NO_BUILD:-0}" != 1 ]]; then
  scripts/setup.sh windows
  launcher=()
  if command -v ccache >/dev/null 2>&1; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  fi
  [ -f "$dir/CMakeCache.txt" ] || cmake -S . -B "$dir" -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/toolchains/mingw-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DMC14_BUILD_TESTS=OFF -DMC14_BUILD_BENCH=OFF "${launcher[@]}" >/dev/null
  cmake --build "$dir" -j"${MC14_JOBS:-$(nproc)}" --target MorielCommuns14 ssce4232 mc14_bench_peer invoke_bench >/dev/null
fi
build_type=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$dir/CMakeCache.txt")

# A prefix of its own, kept for the next run; the DLLs copied and registered afresh each time.
export WINEPREFIX="$PWD/$dir/bench-prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
unset DISPLAY WINEDLLPATH
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver
[ -f "$WINEPREFIX/.mc14-ready" ] || { rm -rf "$WINEPREFIX"; "$wine" wineboot -i >/dev/null 2>&1; touch "$WINEPREFIX/.mc14-ready"; }
"$wineserver" -p 30 2>/dev/null || true
trap '"$wineserver" -k 2>/dev/null || true' EXIT
dest="$WINEPREFIX/drive_c/mc14bench"
rm -rf "$dest" && mkdir -p "$dest"
cp "$dir"/bin/*.dll "$dir"/bin/invoke_bench.exe "$dir"/bin/late_bound.vbs "$dest/"
cp "$dir"/bin/*.aff "$dir"/bin/*.dic "$dest/" 2>/dev/null || true
for dll in MorielCommuns14.dll MC14BenchPeer.dll; do
  "$wine" regsvr32 /s "C:\\mc14bench\\$dll" >/dev/null 2>&1 || { echo "windows_bench.sh: regsvr32 $dll failed" >&2; exit 1; }
done

out="$dir/bench-results"
mkdir -p "$out"
echo "running the C++ client ($calls_cxx calls, $reps repetitions)..." >&2
nice -n 19 "$wine" 'C:\mc14bench\invoke_bench.exe' "$calls_cxx" "$reps" > "$out/invoke.tsv" 2>&1 || {
  cat "$out/invoke.tsv" >&2; echo "windows_bench.sh: the C++ client failed" >&2; exit 1; }
echo "running the VBScript client ($calls_vbs calls, $reps repetitions)..." >&2
LC_ALL=C nice -n 19 "$wine" cscript //nologo 'C:\mc14bench\late_bound.vbs' "$calls_vbs" "$reps" 2>&1 | tr -d '\r' > "$out/vbs.tsv"
grep -q '^END OF CALL BENCHMARK' "$out/vbs.tsv" || {
  cat "$out/vbs.tsv" >&2; echo "windows_bench.sh: the VBScript client stopped before its end" >&2; exit 1; }

python3 - "$out/invoke.tsv" "$out/vbs.tsv" "$build_type" "$reps" <<'PY'
import sys
rows = []
for path in sys.argv[1:3]:
    for line in open(path, encoding="utf-8", errors="replace"):
        cells = line.rstrip("\r\n").split("\t")
        if len(cells) == 5:
            rows.append(cells)

def show(ns):
    return f"{ns / 1e3:.3g} us" if ns >= 1e3 else f"{ns:.3g} ns"

# Late binding from C++ at half the platform's cost, the vtable within twice a native one, scripts no
# slower than the platform.
goals = {"C++ IDispatch::Invoke": 0.5, "C++ vtable": 2.0}
table, misses = [], 0
for client, call, ours, peer, noise in rows:
    goal = goals.get(client, 1.0)
    o, p = float(ours), float(peer)
    ratio = o / p if p > 0 else float("inf")
    miss = ratio > goal
    misses += miss
    table.append([client, call, show(o), show(p), f"{ratio:.3f}", f"<= {goal:g}", f"{float(noise):.1f}%",
                  "MISS" if miss else ""])
print(f"# Windows x86_64 {sys.argv[3]} build under Wine; median of {sys.argv[4]} repetitions per call; the peer "
      "is a server whose IDispatch is the platform's ITypeInfo::Invoke over its type library and whose vtable "
      "is plain C++")
print("# VBScript rows: the cost of the loop and of an assignment taken off; noise: the larger coefficient "
      "of variation of the two sides")
head = ["client", "call", "ours", "peer", "ratio", "goal", "noise", ""]
widths = [max(len(r[i]) for r in table + [head]) for i in range(len(head))]
for r in [head] + table:
    print("  ".join(c.ljust(w) for c, w in zip(r, widths)).rstrip())
print(f"# {len(table) - misses} of {len(table)} rows within their goal")
PY
