#!/usr/bin/env bash
# Fresh machine to every test: install what is missing, then build and run the tests in four builds:
#   build/          Release, as the library ships and the benchmarks are measured (benchmarks built too);
#   build-asan/     AddressSanitizer and UndefinedBehaviorSanitizer, with the fuzz targets replaying
#                   their seed inputs, built from a copy of the checkout in build-asan/Dév mc14 x/ (a path
#                   as users' are);
#   build-tsan/     ThreadSanitizer, the four-thread test and the library at -O2 (RelWithDebInfo, whose
#                   warnings differ from -O3's);
#   build-fuzz/     clang with libFuzzer, each fuzz target for a short fixed time on its corpus;
# then the Windows stage (scripts/windows.sh --test): build-win64/ and build-win32/, cross-built with
# mingw-w64; the x86_64 suites and the automation server's clients run under Wine in a fresh prefix, the
# i686 ones where this machine runs 32-bit code, or else in an emulated machine whose Wine prefix is made
# beside the Linux builds (MC14_I686_GUEST=0 skips them); the
# DLLs of both architectures are checked from their headers.
#
# scripts/test.sh --quick: a contributor's loop, the Release build and its suites only (what CI runs is the
# whole command).
set -euo pipefail
cd "$(dirname "$0")/.."
quick=0
[ "${1:-}" = "--quick" ] && quick=1
# Each stage says how long it took, and the end sums them up.
run_start=$(date +%s)
stage_name="packages"
stage_start=$run_start
summary=""
stage() { # <name of the next stage>: closes the one running
  local now took
  now=$(date +%s)
  took=$((now - stage_start))
  echo "TIME stage $stage_name: $took s"
  summary+="$(printf '  %-44s %5d s' "$stage_name" "$took")"$'\n'
  stage_name="$1"
  stage_start=$now
}
scripts/setup.sh
[ "$quick" = 1 ] || scripts/setup.sh windows
jobs="$(nproc)"

# Where the i686 programs run in an emulated machine, its 32-bit Wine prefix takes a quarter of an hour to
# make, most of it waiting on one emulated processor: it is made while the Linux builds run, and the
# Windows stage waits for it if it must.
guest_prepare=""
if [ "$quick" = 0 ] && [ "${MC14_I686_GUEST:-1}" = 1 ] && ! scripts/wine_test.sh --can-run-32; then
  mkdir -p build-win32
  # In a session of its own, so that a failed stage stops it with its emulator.
  setsid scripts/windows_guest.sh --prepare build-win32 > build-win32/guest-prepare.log 2>&1 &
  guest_prepare=$!
  trap 'kill -- -"$guest_prepare" 2>/dev/null || true' EXIT
fi

stage "Release: build and tests"
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DMC14_BUILD_TESTS=ON -DMC14_BUILD_BENCH=ON
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"
[ "$quick" = 0 ] || exit 0

# The sanitizers' build tests a copy of the checkout in a folder named as French users' folders are (a
# space, an accent, and "mc14" inside a path), so that nothing depends on where the project is checked
# out. (A separate optimised build there only ran the Release suites again: the -O2 build is the
# ThreadSanitizer one.)
stage "AddressSanitizer and UBSan, in an odd folder"
odd="build-asan/Dév mc14 x/MorielCommuns14"
rm -rf "$odd" && mkdir -p "$odd"
git ls-files -z --cached --others --exclude-standard | xargs -0 cp -a --parents -t "$odd"
cmake -S "$odd" -B "$odd/build" -DCMAKE_BUILD_TYPE=Debug -DMC14_SANITIZE=ON -DMC14_BUILD_TESTS=ON -DMC14_BUILD_BENCH=OFF -DMC14_BUILD_FUZZ=ON
cmake --build "$odd/build" -j"$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir "$odd/build" --output-on-failure -j"$jobs"

stage "ThreadSanitizer"
# ThreadSanitizer: only the four-thread test and what it links (the whole library), at -O2.
cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMC14_SANITIZE=thread -DMC14_BUILD_TESTS=ON -DMC14_BUILD_BENCH=OFF
cmake --build build-tsan -j"$jobs" --target test_threads
TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 build-tsan/bin/test_threads

# libFuzzer under clang: each target for a short fixed time on its corpus.
stage "libFuzzer"
scripts/fuzz.sh "${MC14_FUZZ_SECONDS:-20}"

stage "Windows (x86_64 and i686)"
# Windows: the server's answers are compared with the Release build's host.
if [ -n "$guest_prepare" ]; then
  if kill -0 "$guest_prepare" 2>/dev/null; then
    echo "the i686 guest's prefix is still being made (build-win32/guest-prepare.log); its run will wait for it"
  else
    prepare_rc=0
    wait "$guest_prepare" || prepare_rc=$?
    echo "== the i686 guest prepared beside the Linux builds (status $prepare_rc):"
    cat build-win32/guest-prepare.log
  fi
fi
MC14_HOST="$PWD/build/bin/mc14" MC14_FRESH_WINEPREFIX=1 scripts/windows.sh --test
stage "end"
echo "Every stage passed, in $(( $(date +%s) - run_start )) s:"
printf '%s' "$summary"
