# Sourced by run_wine_tests.sh (WINE, WINEPREFIX, work, bad set): registration for the current user,
# through the server's DllInstall, checked against exports of the user's and the machine's classes.
#   check_user_registration <the server's Windows path>
check_user_registration() {
  server=$1
  classes_export() { # <key> <file>
    "$WINE" reg export "$1" "C:\\$2" /y >/dev/null 2>&1
    iconv -f UTF-16LE -t UTF-8 "$WINEPREFIX/drive_c/$2" 2>/dev/null > "$work/$2.txt"
  }
  # Windows always has the user's classes key; a new Wine prefix may not yet.
  "$WINE" reg add 'HKCU\Software\Classes' /f >/dev/null 2>&1
  classes_export 'HKCU\Software\Classes' user-before.reg
  classes_export 'HKLM\Software\Classes' machine-before.reg
  "$WINE" regsvr32 /s /n /i:user "$server" >/dev/null 2>&1 || bad "regsvr32 /n /i:user failed"
  "$WINE" regsvr32 /s /n /i:user "$server" >/dev/null 2>&1 || bad "registering for the user twice failed"
  for key in 'MorielCommuns14.MORIEL\CLSID' 'MorielCommuns14.MORIEL.1\CLSID' 'MorielCommuns14.MORIEL\CurVer'; do
    "$WINE" reg query "HKCU\\Software\\Classes\\$key" >/dev/null 2>&1 || bad "per user: no $key"
  done
  # The class's server and its type library name the file registered.
  clsid=$("$WINE" reg query 'HKCU\Software\Classes\MorielCommuns14.MORIEL\CLSID' /ve 2>/dev/null | tr -d '\r' |
          awk '/REG_SZ/ {print $NF}')
  "$WINE" reg query "HKCU\\Software\\Classes\\CLSID\\$clsid\\InprocServer32" /ve 2>/dev/null | tr -d '\r' |
    grep -qiF "$server" || bad "per user: the class's server is not $server"
  "$WINE" reg query 'HKCU\Software\Classes\TypeLib' /s 2>/dev/null | tr -d '\r' | grep -qiF "$server" ||
    bad "per user: the type library is not registered"
  classes_export 'HKLM\Software\Classes' machine-user.reg
  if ! cmp -s "$work/machine-before.reg.txt" "$work/machine-user.reg.txt"; then
    bad "per-user registration changed the machine's classes:"
    diff "$work/machine-before.reg.txt" "$work/machine-user.reg.txt" | head -20
  fi
  "$WINE" regsvr32 /s /u /n /i:user "$server" >/dev/null 2>&1 || bad "regsvr32 /u /n /i:user failed"
  classes_export 'HKCU\Software\Classes' user-after.reg
  if ! cmp -s "$work/user-before.reg.txt" "$work/user-after.reg.txt"; then
    bad "per-user unregistration left the user's classes changed:"
    diff "$work/user-before.reg.txt" "$work/user-after.reg.txt" | head -20
  fi
  # Any other scope is refused, and writes nothing.
  "$WINE" regsvr32 /s /n /i:everyone "$server" >/dev/null 2>&1 && bad "DllInstall accepted the scope 'everyone'"
  classes_export 'HKCU\Software\Classes' user-refused.reg
  cmp -s "$work/user-before.reg.txt" "$work/user-refused.reg.txt" || bad "a refused scope changed the user's classes"
}
