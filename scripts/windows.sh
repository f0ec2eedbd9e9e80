#!/usr/bin/env bash
# The Windows build in one command: installs what is missing (mingw-w64, Wine), cross-builds the
# dependencies once (kept in each build folder), builds both architectures and says where the DLLs are.
#   scripts/windows.sh [--test]
# --test also runs the checks: the x86_64 suites under Wine, the DLLs' headers of both architectures, and
# the i686 suites too where this machine can execute 32-bit code.
set -euo pipefail
cd "$(dirname "$0")/.."
run_tests=0
[ "${1:-}" = "--test" ] && run_tests=1
scripts/setup.sh windows
jobs="${MC14_JOBS:-$(nproc)}"
launcher=()
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi

declare -A folder=([x86_64]=build-win64 [i686]=build-win32)
for arch in x86_64 i686; do
  dir="${folder[$arch]}"
  echo "== Windows $arch in $dir"
  cmake -S . -B "$dir" -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/toolchains/mingw-$arch.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DMC14_BUILD_TESTS=ON -DMC14_BUILD_BENCH=OFF "${launcher[@]}"
  cmake --build "$dir" -j"$jobs"
  if [ "$run_tests" = 1 ]; then
    if [ "$arch" = i686 ] && ! scripts/wine_test.sh --can-run-32; then
      echo "i686: this machine cannot execute 32-bit code, so the 32-bit suites are not run here;" \
           "the DLLs are checked from their headers instead"
    fi
    # MC14_FRESH_WINEPREFIX=1: the suites start from a new prefix, as on a machine that never ran Wine.
    [ "${MC14_FRESH_WINEPREFIX:-0}" = 1 ] && rm -rf "$dir/wineprefix" "$dir/wineprefix.lock"
    ctest --test-dir "$dir" --output-on-failure -j"$jobs"
    # No wineserver outlives the checks.
    if [ -d "$dir/wineprefix" ]; then WINEPREFIX="$PWD/$dir/wineprefix" /usr/lib/wine/wineserver -k 2>/dev/null || true; fi
  fi
done

echo
for arch in x86_64 i686; do
  dir="${folder[$arch]}/bin"
  echo "Windows $arch: $PWD/$dir/"
  (cd "$dir" && ls -1 -- *.dll *.aff *.dic 2>/dev/null | sed 's/^/  /')
done
echo "To install: copy the folder to the Windows machine, then run  regsvr32 MorielCommuns14.dll  there."
