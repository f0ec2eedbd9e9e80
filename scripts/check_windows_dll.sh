#!/usr/bin/env bash
# Checks a Windows DLL without running it, from its headers (objdump -p):
#   scripts/check_windows_dll.sh <objdump> <x86_64|i686> <dll> <export>...
# - the PE machine type is the architecture's;
# - it exports exactly the names given, undecorated (no _name@n of stdcall, no C++ mangling);
# - it imports only DLLs that come with Windows, so that copying its folder is the whole installation.
set -euo pipefail
objdump="$1" arch="$2" dll="$3"
shift 3
fail() { echo "check_windows_dll: $(basename "$dll"): $*" >&2; exit 1; }
[ -f "$dll" ] || fail "missing"
headers="$("$objdump" -p "$dll")"

# objdump names the PE machine type in its file format and architecture.
case "$arch" in
  x86_64) format="pei-x86-64" machine="i386:x86-64" ;;
  i686) format="pei-i386" machine="i386" ;;
  *) fail "unknown architecture $arch" ;;
esac
grep -q "file format $format\$" <<<"$headers" || fail "not a $format file"
"$objdump" -f "$dll" | grep -q "^architecture: $machine," || fail "machine type is not $machine"

# The export table: "[ordinal] name" lines after "[Ordinal/Name Pointer] Table".
exports="$(awk '/\[Ordinal\/Name Pointer\] Table/ {t=1; next} t && /^[[:space:]]*\[/ {print $NF; next} t && NF==0 {t=0}' \
  <<<"$headers" | sort)"
expected="$(printf '%s\n' "$@" | sort)"
if [ "$exports" != "$expected" ]; then
  echo "exports:"; sed 's/^/  /' <<<"$exports"
  echo "expected:"; sed 's/^/  /' <<<"$expected"
  fail "exports differ"
fi

# Imported DLLs: the system's own only (no libstdc++, libgcc, libwinpthread or dependency DLLs).
allowed='^(kernel32|user32|advapi32|gdi32|ole32|oleaut32|shell32|shlwapi|msvcrt|ucrtbase|ws2_32|bcrypt|rpcrt4|version|api-ms-win-.*)\.dll$'
imports="$(awk '/DLL Name:/ {print tolower($3)}' <<<"$headers" | sort -u)"
[ -n "$imports" ] || fail "imports nothing, which no Windows DLL does"
while read -r name; do
  [[ "$name" =~ $allowed ]] || fail "imports $name, which Windows does not provide"
done <<<"$imports"
echo "$(basename "$dll") ($arch): ${#@} exports undecorated, imports $(tr '\n' ' ' <<<"$imports")"
