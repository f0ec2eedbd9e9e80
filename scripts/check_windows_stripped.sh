#!/usr/bin/env bash
# Checks that a Windows DLL ships stripped: no debug section, a debug link to its debug file beside it
# (which holds the debug information), and its version resource kept.
#   scripts/check_windows_stripped.sh <objdump> <dll>
set -euo pipefail
objdump="$1" dll="$2"
fail() { echo "check_windows_stripped: $(basename "$dll"): $*" >&2; exit 1; }
[ -f "$dll" ] || fail "missing"
sections="$("$objdump" -h "$dll" | awk '$1 ~ /^[0-9]+$/ {print $2}')"
if grep -q '^\.debug' <<<"$sections"; then
  fail "carries debug sections: $(grep '^\.debug' <<<"$sections" | tr '\n' ' ')"
fi
grep -qx '\.gnu_debuglink' <<<"$sections" || fail "no debug link"
grep -qx '\.rsrc' <<<"$sections" || fail "no resource section"
# The link names the debug file by its name alone, found beside the DLL.
tmp="$(mktemp)"
trap 'rm -f "$tmp"' EXIT
"${objdump%objdump}objcopy" --dump-section .gnu_debuglink="$tmp" "$dll" "$tmp.out" && rm -f "$tmp.out"
link="$(tr '\0' '\n' < "$tmp" | head -n 1)"
debug="$(dirname "$dll")/$(basename "$dll").debug"
[ -f "$debug" ] || fail "no debug file $(basename "$debug")"
[ "$link" = "$(basename "$debug")" ] || fail "the debug link names '$link', not $(basename "$debug")"
"$objdump" -h "$debug" | grep -q ' \.debug_info ' || fail "$(basename "$debug") holds no debug information"
# The version resource, whose key names are UTF-16 text.
strings -a -e l "$dll" | grep -qx 'FileVersion' || fail "no version resource"
echo "$(basename "$dll"): stripped ($(stat -c %s "$dll") bytes), debug link to $(basename "$debug")"
