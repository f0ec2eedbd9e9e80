# Sourced by the scripts that run Wine on this machine (bash).
# MC14_ASSUME_NO_32BIT=1 takes the path of a machine whose kernel runs no 32-bit code: besides the i686
# programs going to the emulated machine (scripts/wine_test.sh --can-run-32 says no), Wine here is given a
# 32-bit loader that does not exist, so that no 32-bit program starts and a prefix made here has only
# its 64-bit part, without the 32-bit registrations (stdole's win32 type library among them) that the
# writer of the i686 server's type library would otherwise find.
if [ "${MC14_ASSUME_NO_32BIT:-0}" = 1 ]; then
  # Wine looks for the other architecture's loader by this name without its "64".
  export WINELOADER=/nonexistent/mc14-assume-no-32-bit/wine64
fi
