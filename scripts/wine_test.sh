#!/usr/bin/env bash
# Runs a Windows program of the build under Wine, headless, in the build's own prefix:
#   scripts/wine_test.sh <prefix> <x86_64|i686> <program> [arguments...]
# The prefix is made once (wineboot -i, under a lock, so that parallel tests wait for it), with a wineserver
# that stays a minute after the last program, so that consecutive runs skip its start.
#   scripts/wine_test.sh --can-run-32
# succeeds only where this machine can execute 32-bit code: a 32-bit Wine loader and a kernel that runs an
# i386 program (many kernels have that emulation switched off). MC14_ASSUME_NO_32BIT=1 makes it fail
# anyway, so that a machine that runs 32-bit code can take the path of one that does not (the emulated
# machine), as a CI machine may have to.
set -euo pipefail
# shellcheck source=wine_env.sh
. "$(dirname "$0")/wine_env.sh"

can_run_32() {
  [ "${MC14_ASSUME_NO_32BIT:-0}" != 1 ] || return 1
  command -v wine >/dev/null 2>&1 || return 1
  [ -x /usr/lib/wine/wine ] || [ -x /usr/lib/i386-linux-gnu/wine/wine ] || return 1
  local probe
  probe="$(mktemp)"
  # The smallest i386 program: exit(0) through int 0x80.
  python3 - "$probe" <<'EOF'
import struct, sys
code = bytes([0xb8, 1, 0, 0, 0, 0x31, 0xdb, 0xcd, 0x80])
base, size = 0x08048000, 52 + 32 + 9
elf = struct.pack('<16sHHIIIIIHHHHHH', b'\x7fELF\x01\x01\x01' + bytes(9), 2, 3, 1, base + 84, 52, 0, 0, 52, 32, 1, 0, 0, 0)
phdr = struct.pack('<8I', 1, 0, base, base, size, size, 5, 0x1000)
open(sys.argv[1], 'wb').write(elf + phdr + code)
EOF
  chmod +x "$probe"
  local rc=0
  "$probe" 2>/dev/null || rc=$?
  rm -f "$probe"
  return "$rc"
}

if [ "${1:-}" = "--can-run-32" ]; then
  can_run_32
  exit
fi

prefix="${1:?wine prefix}"
arch="${2:?architecture}"
shift 2
case "$arch" in
  x86_64) loader=/usr/lib/wine/wine64 ;;
  i686) loader="$(command -v wine)" ;;
  *) echo "wine_test.sh: unknown architecture $arch" >&2; exit 2 ;;
esac
[ -x "$loader" ] || { echo "wine_test.sh: no Wine loader for $arch ($loader)" >&2; exit 1; }
wineserver=/usr/lib/wine/wineserver
[ -x "$wineserver" ] || wineserver="$(command -v wineserver)"

export WINEPREFIX="$prefix" WINEDEBUG="${WINEDEBUG:--all}"
[ "$arch" = x86_64 ] && export WINEARCH=win64 || export WINEARCH=win32
unset DISPLAY WAYLAND_DISPLAY WINEDLLPATH
# Wine's own message boxes and its debugger would wait for a person that is not there.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:+$WINEDLLOVERRIDES;}winemenubuilder.exe=d;winedbg.exe=d"

mkdir -p "$(dirname "$prefix")"
(
  flock 9
  if [ ! -f "$prefix/.mc14-ready" ]; then
    rm -rf "$prefix"
    # Wine's processes outlive these commands: none may keep the lock open (9>&-).
    "$loader" wineboot -i >/dev/null 2>&1 9>&-
    "$wineserver" -w 9>&-
    touch "$prefix/.mc14-ready"
    # Started here only: asked again while it runs, wineserver would wait for the running one to end.
    "$wineserver" -p60 >/dev/null 2>&1 9>&- || true
  fi
) 9>"$prefix.lock"

# The program's output goes through files that this script streams: the first program of a wineserver
# starts Wine's own services (services.exe, winedevice.exe, explorer.exe), which inherit its standard
# output and error and live as long as the wineserver, so that a caller reading a pipe (ctest) would wait
# for them: a minute, or for ever where the wineserver is kept (the emulated machine's run).
out="$(mktemp)" err="$(mktemp)"
trap 'rm -f "$out" "$err"' EXIT
rc=0
"$loader" "$@" > "$out" 2> "$err" 9>&- &
program=$!
# Each follower ends once the program has ended and it has written what the program wrote.
tail -s 0.1 -n +1 -f --pid="$program" "$out" &
follow_out=$!
tail -s 0.1 -n +1 -f --pid="$program" "$err" >&2 &
follow_err=$!
wait "$program" || rc=$?
wait "$follow_out" "$follow_err" || true
exit "$rc"
