# Shared by the mingw-w64 toolchain files, which set CMAKE_SYSTEM_PROCESSOR and MC14_MINGW_TRIPLE first.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_C_COMPILER ${MC14_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${MC14_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${MC14_MINGW_TRIPLE}-windres)
# The dependencies cross-built by scripts/windows_deps.sh sit in one prefix per architecture; searched
# there and in the compiler's own root only, never in the build machine's /usr.
set(MC14_WINDOWS_DEPS "" CACHE PATH "Prefix of the Windows builds of pugixml, Hunspell and GoogleTest")
set(CMAKE_FIND_ROOT_PATH /usr/${MC14_MINGW_TRIPLE} ${MC14_WINDOWS_DEPS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
