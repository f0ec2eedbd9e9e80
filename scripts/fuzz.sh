#!/usr/bin/env bash
# Builds the libFuzzer targets under clang (AddressSanitizer and UBSan, the library and the engine
# instrumented) and runs each for a fixed time on its seed corpus.
#   scripts/fuzz.sh [SECONDS [TARGET...]]      default: 20 seconds, every target
# Inputs are cut to 16 KB, which keeps the runs fast; the larger regression seeds are replayed whole by
# the sanitizer build's CTest. New inputs go to a scratch folder, build-fuzz/corpus-run/<target>, emptied
# first; set MC14_FUZZ_CORPUS to a folder of your own to keep a growing corpus across campaigns. Runs are
# seeded (MC14_FUZZ_SEED, 1 unless set), so a short run takes the same first steps on every machine. A crash
# stops the run with the target's report and leaves crash-<hash> in build-fuzz/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-20}"
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(fuzz_rpc fuzz_etarif_answer fuzz_etarif_tools fuzz_time fuzz_merge fuzz_engine fuzz_lexicon)

CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMC14_SANITIZE=ON \
  -DMC14_BUILD_FUZZ=ON -DMC14_BUILD_TESTS=OFF -DMC14_BUILD_BENCH=OFF >/dev/null
cmake --build build-fuzz -j"$(nproc)" --target "${targets[@]}"

for t in "${targets[@]}"; do
  if [ -n "${MC14_FUZZ_CORPUS:-}" ]; then
    corpus="$(realpath -m "$MC14_FUZZ_CORPUS")/$t"
  else
    corpus="$PWD/build-fuzz/corpus-run/$t"
    rm -rf "$corpus"
  fi
  mkdir -p "$corpus"
  log="$PWD/build-fuzz/$t.log"
  if ! (cd build-fuzz && UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        "bin/$t" -seed="${MC14_FUZZ_SEED:-1}" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=4096 -max_len=16384 -print_final_stats=1 \
        "$corpus" "../fuzz/corpus/$t" > "$log" 2>&1); then
    cat "$log"
    echo "fuzz target $t failed" >&2
    exit 1
  fi
  echo "$t: $(grep -E '^stat::number_of_executed_units' "$log" | awk '{print $2}') runs in ${seconds} s, corpus $(ls "$corpus" | wc -l) new inputs"
done
