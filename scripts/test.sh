#!/usr/bin/env bash
# Fresh machine to every test: install what is missing, then build and run the tests in five builds:
#   build/          Release, as the library ships and the benchmarks are measured (benchmarks built too);
#   build-relwdi/   RelWithDebInfo, the other optimised configuration (its warnings differ at -O2), built
#                   from a copy of the checkout in build-relwdi/Dév mc14 x/ (a path as users' are);
#   build-asan/     AddressSanitizer and UndefinedBehaviorSanitizer, with the fuzz targets replaying
#                   their seed inputs.
#   build-tsan/     ThreadSanitizer, the four-thread test only;
#   build-fuzz/     clang with libFuzzer, each fuzz target for a short fixed time on its corpus;
# then the Windows stage (scripts/windows.sh --test): build-win64/ and build-win32/, cross-built with
# mingw-w64; the x86_64 suites and the automation server's clients run under Wine in a fresh prefix, the
# i686 ones where this machine runs 32-bit code (or, with MC14_I686_GUEST=1, in an emulated machine); the
# DLLs of both architectures are checked from their headers.
#
# scripts/test.sh --quick: a contributor's loop, the Release build and its suites only (what CI runs is the
# whole command).
set -euo pipefail
cd "$(dirname "$0")/.."
quick=0
[ "${1:-}" = "--quick" ] && quick=1
scripts/setup.sh
[ "$quick" = 1 ] || scripts/setup.sh windows
jobs="$(nproc)"

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DMC14_BUILD_TESTS=ON -DMC14_BUILD_BENCH=ON
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"
[ "$quick" = 0 ] || exit 0

# The other optimised configuration builds and tests a copy of the checkout in a folder named as French
# users' folders are (a space, an accent, and "mc14" inside a path), so that nothing depends on where the
# project is checked out.
odd="build-relwdi/Dév mc14 x/MorielCommuns14"
mkdir -p "$odd"
git ls-files -z --cached --others --exclude-standard | xargs -0 cp -a --parents -t "$odd"
cmake -S "$odd" -B "$odd/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMC14_BUILD_TESTS=ON -DMC14_BUILD_BENCH=OFF
cmake --build "$odd/build" -j"$jobs"
ctest --test-dir "$odd/build" --output-on-failure -j"$jobs"

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DMC14_SANITIZE=ON -DMC14_BUILD_TESTS=ON -DMC14_BUILD_BENCH=OFF -DMC14_BUILD_FUZZ=ON
cmake --build build-asan -j"$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j"$jobs"

# ThreadSanitizer: only the four-thread test and what it links.
cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMC14_SANITIZE=thread -DMC14_BUILD_TESTS=ON -DMC14_BUILD_BENCH=OFF
cmake --build build-tsan -j"$jobs" --target test_threads
TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 build-tsan/bin/test_threads

# libFuzzer under clang: each target for a short fixed time on its corpus.
scripts/fuzz.sh "${MC14_FUZZ_SECONDS:-20}"

# Windows: the server's answers are compared with the Release build's host.
windows_start=$(date +%s)
MC14_HOST="$PWD/build/bin/mc14" MC14_FRESH_WINEPREFIX=1 scripts/windows.sh --test
echo "Windows stage: $(( $(date +%s) - windows_start )) s"
