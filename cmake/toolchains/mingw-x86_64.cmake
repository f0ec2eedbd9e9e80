# Cross build for Windows (x86_64) with Debian's mingw-w64 (posix threads, for std::thread and std::mutex).
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(MC14_MINGW_TRIPLE x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
