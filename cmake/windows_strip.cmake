# The DLLs as they ship: stripped, their debug information kept in the build beside them for crash
# analysis. Included from cmake/windows.cmake; each DLL's folder calls mc14_windows_strip on it.

# mc14_windows_strip(<target>): after the link, the debug information goes to <file>.debug beside the DLL,
# the DLL keeps its code, data, exports and resources (the version among them) and a debug link to that
# file, which debuggers follow. Every test then runs on the DLL as it ships.
function(mc14_windows_strip target)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_OBJCOPY} --only-keep-debug $<TARGET_FILE:${target}> $<TARGET_FILE:${target}>.debug
    COMMAND ${CMAKE_OBJCOPY} --strip-all --add-gnu-debuglink=$<TARGET_FILE:${target}>.debug $<TARGET_FILE:${target}>
    WORKING_DIRECTORY $<TARGET_FILE_DIR:${target}>
    COMMENT "Stripping ${target}, its debug information kept beside it"
    VERBATIM)
  if(MC14_BUILD_TESTS)
    add_test(NAME ${target}_stripped
      COMMAND ${CMAKE_SOURCE_DIR}/scripts/check_windows_stripped.sh ${CMAKE_OBJDUMP} $<TARGET_FILE:${target}>)
    set_tests_properties(${target}_stripped PROPERTIES LABELS "windows;dll")
  endif()
endfunction()

