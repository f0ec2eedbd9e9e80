#!/bin/sh
# The IDL that `mc14 typelib --idl` writes must compile with widl into a header, a type library and the
# identifiers, as C and C++ clients build them. widl takes ASCII identifiers only, so the accented
# member name is spelt without its accent for it, as a client's header may spell it.
#   check_idl_widl.sh MC14 WIDL WORK_DIR
set -eu
mc14=$(realpath "$1") widl=$2 work=$3
mkdir -p "$work"
"$mc14" typelib --idl > "$work/full.idl"
python3 -c 'import sys, unicodedata
text = open(sys.argv[1], encoding="utf-8").read()
sys.stdout.write(unicodedata.normalize("NFKD", text).encode("ascii", "ignore").decode())' "$work/full.idl" > "$work/ascii.idl"
cd "$work"
"$widl" --win64 -I/usr/include/wine/wine/windows -L/usr/lib/x86_64-linux-gnu/wine/x86_64-windows \
  -h -H MorielCommuns14_h.h -t -T MorielCommuns14.tlb -u -U MorielCommuns14_i.c ascii.idl
# Named types, not anonymous ones: every enumeration and record is declared under its own name.
for t in $("$mc14" typelib --json | python3 -c 'import json, sys
lib = json.load(sys.stdin)
print(" ".join([e["name"] for e in lib["enums"]] + [r["name"] for r in lib["records"]]))'); do
  grep -q "^typedef .* $t;\$\|^} $t;\$" MorielCommuns14_h.h || { echo "widl header lacks the type $t"; exit 1; }
done
grep -q "interface _clsETarifOrder" MorielCommuns14_h.h || { echo "widl header lacks the interfaces"; exit 1; }
echo "widl accepts the IDL"
