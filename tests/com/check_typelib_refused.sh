#!/bin/sh
# A library that is not the one described never reaches the server: given a description in which one
# interface's vtable is another size (as a writer whose prefix lacks the 32-bit registrations wrote it),
# the writer fails, names that interface, and leaves no library behind.
#   check_typelib_refused.sh WORK_DIR SYSKIND DESCRIPTION RUNNER... WRITER
set -u
work=$1 syskind=$2 description=$3
shift 3
mkdir -p "$work" && cd "$work" || exit 2
rm -f refused.tlb
# The first interface's vtable size, 28 bytes more.
awk '!done && /^interface / && match($0, /cbSizeVft=[0-9]+/) {
       n = substr($0, RSTART + 10, RLENGTH - 10); sub(/cbSizeVft=[0-9]+/, "cbSizeVft=" (n + 28)); done = 1; name = $2 }
     { print } END { if (!done) exit 1; print name > "interface.txt" }' "$description" > altered.txt ||
  { echo "FAIL: no interface in $description"; exit 1; }
interface=$(cat interface.txt)
rc=0
"$@" refused.tlb "$syskind" altered.txt > out.txt 2>&1 || rc=$?
cat out.txt
[ "$rc" != 0 ] || { echo "FAIL: the writer accepted a library that is not the one described"; exit 1; }
grep -q "in interface $interface " out.txt || { echo "FAIL: the writer's message does not name $interface"; exit 1; }
[ ! -e refused.tlb ] || { echo "FAIL: the refused library was left behind"; exit 1; }
echo "the writer refused the library, naming $interface"
