#!/usr/bin/env bash
# Reads an installer package's tables without Windows (msiinfo) and checks what deployment relies on:
# the architecture, per-machine, the product version and upgrade code, the four files in the program
# files folder of the architecture, the registry table exactly as generated from the type description
# (no self-registration, no custom action), and the major upgrade.
#   check_msi_tables.sh MSIINFO PACKAGE x64|x86 REGISTRY_WXI SHARED_REGISTRY_WXI VERSION UPGRADE_CODE SHARED_COMPONENT
set -euo pipefail
msiinfo=$1 msi=$2 platform=$3 wxi=$4 shared_wxi=$5 version=$6 upgrade=$7 shared_component=$8
failures=0
bad() { echo "FAIL: $*"; failures=$((failures + 1)); }
table() { "$msiinfo" export "$msi" "$1" | tr -d '\r' | tail -n +4; }   # the rows, without the three header lines
property() { table Property | awk -F'\t' -v p="$1" '$1 == p {print $2}'; }
upper() { tr '[:lower:]' '[:upper:]'; }

case "$platform" in
  x64) template='x64;' folder=ProgramFiles64Folder bits=256 typelib=win64 ;;
  x86) template='Intel;' folder=ProgramFilesFolder bits=0 typelib=win32 ;;
  *) echo "unknown platform $platform" >&2; exit 2 ;;
esac
"$msiinfo" suminfo "$msi" | grep -q "^Template: $template" || bad "the package's platform is not $platform"
[ "$(property ALLUSERS)" = 1 ] || bad "not a per-machine package"
[ "$(property ProductVersion)" = "$version" ] || bad "product version $(property ProductVersion), not $version"
[ "$(property UpgradeCode | upper)" = "{$(upper <<<"$upgrade")}" ] || bad "upgrade code $(property UpgradeCode)"

# The files, all in <program files>\MorielCommuns14.
table Directory | grep -qP "^INSTALLFOLDER\t$folder\tMorielCommuns14\$" || bad "the folder is not $folder\\MorielCommuns14"
files=$(table File | cut -f3 | sort | tr '\n' ' ')
for f in MorielCommuns14.dll ssce4232.dll fr_FR.aff fr_FR.dic; do
  grep -qw "$f" <<<"$files" || bad "$f is not packaged ($files)"
done
while IFS=$'\t' read -r name code dir attributes _; do
  if [ "$name" = SharedRegistration ]; then
    # The same component in both architectures' packages, counted by the installer.
    [ "$code" = "{$shared_component}" ] || bad "the shared registration's component code is $code"
  else
    [ "$dir" = INSTALLFOLDER ] || bad "component $name outside the program folder"
  fi
  [ $((attributes & 256)) -eq "$bits" ] || bad "component $name has attributes $attributes for $platform"
done < <(table Component)

# The registry table is the generated one, row for row, under HKLM\Software\Classes (Root 2).
# The shared keys are the SharedRegistration component's, the others the server's.
rows=$(table Registry | awk -F'\t' '{print $2 "\t" $3 "\t" $4 "\t" $5 "\t" $6}' | sort)
expected=$(python3 - "$wxi" "$shared_wxi" <<'PY'
import sys, xml.etree.ElementTree as ET
for path, component in ((sys.argv[1], "Server"), (sys.argv[2], "SharedRegistration")):
    for v in ET.parse(path).getroot():
        print("2\t%s\t%s\t%s\t%s" % (v.get("Key"), v.get("Name") or "", v.get("Value"), component))
PY
)
expected=$(sort <<<"$expected")
[ "$rows" = "$expected" ] || { bad "the registry table differs from the generated one"; diff <(echo "$expected") <(echo "$rows") | head; }
count() { cut -f1-4 <<<"$rows" | grep -cP "$1" || true; }
classes=43
[ "$(count '^2\tSoftware\\Classes\\CLSID\\\{[-0-9A-F]{36}\}\\InprocServer32\t\t\[#MorielCommuns14\.dll\]$')" -eq $classes ] ||
  bad "not every class's server is the installed file"
[ "$(count '^2\tSoftware\\Classes\\MorielCommuns14\.[A-Za-z0-9_]+\\CurVer\t\tMorielCommuns14\.[A-Za-z0-9_]+\.1$')" -eq $classes ] ||
  bad "not every version-independent identifier names its versioned one"
[ "$(count '^2\tSoftware\\Classes\\MorielCommuns14\.[A-Za-z0-9_]+\.1\\CLSID\t\t\{')" -eq $classes ] ||
  bad "not every versioned identifier names its class"
[ "$(count '^2\tSoftware\\Classes\\Interface\\\{[-0-9A-F]{36}\}\\ProxyStubClsid32\t\t\{00020424-0000-0000-C000-000000000046\}$')" -eq $classes ] ||
  bad "not every interface is marshalled through the type library"
[ "$(count "^2\tSoftware\\\\Classes\\\\TypeLib\\\\\{[-0-9A-F]{36}\}\\\\1\.0\\\\0\\\\$typelib\t\t\[#MorielCommuns14\.dll\]\$")" -eq 1 ] ||
  bad "the type library is not registered for $typelib at the installed file"

# Nothing of the server runs at install time.
if "$msiinfo" tables "$msi" | grep -qx SelfReg && [ -n "$(table SelfReg)" ]; then bad "self-registration"; fi
[ -z "$(table CustomAction)" ] || bad "custom actions: $(table CustomAction)"
# A major upgrade: older versions of this upgrade code are found and removed, newer ones refuse this one.
table Upgrade | grep -qiP "^\{$upgrade\}\t\t$version\t" || bad "older versions are not upgraded"
table InstallExecuteSequence | grep -q '^RemoveExistingProducts' || bad "older versions are not removed"
table LaunchCondition | grep -q 'NOT WIX_DOWNGRADE_DETECTED' || bad "a newer version is not protected from this one"

[ "$failures" -eq 0 ] || exit 1
echo "$(basename "$msi"): $platform, per machine, version $version, $(wc -l <<<"$rows") registry rows as generated"
