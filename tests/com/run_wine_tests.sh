#!/bin/sh
# Registers the Windows server in a fresh Wine prefix and drives it the way its clients do: the
# VBScript late-binding checks, the early-bound C++ client, then unregistration, which must leave the
# classes root as it found it.
#   run_wine_tests.sh BIN_DIR MC14 WORK_DIR
# BIN_DIR holds MorielCommuns14.dll, com_client.exe, ssce4232.dll and the French dictionary beside them,
# copied as one folder the way the server is installed;
# MC14 is the Linux host, whose answers the checks compare the server's with.
set -u
bin=$1 mc14=$2 work=$3
here=$(cd "$(dirname "$0")" && pwd)
. "$here/wine_prefix.sh"

rm -rf "$WINEPREFIX" && mkdir -p "$work" || exit 2
# Each step says how long it took (under emulation they take minutes).
step=$(date +%s)
took() { say "TIME $1: $(($(date +%s) - step)) s"; step=$(date +%s); }
python3 "$here/gen_member_checks.py" "$mc14" "$work/members.vbs" "$work/expected.txt" || exit 2
# MC14_WINE_NEW_PREFIX: a new, unused prefix made beforehand, taken instead of making one (that takes
# minutes under emulation).
if [ -n "${MC14_WINE_NEW_PREFIX:-}" ] && [ -f "$MC14_WINE_NEW_PREFIX/system.reg" ]; then
  mv "$MC14_WINE_NEW_PREFIX" "$WINEPREFIX" || exit 2
  "$WINESERVER" -p 60 2>/dev/null
else
  new_prefix
fi
# Installed in a folder named as users' are (a space, an accent): registration and loading must take it.
folder='Dév mc14 x'
dest="$WINEPREFIX/drive_c/$folder"
mkdir -p "$dest"
cp "$bin"/*.dll "$dest/" 2>/dev/null
[ -f "$bin/com_client.exe" ] && cp "$bin/com_client.exe" "$here/../data/frame/member_names.tsv" "$dest/"
[ -f "$bin/coercion_client.exe" ] && cp "$bin/coercion_client.exe" "$here/../data/frame/coercion.tsv" "$dest/"
cp "$bin"/*.aff "$bin"/*.dic "$bin"/*.mc14sug "$dest/" 2>/dev/null
took "the member checks and the prefix"
# Registration first on its own: registering twice is harmless, and unregistering leaves the classes
# root exactly as it was (the scripts' host registers its own libraries later, so this comes first).
reg_export HKCR hkcr-before
"$WINE" regsvr32 /s "C:\\$folder\\MorielCommuns14.dll" >/dev/null 2>&1 || bad "regsvr32 failed"
"$WINE" regsvr32 /s "C:\\$folder\\MorielCommuns14.dll" >/dev/null 2>&1 || bad "registering twice failed"
"$WINE" reg query 'HKCR\MorielCommuns14.MORIEL\CLSID' >/dev/null 2>&1 || bad "no programmatic identifier registered"
"$WINE" regsvr32 /u /s "C:\\$folder\\MorielCommuns14.dll" >/dev/null 2>&1 || bad "regsvr32 /u failed"
reg_export HKCR hkcr-after
if ! cmp -s "$WINEPREFIX/drive_c/hkcr-before.reg" "$WINEPREFIX/drive_c/hkcr-after.reg"; then
  bad "unregistration left the classes root changed:"
  iconv -f UTF-16LE -t UTF-8 "$WINEPREFIX/drive_c/hkcr-before.reg" > "$work/hkcr-before.txt"
  iconv -f UTF-16LE -t UTF-8 "$WINEPREFIX/drive_c/hkcr-after.reg" > "$work/hkcr-after.txt"
  diff "$work/hkcr-before.txt" "$work/hkcr-after.txt" | head -20
fi
# For the current user alone (regsvr32 /n /i:user, no administrator): the user's classes only, the
# machine's untouched, and /u gives the user's classes back as they were.
. "$here/user_registration.sh"
check_user_registration "C:\\$folder\\MorielCommuns14.dll" hkcr-after.reg
"$WINE" regsvr32 /s "C:\\$folder\\MorielCommuns14.dll" >/dev/null 2>&1 || bad "regsvr32 failed"
took "registration and unregistration, for the machine and for the user"

cp "$work/expected.txt" "$dest/"
cat "$here/late_binding.vbs" "$work/members.vbs" > "$dest/late_binding.vbs"
"$WINE" cscript //nologo "C:\\$folder\\late_binding.vbs" > "$work/late_binding.out" 2>&1
rc=$?
cat "$work/late_binding.out"
grep -q '^END OF LATE BINDING TESTS' "$work/late_binding.out" || bad "the VBScript checks stopped before their end"
[ "$rc" -eq 10 ] || bad "the VBScript checks exited with $rc (10 means no failure)"
# Their suggestions came from the index installed beside the dictionary: nothing was indexed again, and
# nothing written into the user's cache.
cached=$(find "$WINEPREFIX/drive_c/users" -ipath '*appdata*' -iname morielcommuns14 2>/dev/null)
[ -z "$cached" ] || bad "the dictionary was indexed again, into $cached"
took "the VBScript checks"

if [ -f "$dest/com_client.exe" ]; then
  "$WINE" "C:\\$folder\\com_client.exe" "C:\\$folder\\expected.txt" "C:\\$folder\\member_names.tsv" \
    > "$work/com_client.out" 2>&1
  rc=$?
  cat "$work/com_client.out"
  grep -q '^END OF EARLY BINDING TESTS' "$work/com_client.out" || bad "the C++ client stopped before its end"
  [ "$rc" -eq 0 ] || bad "the C++ client exited with $rc"
  took "the early-bound client"
fi

# Every value of the platform's coercion table through the members, in both locales named in Invoke,
# and into a Variant member that gives each back as it was given; once for a French user and once for an
# English one, whose locale the client's LOCALE_USER_DEFAULT then stands for.
if [ -f "$dest/coercion_client.exe" ]; then
  # LC_ALL names Wine's user locale; glibc must know it too, or Wine falls back to ASCII file names and
  # loses the install folder's accent: the two locales are made here, for this run only.
  locales="$work/locales"
  mkdir -p "$locales"
  for user in fr_FR:040C en_US:0409; do
    localedef -i "${user%%:*}" -f UTF-8 "$locales/${user%%:*}.UTF-8" > /dev/null 2>&1 ||
      [ -f "$locales/${user%%:*}.UTF-8/LC_CTYPE" ] || bad "the ${user%%:*}.UTF-8 locale cannot be made (localedef)"
    out="$work/coercion_client.${user%%:*}.out"
    LOCPATH="$locales" LC_ALL="${user%%:*}.UTF-8" "$WINE" "C:\\$folder\\coercion_client.exe" "C:\\$folder\\coercion.tsv" > "$out" 2>&1
    rc=$?
    grep -v '^DIFF' "$out"
    grep '^DIFF' "$out" | head -40
    grep -q '^END OF COERCION CHECKS' "$out" || bad "the coercion client stopped before its end (${user%%:*})"
    grep -q "^user locale ${user##*:}" "$out" || bad "the coercion client did not run as a ${user%%:*} user"
    [ "$rc" -eq 0 ] || bad "the server's coercion differs from the platform's (coercion client exited with $rc, ${user%%:*})"
    took "the coercion client, ${user%%:*}"
  done
fi

"$WINESERVER" -k 2>/dev/null
[ "$fail" -eq 0 ] && say "wine tests passed"
exit "$fail"
