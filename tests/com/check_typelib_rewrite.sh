#!/bin/sh
# The type library linked into a server that another architecture's writer wrote (the x86_64 writer writes
# the i686 one where 32-bit code cannot run) must be exactly what the server's own writer writes: the
# server's own build runs its writer again and compares, byte for byte.
#   check_typelib_rewrite.sh WORK_DIR SYSKIND BUILT_TLB SERVER_DLL RUNNER... WRITER
# RUNNER... WRITER is the command that runs the server architecture's typelib_writer.exe.
set -u
work=$1 syskind=$2 built=$3 dll=$4
shift 4
mkdir -p "$work" && cd "$work" || exit 2
rm -f rewritten.tlb
"$@" rewritten.tlb "$syskind" || { echo "FAIL: the writer exited with $?"; exit 1; }
[ -s rewritten.tlb ] || { echo "FAIL: the writer wrote nothing"; exit 1; }
if ! cmp rewritten.tlb "$built"; then
  echo "FAIL: $built differs from what the server's own writer writes ($work/rewritten.tlb)"
  exit 1
fi
# And that library is the one inside the server.
python3 - "$built" "$dll" <<'PY' || exit 1
import sys
tlb, dll = (open(p, 'rb').read() for p in sys.argv[1:3])
if tlb not in dll:
    sys.exit(f"FAIL: {sys.argv[2]} does not hold the library {sys.argv[1]}")
PY
echo "type library: $(wc -c < rewritten.tlb) bytes, the same from both writers and in the server"
