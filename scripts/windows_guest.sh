#!/usr/bin/env bash
# Runs the tests of an i686 Windows build that this machine cannot execute (label guest: the suites, the
# type library rewrite, the server's registration and clients) under 32-bit Wine in the emulated machine
# of scripts/qemu_guest.sh, in one boot (two the first time, to make the Wine prefix), and prints how long
# each step took.
#   scripts/windows_guest.sh BUILD_DIR [ctest arguments...]
# e.g. scripts/windows_guest.sh build-win32 -R com_wine   (one test).
#   scripts/windows_guest.sh --prepare BUILD_DIR
# only makes the guest's image and the Wine prefix (needs no build, only the packages), so that a long
# first step can run while the builds do: scripts/test.sh starts it early, and a run that comes while it
# is still at work waits for it.
# Kept in BUILD_DIR/guest/: the guest's kernel and initramfs (image/) and a new 32-bit Wine prefix, made
# in the guest once per Wine version (wineprefix-<version>/), from which the tests' prefixes are copied
# here, where copying takes seconds (minutes in the guest).
# Env: MC14_FRESH_WINEPREFIX=1 makes the suites' prefix again from it; QEMU_GUEST_TIMEOUT (seconds,
# default 2700) stops a guest that hangs.
set -euo pipefail
cd "$(dirname "$0")/.."
prepare_only=0
if [ "${1:-}" = --prepare ]; then prepare_only=1; shift; mkdir -p "${1:?build folder}/guest"; fi
build="$(cd "${1:?build folder}" && pwd)"
shift
[ "$prepare_only" = 1 ] || [ -f "$build/CTestTestfile.cmake" ] || { echo "windows_guest.sh: $build is not a build folder" >&2; exit 2; }

elapsed() { echo "$(( $(date +%s) - $1 ))"; }
start=$(date +%s)
step=$start
took() { echo "TIME $1: $(elapsed "$step") s"; step=$(date +%s); }

mkdir -p "$build/guest"
# One maker of the image and the prefix at a time; a run waits here for a --prepare still at work.
exec 9> "$build/guest/prepare.lock"
if ! flock -n 9; then
  echo "windows_guest.sh: waiting for the guest's image and prefix being made by another run"
  flock 9
  took "waiting for them"
fi

scripts/qemu_guest.sh image "$build/guest/image" 2> >(grep -v 'Download is performed unsandboxed' >&2)
took "guest kernel and initramfs"

wine_version="$(dpkg-query -W -f='${Version}' wine32:i386 2>/dev/null || true)"
[ -n "$wine_version" ] || { echo "windows_guest.sh: wine32:i386 is not installed (scripts/setup.sh windows)" >&2; exit 2; }
template="$build/guest/wineprefix-${wine_version//[^A-Za-z0-9.+-]/_}"
# Earlier versions' prefixes are of no use any more.
for old in "$build"/guest/wineprefix-*; do
  if [ -e "$old" ] && [ "$old" != "$template" ]; then rm -rf "$old"; fi
done
suites_prefix="$build/wineprefix"
if [ "${MC14_FRESH_WINEPREFIX:-0}" = 1 ]; then rm -rf "$suites_prefix" "$suites_prefix.lock"; fi

# What the tests read from this machine besides the build: the sources (scripts, test data) and the Linux
# build whose host the server's answers are compared with; the guest shows them wherever they are.
host_folders=("$PWD")
linux_host="$(sed -n 's/^MC14_LINUX_HOST:[A-Z]*=//p' "$build/CMakeCache.txt" 2>/dev/null || true)"
if [ -n "$linux_host" ] && [ -x "$linux_host" ]; then host_folders+=("$(dirname "$(dirname "$linux_host")")"); fi

guest() { # <what> <job script>: one boot
  local rc=0
  QEMU_GUEST_TIMEOUT="${QEMU_GUEST_TIMEOUT:-2700}" scripts/qemu_guest.sh run "$build/guest/image" "$build" "$2" \
    "${host_folders[@]}" || rc=$?
  took "$1"
  return "$rc"
}
guest_env='export WINEDEBUG=-all WINEARCH=win32 WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d;winedbg.exe=d"
unset DISPLAY WAYLAND_DISPLAY
echo "guest: $(uname -r), $(nproc) processors, $(wine --version)"'

if [ ! -f "$template/.mc14-ready" ]; then
  rm -rf "$template"
  job="$build/guest/make-prefix.sh"
  {
    echo "$guest_env"
    printf 'export WINEPREFIX=%q\n' "$template"
    # wineboot returns before the prefix is written out: the wineserver's end says it is.
    echo 'wine wineboot -i > /dev/null 2>&1'
    echo 'wineserver -w'
    echo '[ -f "$WINEPREFIX/system.reg" ] || { echo "guest: wineboot made no prefix"; exit 3; }'
    echo 'touch "$WINEPREFIX/.mc14-ready"'
  } > "$job"
  guest "guest boot: a new 32-bit Wine prefix" "$job" || {
    echo "windows_guest.sh: no 32-bit Wine prefix could be made in the guest" >&2; exit 1; }
fi
flock -u 9
[ "$prepare_only" = 0 ] || exit 0
if [ ! -f "$suites_prefix/.mc14-ready" ]; then
  rm -rf "$suites_prefix" && cp -a "$template" "$suites_prefix"
fi
# The server's checks register it in a new prefix of their own (tests/com/run_wine_tests.sh takes this one).
new_prefix="$build/guest/new-prefix"
rm -rf "$new_prefix" && cp -a "$template" "$new_prefix"
took "the tests' prefixes copied"

# The tests, run in the guest from $build; the paths are the same there.
job="$build/guest/tests.sh"
{
  echo "$guest_env"
  printf 'suites_prefix=%q\nexport MC14_WINE_NEW_PREFIX=%q\n' "$suites_prefix" "$new_prefix"
  if [ $# -gt 0 ]; then printf 'ctest_args=(%s)\n' "$(printf '%q ' "$@")"; else echo 'ctest_args=()'; fi
  # One wineserver for all the suites, so that each does not start its own.
  echo 'WINEPREFIX="$suites_prefix" wineserver -p'
  echo 'rc=0'
  echo 'mkdir -p test-results'
  echo 'ctest --test-dir . -L guest --output-on-failure -j"$(nproc)" --output-junit "$PWD/test-results/guest.xml" "${ctest_args[@]}" || rc=$?'
  echo 'WINEPREFIX="$suites_prefix" wineserver -k 2>/dev/null'
  echo 'exit "$rc"'
} > "$job"
rc=0
guest "guest boot, the i686 tests and power-off" "$job" || rc=$?
rm -rf "$new_prefix"
echo "TIME i686 tests in the guest, in all: $(elapsed "$start") s"
if [ "$rc" != 0 ]; then
  echo "windows_guest.sh: the i686 tests in the guest failed (status $rc)" >&2
fi
exit "$rc"
