#!/usr/bin/env bash
# The Windows build in one command: installs what is missing (mingw-w64, Wine), cross-builds the
# dependencies once (kept in each build folder), builds both architectures and says where the DLLs are.
#   scripts/windows.sh [--test]
# --test also runs the checks: the x86_64 suites under Wine, the automation server registered and driven
# by VBScript and an early-bound client against the Linux host's answers (the host is built in build/
# unless MC14_HOST names one), the DLLs' headers of both architectures, and the i686 suites too where
# this machine can execute 32-bit code. MC14_FRESH_WINEPREFIX=1 starts the suites from a new prefix.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=wine_env.sh
. scripts/wine_env.sh
run_tests=0
[ "${1:-}" = "--test" ] && run_tests=1
scripts/setup.sh windows
jobs="${MC14_JOBS:-$(nproc)}"
launcher=()
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi

host=()
if [ "$run_tests" = 1 ]; then
  mc14="${MC14_HOST:-}"
  if [ -z "$mc14" ]; then
    echo "== the Linux host in build/, whose answers the server's are compared with"
    scripts/setup.sh
    [ -f build/CMakeCache.txt ] || cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DMC14_BUILD_TESTS=OFF \
      -DMC14_BUILD_BENCH=OFF "${launcher[@]}"
    cmake --build build -j"$jobs" --target mc14
    mc14="$PWD/build/bin/mc14"
  fi
  host=(-DMC14_LINUX_HOST="$mc14")
fi

can_run_32=1
scripts/wine_test.sh --can-run-32 || can_run_32=0
declare -A folder=([x86_64]=build-win64 [i686]=build-win32)

build_arch() { # <arch>
  local arch="$1" dir="${folder[$1]}" extra=()
  echo "== Windows $arch in $dir"
  # Without 32-bit code the i686 build cannot run its own type library writer: the x86_64 one writes
  # the 32-bit library.
  if [ "$arch" = i686 ] && [ "$can_run_32" = 0 ]; then
    extra=(-DMC14_TYPELIB_WRITER="$PWD/${folder[x86_64]}/bin/typelib_writer.exe")
  fi
  cmake -S . -B "$dir" -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/toolchains/mingw-$arch.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DMC14_BUILD_TESTS=ON -DMC14_BUILD_BENCH=OFF -DMC14_WINDOWS_SOURCES="$PWD/build-win-sources" \
    "${launcher[@]}" "${host[@]}" "${extra[@]}"
  cmake --build "$dir" -j"$jobs"
}

test_arch() { # <arch>
  local arch="$1" dir="${folder[$1]}"
  echo "== Windows $arch: tests"
  # MC14_FRESH_WINEPREFIX=1: the suites start from a new prefix, as on a machine that never ran Wine.
  if [ "${MC14_FRESH_WINEPREFIX:-0}" = 1 ]; then rm -rf "$dir/wineprefix" "$dir/wineprefix.lock"; fi
  # Each run leaves its results in test-results/<where>.xml, which the summary reads.
  rm -rf "$dir/test-results" && mkdir -p "$dir/test-results"
  local rc=0
  if [ "$arch" = i686 ] && [ "$can_run_32" = 0 ]; then
    # This machine cannot execute 32-bit code: what must run it (label guest) runs in an emulated machine
    # (MC14_I686_GUEST=0 skips it, for a quicker look at the rest).
    ctest --test-dir "$dir" --output-on-failure -j"$jobs" -LE guest --output-junit "$PWD/$dir/test-results/host.xml" || rc=$?
    if [ "${MC14_I686_GUEST:-1}" = 1 ]; then
      echo "i686: this machine runs no 32-bit code; the i686 programs run under 32-bit Wine in an emulated machine"
      scripts/windows_guest.sh "$dir" || rc=$?
    else
      echo "i686: SKIPPED the 32-bit suites and the server's Wine tests (MC14_I686_GUEST=0): this machine" \
           "cannot execute 32-bit code, and they run in an emulated machine only when asked"
    fi
    return "$rc"
  fi
  ctest --test-dir "$dir" --output-on-failure -j"$jobs" --output-junit "$PWD/$dir/test-results/native.xml" || rc=$?
  # No wineserver outlives the checks.
  if [ -d "$dir/wineprefix" ]; then WINEPREFIX="$PWD/$dir/wineprefix" /usr/lib/wine/wineserver -k 2>/dev/null || true; fi
  return "$rc"
}

step=$(date +%s)
took() { echo "TIME Windows $1: $(( $(date +%s) - step )) s"; step=$(date +%s); }

build_arch x86_64
took "x86_64 build"
if [ "$run_tests" = 1 ]; then
  # The x86_64 tests wait on Wine much of the time: the i686 build runs beside them, its output kept
  # apart and shown after them.
  i686_log="${folder[i686]}/build.log"
  mkdir -p "${folder[i686]}"
  build_arch i686 > "$i686_log" 2>&1 &
  i686_build=$!
  tests_rc=0
  test_arch x86_64 || tests_rc=$?
  took "x86_64 tests (the i686 build beside them)"
  i686_rc=0
  wait "$i686_build" || i686_rc=$?
  took "the i686 build's end, after them"
  cat "$i686_log"
  [ "$i686_rc" = 0 ] || { echo "windows.sh: the i686 build failed" >&2; exit 1; }
  test_arch i686 || tests_rc=$?
  took "i686 tests"
  guest_rc=0
  not_asked=()
  if [ "${MC14_I686_GUEST:-1}" = 1 ]; then
    # The emulated machine boots from a build anywhere: once from each kind of folder a checkout may be in.
    scripts/qemu_guest.sh image "${folder[i686]}/guest/image" 2> >(grep -v 'Download is performed unsandboxed' >&2)
    scripts/check_guest_folders.sh "${folder[i686]}/guest/image" || guest_rc=$?
    took "the emulated machine from five kinds of folder"
  else
    not_asked=(--not-asked guest)
  fi
  summary_rc=0
  python3 scripts/windows_summary.py "${not_asked[@]}" "${folder[x86_64]}=x86_64" "${folder[i686]}=i686" || summary_rc=$?
  [ "$tests_rc" = 0 ] && [ "$summary_rc" = 0 ] || { echo "windows.sh: the Windows tests failed" >&2; exit 1; }
  [ "$guest_rc" = 0 ] || { echo "windows.sh: the emulated machine failed from a kind of folder" >&2; exit 1; }
else
  build_arch i686
fi

echo
for arch in x86_64 i686; do
  dir="${folder[$arch]}/bin"
  echo "Windows $arch: $PWD/$dir/"
  (cd "$dir" && ls -1 -- *.dll *.aff *.dic *.mc14sug 2>/dev/null | sed 's/^/  /')
  ls -1 "${folder[$arch]}"/MorielCommuns14-*.msi 2>/dev/null | sed "s|^|  package: $PWD/|"
done
echo "To install: msiexec /i <package> /qn (as an administrator); or copy the five files of one architecture"
echo "into one folder and run  regsvr32 /n /i:user MorielCommuns14.dll  (for yourself) or"
echo "regsvr32 MorielCommuns14.dll  (for every user, as an administrator) there."
