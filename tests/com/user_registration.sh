# Sourced by run_wine_tests.sh, after wine_prefix.sh (WINE, WINEPREFIX, work, bad, reg_export): registration for
# the current user through the server's DllInstall, checked against exports of the user's and the
# machine's classes. (Wine does not merge the user's classes into the classes root the way Windows does,
# so a client there cannot create the classes from them: the keys are checked, not the activation.)
#   check_user_registration <the server's Windows path> <C:\ file: an export of HKCR taken just before>
check_user_registration() {
  server=$1 machine_before=$2
  classes_export() { # <key> <name>: the key's export as UTF-8 text in $work/<name>.txt
    reg_export "$1" "$2"
    iconv -f UTF-16LE -t UTF-8 "$WINEPREFIX/drive_c/$2.reg" 2>/dev/null | tr -d '\r' > "$work/$2.txt"
  }
  # Windows always has the user's classes key; a new Wine prefix may not yet.
  again "$WINE" reg add 'HKCU\Software\Classes' /f || bad "could not make the user's classes key"
  classes_export 'HKCU\Software\Classes' user-before
  "$WINE" regsvr32 /s /n /i:user "$server" >/dev/null 2>&1 || bad "regsvr32 /n /i:user failed"
  "$WINE" regsvr32 /s /n /i:user "$server" >/dev/null 2>&1 || bad "registering for the user twice failed"
  classes_export 'HKCU\Software\Classes' user-registered
  # Both identifiers, the class's server and the type library at the file registered.
  for key in 'MorielCommuns14.MORIEL\CLSID' 'MorielCommuns14.MORIEL.1\CLSID' 'MorielCommuns14.MORIEL\CurVer'; do
    grep -qixF "[HKEY_CURRENT_USER\\Software\\Classes\\$key]" "$work/user-registered.txt" || bad "per user: no $key"
  done
  escaped=$(printf '%s' "$server" | sed 's/\\/\\\\/g')
  [ "$(grep -cixF "@=\"$escaped\"" "$work/user-registered.txt")" -eq 44 ] ||
    bad "per user: not the 43 classes' servers and the type library at $server"
  reg_export HKCR machine-user
  if ! cmp -s "$WINEPREFIX/drive_c/$machine_before" "$WINEPREFIX/drive_c/machine-user.reg"; then
    bad "per-user registration changed the machine's classes:"
    iconv -f UTF-16LE -t UTF-8 "$WINEPREFIX/drive_c/$machine_before" > "$work/machine-before.txt"
    iconv -f UTF-16LE -t UTF-8 "$WINEPREFIX/drive_c/machine-user.reg" > "$work/machine-user.txt"
    diff "$work/machine-before.txt" "$work/machine-user.txt" | head -20
  fi
  "$WINE" regsvr32 /s /u /n /i:user "$server" >/dev/null 2>&1 || bad "regsvr32 /u /n /i:user failed"
  # Any other scope is refused, and writes nothing.
  "$WINE" regsvr32 /s /n /i:everyone "$server" >/dev/null 2>&1 && bad "DllInstall accepted the scope 'everyone'"
  classes_export 'HKCU\Software\Classes' user-after
  if ! cmp -s "$work/user-before.txt" "$work/user-after.txt"; then
    bad "per-user unregistration left the user's classes changed:"
    diff "$work/user-before.txt" "$work/user-after.txt" | head -20
  fi
}
