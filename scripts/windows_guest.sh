#!/usr/bin/env bash
# Runs the tests of an i686 Windows build that this machine cannot execute (label guest: the suites, the
# type library rewrite, the server's registration and clients) under 32-bit Wine in the emulated machine
# of scripts/qemu_guest.sh, in one boot, and prints how long each step took.
#   scripts/windows_guest.sh BUILD_DIR [ctest arguments...]
# e.g. scripts/windows_guest.sh build-win32 -R com_wine   (one test).
# Kept in BUILD_DIR/guest/: the guest's kernel and initramfs (image/) and a new 32-bit Wine prefix, made
# in the guest once per Wine version (wineprefix-<version>/), from which the tests' prefixes are copied.
# Env: MC14_FRESH_WINEPREFIX=1 makes the suites' prefix again from it; QEMU_GUEST_TIMEOUT (seconds,
# default 2700) stops a guest that hangs.
set -euo pipefail
cd "$(dirname "$0")/.."
build="$(cd "${1:?build folder}" && pwd)"
shift
[ -f "$build/CTestTestfile.cmake" ] || { echo "windows_guest.sh: $build is not a build folder" >&2; exit 2; }

elapsed() { echo "$(( $(date +%s) - $1 ))"; }
start=$(date +%s)
step=$start
took() { echo "TIME $1: $(elapsed "$step") s"; step=$(date +%s); }

scripts/qemu_guest.sh image "$build/guest/image" 2> >(grep -v 'Download is performed unsandboxed' >&2)
took "guest kernel and initramfs"

wine_version="$(dpkg-query -W -f='${Version}' wine32:i386 2>/dev/null || true)"
[ -n "$wine_version" ] || { echo "windows_guest.sh: wine32:i386 is not installed (scripts/setup.sh windows)" >&2; exit 2; }
template="$build/guest/wineprefix-${wine_version//[^A-Za-z0-9.+-]/_}"
# Earlier versions' prefixes are of no use any more.
for old in "$build"/guest/wineprefix-*; do
  [ -e "$old" ] && [ "$old" != "$template" ] && rm -rf "$old"
done
suites_prefix="$build/wineprefix"
if [ "${MC14_FRESH_WINEPREFIX:-0}" = 1 ]; then rm -rf "$suites_prefix" "$suites_prefix.lock"; fi

# The job, run in the guest from $build; the paths are the same there.
job="$build/guest/job.sh"
{
  printf 'template=%q suites_prefix=%q source=%q\n' "$template" "$suites_prefix" "$PWD"
  printf 'ctest_args=(%s)\n' "$(printf '%q ' "$@")"
  cat <<'EOF'
set -u
export WINEDEBUG=-all WINEARCH=win32 WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d;winedbg.exe=d"
unset DISPLAY WAYLAND_DISPLAY
step=$(date +%s)
took() { echo "TIME guest: $1: $(( $(date +%s) - step )) s"; step=$(date +%s); }
echo "guest: $(uname -r), $(nproc) processors, $(wine --version)"
if [ ! -f "$template/.mc14-ready" ]; then
  rm -rf "$template"
  # wineboot returns before the prefix is written out: the wineserver's end says it is.
  WINEPREFIX="$template" wine wineboot -i > /dev/null 2>&1
  WINEPREFIX="$template" wineserver -w
  [ -f "$template/system.reg" ] || { echo "guest: wineboot made no prefix"; exit 3; }
  touch "$template/.mc14-ready"
  took "new 32-bit Wine prefix"
fi
if [ ! -f "$suites_prefix/.mc14-ready" ]; then
  rm -rf "$suites_prefix" && cp -a "$template" "$suites_prefix"
  took "the suites' prefix copied"
fi
# One wineserver for all the suites, so that each does not start its own.
WINEPREFIX="$suites_prefix" wineserver -p
export MC14_WINE_PREFIX_TEMPLATE="$template"
rc=0
ctest --test-dir . -L guest --output-on-failure -j"$(nproc)" "${ctest_args[@]}" || rc=$?
WINEPREFIX="$suites_prefix" wineserver -k 2>/dev/null
took "tests"
exit "$rc"
EOF
} > "$job"

rc=0
QEMU_GUEST_TIMEOUT="${QEMU_GUEST_TIMEOUT:-2700}" scripts/qemu_guest.sh run "$build/guest/image" "$build" "$job" || rc=$?
took "guest boot, tests and power-off"
echo "TIME i686 tests in the guest, in all: $(elapsed "$start") s"
if [ "$rc" != 0 ]; then
  echo "windows_guest.sh: the i686 tests in the guest failed (status $rc)" >&2
fi
exit "$rc"
