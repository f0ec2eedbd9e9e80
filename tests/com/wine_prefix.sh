# Sourced by the Wine runners (POSIX shell; set WINEPREFIX's parent as "work" before): the Wine
# programs, a quiet environment, the failure counter, a new prefix and registry exports that say when
# they fail.
WINE=${WINE:-$(command -v wine64 || echo /usr/lib/wine/wine64)}
WINESERVER=${WINESERVER:-$(command -v wineserver || echo /usr/lib/wine/wineserver)}
export WINEPREFIX="$work/prefix" WINEDEBUG=${WINEDEBUG:--all} WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WINEDLLPATH
fail=0
say() { printf '%s\n' "$*"; }
bad() { say "FAIL: $*"; fail=1; }

# wineboot returns before the prefix is written and its helpers have ended; waiting for the wineserver
# to end lets the first steps see a settled registry. Then one server across the steps (regsvr32 would
# restart it otherwise).
new_prefix() {
  "$WINE" wineboot -i >/dev/null 2>&1
  "$WINESERVER" -w 2>/dev/null
  [ -f "$WINEPREFIX/system.reg" ] || { say "FAIL: wineboot made no prefix in $WINEPREFIX"; exit 2; }
  "$WINESERVER" -p 60 2>/dev/null
}

# A start of a Wine program on a loaded machine has been seen to do nothing (reg add and reg export in
# a row, with no message); the registry steps that the comparisons rest on are tried again.
#   again <command...>: up to three times, its error output kept in $work/again.err
again() {
  for attempt in 1 2 3; do
    "$@" >/dev/null 2>"$work/again.err" && return 0
    sleep "$attempt"
  done
  return 1
}

# reg_export <key> <name>: the key's export as C:\<name>.reg; a key that cannot be exported fails the
# run rather than comparing an empty file.
reg_export() {
  rm -f "$WINEPREFIX/drive_c/$2.reg"
  again "$WINE" reg export "$1" "C:\\$2.reg" /y && [ -s "$WINEPREFIX/drive_c/$2.reg" ] && return 0
  bad "reg export $1 failed: $(head -c 300 "$work/again.err")"
  return 1
}
