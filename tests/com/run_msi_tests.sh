#!/bin/sh
# The installer package under Wine, in a fresh prefix, as an administrator deploys it: install, install
# the same package again, drive the installed server from VBScript, refuse an older package over a newer
# one, upgrade to a higher version, remove; then the classes root and the program files folder must be as
# they were before the first install.
#   run_msi_tests.sh PACKAGE NEXT_PACKAGE INSTALLED_VBS WORK_DIR win32|win64
# NEXT_PACKAGE is the same server at a higher version (a major upgrade of PACKAGE); the last argument is
# the platform its type library is registered for.
set -u
msi=$1 next=$2 vbs=$3 work=$4 platform=$5
here=$(cd "$(dirname "$0")" && pwd)
. "$here/wine_prefix.sh"
start=$(date +%s)

rm -rf "$WINEPREFIX" && mkdir -p "$work" || exit 2
new_prefix
c="$WINEPREFIX/drive_c"
mkdir -p "$c/packages"
cp "$msi" "$c/packages/this.msi" && cp "$next" "$c/packages/next.msi" && cp "$vbs" "$c/packages/installed.vbs" || exit 2
# The program files folder of the package's architecture, as its processes see it: a 32-bit package on a
# 64-bit system installs into "Program Files (x86)".
folder=$("$WINE" cmd /c echo %ProgramFiles% 2>/dev/null | tr -d '\r')
case "$folder" in
  'C:\Program Files'*) folder=${folder#C:\\} ;;
  *) bad "the package's architecture has no program files folder (%ProgramFiles% is \"$folder\")"; exit 1 ;;
esac
program="$c/$folder/MorielCommuns14"
uninstall='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
product_code() { msiinfo export "$1" Property | tr -d '\r' | awk -F'\t' '$1 == "ProductCode" {print $2}'; }
this_code=$(product_code "$msi") next_code=$(product_code "$next")
[ -n "$this_code" ] && [ -n "$next_code" ] && [ "$this_code" != "$next_code" ] ||
  { bad "the two packages need product codes of their own ($this_code, $next_code)"; exit 1; }

# The state that removal must give back: the classes root and the program files folder. The classes
# root's Installer keys are the installer service's own records of what is installed; they are checked
# on their own (installed, then gone), as Windows keeps that folder whether anything is installed or not.
snapshot() { # <name>
  reg_export HKCR "$1"
  iconv -f UTF-16LE -t UTF-8 "$c/$1.reg" | tr -d '\r' |
    awk '/^\[/ {skip = index($0, "[HKEY_CLASSES_ROOT\\Installer") == 1} !skip' > "$work/$1-classes.txt"
  (cd "$c" && find "$folder" | sort) > "$work/$1-files.txt"
}
same() { # <snapshot> <snapshot> <what went wrong>
  for part in classes files; do
    if ! cmp -s "$work/$1-$part.txt" "$work/$2-$part.txt"; then
      bad "$3 ($part):"
      diff "$work/$1-$part.txt" "$work/$2-$part.txt" | head -20
    fi
  done
}
# The scripts' host registers its own type library on its first run: that happens before the first look.
printf 'WScript.Quit 0\n' > "$c/packages/warm.vbs"
"$WINE" cscript //nologo 'C:\packages\warm.vbs' >/dev/null 2>&1
msiexec() { # <what> <expected exit code> <msiexec arguments...>
  what=$1 want=$2
  shift 2
  "$WINE" msiexec "$@" >/dev/null 2>&1
  rc=$?
  [ "$rc" -eq "$want" ] || bad "$what: msiexec exited with $rc, wanted $want"
}
installed() { "$WINE" reg query "$uninstall\\$1" >/dev/null 2>&1; }
run_vbs() { # <label>
  "$WINE" cscript //nologo 'C:\packages\installed.vbs' "C:\\$folder\\MorielCommuns14\\" "$platform" > "$work/$1.out" 2>&1
  rc=$?
  sed "s/^/$1: /" "$work/$1.out"
  grep -q '^END OF INSTALLED SERVER TESTS' "$work/$1.out" || bad "$1: the VBScript checks stopped before their end"
  [ "$rc" -eq 10 ] || bad "$1: the VBScript checks exited with $rc (10 means no failure)"
  # The suggestions came from the installed index: no program built one into the user's cache.
  cached=$(find "$WINEPREFIX/drive_c/users" -ipath '*appdata*' -iname morielcommuns14 2>/dev/null)
  [ -z "$cached" ] || bad "$1: the dictionary was indexed again, into $cached"
}

snapshot before
msiexec "install" 0 /i 'C:\packages\this.msi' /qn
for f in MorielCommuns14.dll ssce4232.dll fr_FR.aff fr_FR.dic fr_FR.mc14sug; do
  [ -f "$program/$f" ] || bad "install: $f is not in the program folder"
done
installed "$this_code" || bad "install: the product is not registered as installed"
snapshot installed
msiexec "the same package again" 0 /i 'C:\packages\this.msi' /qn
snapshot again
same installed again "installing the same package again changed something"
run_vbs installed

msiexec "upgrade" 0 /i 'C:\packages\next.msi' /qn
installed "$next_code" || bad "upgrade: the newer product is not registered as installed"
installed "$this_code" && bad "upgrade: the older product is still installed beside the newer one"
snapshot upgraded
same installed upgraded "upgrade: not the same entries and files as the older version's (the same server)"
run_vbs upgraded
# 1638: another version of the product is installed; the launch condition refuses a downgrade (1603).
"$WINE" msiexec /i 'C:\packages\this.msi' /qn >/dev/null 2>&1
rc=$?
[ "$rc" -ne 0 ] || bad "an older package installed over a newer one"
installed "$next_code" && ! installed "$this_code" || bad "the refused older package changed what is installed"

msiexec "removal" 0 /x 'C:\packages\next.msi' /qn
installed "$next_code" && bad "removal: the product is still registered as installed"
snapshot removed
same before removed "removal did not give back the state before the install"
# Nor does the installer service keep any record of the product.
"$WINE" reg query 'HKCR\Installer' /s 2>/dev/null | tr -d '\r' | grep -q 'REG_' &&
  bad "removal left the installer's records: $("$WINE" reg query 'HKCR\Installer' /s 2>/dev/null | grep REG_ | head -5)"

"$WINESERVER" -k 2>/dev/null
say "msi tests: $(( $(date +%s) - start )) s under Wine"
[ "$fail" -eq 0 ] && say "msi tests passed"
exit "$fail"
