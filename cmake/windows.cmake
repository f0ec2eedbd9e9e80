# The Windows build (mingw-w64 cross build, toolchain files in cmake/toolchains/): the runtime, the classes
# and the services as one static library, the spelling engine as ssce4232.dll, the automation server of
# src/com/, and the suites that run under Wine. Included from the top-level CMakeLists.txt when WIN32; the
# Linux-only parts (host, Python module, packages, benchmarks) are not built here.
#
# The dependencies come from scripts/windows_deps.sh: MC14_WINDOWS_DEPS names its prefix, and a configure
# without it runs the script into the build folder, where a second configure finds them done.

enable_language(RC)

if(NOT MC14_WINDOWS_DEPS)
  set(MC14_WINDOWS_DEPS ${CMAKE_BINARY_DIR}/deps CACHE PATH
      "Prefix of the Windows builds of pugixml, Hunspell and GoogleTest" FORCE)
endif()
# One download of the source packages for both architectures when scripts/windows.sh names the folder.
set(MC14_WINDOWS_SOURCES "" CACHE PATH "Folder that keeps the downloaded source packages of the dependencies")

# ---- whether this machine runs this build's programs ------------------------------------------------------
# x86_64 runs under wine64; i686 only where the machine executes 32-bit code (scripts/wine_test.sh).
set(MC14_WINE_RUNNER ${CMAKE_SOURCE_DIR}/scripts/wine_test.sh)
set(MC14_WINDOWS_RUNS ON)
set(MC14_WINE64 /usr/lib/wine/wine64)
set(MC14_WINE ${MC14_WINE64})
if(CMAKE_SIZEOF_VOID_P EQUAL 4)
  set(MC14_WINE wine)
  execute_process(COMMAND ${MC14_WINE_RUNNER} --can-run-32 RESULT_VARIABLE can32 OUTPUT_QUIET ERROR_QUIET)
  if(NOT can32 EQUAL 0)
    set(MC14_WINDOWS_RUNS OFF)
    message(STATUS "This machine cannot execute 32-bit code: the i686 programs are built, and their tests "
                   "(label guest) run in the emulated machine of scripts/windows_guest.sh")
  endif()
endif()

# GoogleTest only for a build with tests.
set(deps_stamp .googletest-built)
set(deps_env "")
if(NOT MC14_BUILD_TESTS)
  set(deps_stamp .hunspell-built)
  set(deps_env MC14_DEPS_WITHOUT_GOOGLETEST=1)
endif()
if(NOT EXISTS ${MC14_WINDOWS_DEPS}/${deps_stamp})
  message(STATUS "Building the Windows dependencies for ${CMAKE_SYSTEM_PROCESSOR} into ${MC14_WINDOWS_DEPS}")
  execute_process(COMMAND ${CMAKE_COMMAND} -E env ${deps_env}
                          ${CMAKE_SOURCE_DIR}/scripts/windows_deps.sh ${CMAKE_SYSTEM_PROCESSOR} ${MC14_WINDOWS_DEPS}
                          ${MC14_WINDOWS_SOURCES}
                  RESULT_VARIABLE deps_result)
  if(NOT deps_result EQUAL 0)
    message(FATAL_ERROR "scripts/windows_deps.sh failed for ${CMAKE_SYSTEM_PROCESSOR}")
  endif()
endif()
list(APPEND CMAKE_FIND_ROOT_PATH ${MC14_WINDOWS_DEPS})
list(PREPEND CMAKE_PREFIX_PATH ${MC14_WINDOWS_DEPS})

set(MC14_WINDOWS_I686 OFF)
if(CMAKE_SIZEOF_VOID_P EQUAL 4)
  set(MC14_WINDOWS_I686 ON)
endif()

# Everything is linked statically, so that the DLLs and programs import only system DLLs. On i686 the
# engine's entries are stdcall, exported undecorated through a .def file.
set(MC14_WINDOWS_LINK -static -static-libgcc -static-libstdc++)
if(MC14_WINDOWS_I686)
  list(APPEND MC14_WINDOWS_LINK -Wl,--enable-stdcall-fixup)
  # Doubles computed in SSE2 registers, as on x86_64: the x87 unit's 80-bit intermediates round twice
  # (2.675 * 10 + 2 came out a hair under 28.75). Every processor that runs a supported Windows has SSE2.
  add_compile_options($<$<COMPILE_LANGUAGE:C,CXX>:-msse2> $<$<COMPILE_LANGUAGE:C,CXX>:-mfpmath=sse>)
endif()
add_link_options(${MC14_WINDOWS_LINK})
# The Windows headers' UNICODE entry points throughout, and no min/max macros over std::min.
add_compile_definitions(UNICODE _UNICODE NOMINMAX WIN32_LEAN_AND_MEAN _WIN32_WINNT=0x0601)

find_package(pugixml REQUIRED CONFIG)
# Hunspell's library sub-make installs no pkg-config file: the same target name as on Linux, by hand.
find_path(MC14_HUNSPELL_INCLUDE hunspell/hunspell.hxx REQUIRED)
find_library(MC14_HUNSPELL_LIBRARY NAMES hunspell-1.7 hunspell REQUIRED)
add_library(PkgConfig::HUNSPELL INTERFACE IMPORTED)
set_target_properties(PkgConfig::HUNSPELL PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${MC14_HUNSPELL_INCLUDE};${MC14_HUNSPELL_INCLUDE}/hunspell"
  INTERFACE_LINK_LIBRARIES ${MC14_HUNSPELL_LIBRARY}
  INTERFACE_COMPILE_DEFINITIONS HUNSPELL_STATIC)

# ---- file and product version of every DLL --------------------------------------------------------------
# mc14_windows_version(<target> <description>): a VERSIONINFO resource with version 14.0.0.0, "14.00".
set(MC14_VERSION_RC_TEMPLATE ${CMAKE_SOURCE_DIR}/cmake/windows/version.rc.in)
function(mc14_windows_version target description)
  set(MC14_RC_DESCRIPTION "${description}")
  set(MC14_RC_FILENAME "$<TARGET_FILE_NAME:${target}>")
  set(MC14_RC_INTERNAL "${target}")
  configure_file(${MC14_VERSION_RC_TEMPLATE} ${CMAKE_CURRENT_BINARY_DIR}/${target}_version.rc.in @ONLY)
  file(GENERATE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/${target}_version.rc
       INPUT ${CMAKE_CURRENT_BINARY_DIR}/${target}_version.rc.in)
  target_sources(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/${target}_version.rc)
endfunction()

# ---- checks of the DLLs that need no Windows to run ---------------------------------------------------
# mc14_check_windows_dll(<target> <export>...): machine type, exactly these exports undecorated, imports
# from system DLLs only. Run for every architecture, the one this machine cannot execute included.
if(MC14_BUILD_TESTS)
  enable_testing()
endif()
function(mc14_check_windows_dll target)
  if(MC14_BUILD_TESTS)
    add_test(NAME ${target}_dll_check
      COMMAND ${CMAKE_SOURCE_DIR}/scripts/check_windows_dll.sh ${CMAKE_OBJDUMP} ${CMAKE_SYSTEM_PROCESSOR}
              $<TARGET_FILE:${target}> ${ARGN})
    set_tests_properties(${target}_dll_check PROPERTIES LABELS "windows;dll")
  endif()
endfunction()

include(${CMAKE_SOURCE_DIR}/cmake/windows_strip.cmake)

# ---- the library as static libraries -------------------------------------------------------------------
# The same sources as the Linux shared library; src/com/ is the DLL's own and builds in its folder. Every
# library is static here, so the export macro is empty throughout.
add_compile_definitions(MC14_STATIC_DEFINE)
add_library(MorielCommuns14_utf INTERFACE)
target_include_directories(MorielCommuns14_utf INTERFACE ${CMAKE_SOURCE_DIR}/src)
# The platform layer builds its Windows side in its own folder.
if(EXISTS ${CMAKE_SOURCE_DIR}/src/platform/CMakeLists.txt)
  add_subdirectory(src/platform)
endif()
file(GLOB_RECURSE MC14_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.cpp)
list(FILTER MC14_SOURCES EXCLUDE REGEX "/src/(com|platform)/")
# The runtime without the entry points, which the automation server replaces with the platform's own;
# MorielCommuns14_internal adds them back for the suites.
set(MC14_ENTRY_SOURCE ${CMAKE_SOURCE_DIR}/src/frame/entry.cpp)
list(REMOVE_ITEM MC14_SOURCES ${MC14_ENTRY_SOURCE})
set(MC14_GENERATED_INCLUDE ${CMAKE_BINARY_DIR}/include)
include(GenerateExportHeader)
add_library(MorielCommuns14_runtime STATIC ${MC14_SOURCES})
generate_export_header(MorielCommuns14_runtime BASE_NAME MC14
  EXPORT_FILE_NAME ${MC14_GENERATED_INCLUDE}/morielcommuns14/export.h)
target_compile_definitions(MorielCommuns14_runtime PRIVATE MC14_BTP_CLE_EDIT="${MC14_BTP_CLE_EDIT}")
target_include_directories(MorielCommuns14_runtime
  PUBLIC ${CMAKE_SOURCE_DIR}/include ${MC14_GENERATED_INCLUDE} ${CMAKE_SOURCE_DIR}/src
  PRIVATE ${CMAKE_SOURCE_DIR}/engine)
target_compile_options(MorielCommuns14_runtime PRIVATE ${MC14_WARNINGS})
target_link_libraries(MorielCommuns14_runtime PUBLIC pugixml::pugixml MorielCommuns14_utf)
if(TARGET MorielCommuns14_platform)
  target_link_libraries(MorielCommuns14_runtime PUBLIC MorielCommuns14_platform)
endif()
# Whatever links the runtime links all of it: each class enters the catalogue from its own file, which
# nothing else may reference, and a linker takes from an archive only the files something references.
set(MC14_RUNTIME_WHOLE "$<LINK_LIBRARY:WHOLE_ARCHIVE,MorielCommuns14_runtime>")
add_library(MorielCommuns14_internal STATIC ${MC14_ENTRY_SOURCE})
target_compile_options(MorielCommuns14_internal PRIVATE ${MC14_WARNINGS})
target_link_libraries(MorielCommuns14_internal PUBLIC ${MC14_RUNTIME_WHOLE})

# ---- the build's own Wine prefix ----------------------------------------------------------------------
# The build's tools that run under Wine (the type library's writer, the dictionary's indexer, the
# installer's table) share one prefix, made before any of them starts: two first starts in a prefix that
# does not exist yet race to make it, and the loser has been seen to exit at once, without a word.
# The suites have a prefix of their own, so that the build never waits for them.
set(MC14_WINE_BUILD_PREFIX ${CMAKE_BINARY_DIR}/wine-build)
if(MC14_WINDOWS_RUNS)
  set(build_wine ${MC14_WINE})
else()
  set(build_wine ${MC14_WINE64})
endif()
add_custom_command(OUTPUT ${MC14_WINE_BUILD_PREFIX}/.mc14-ready
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${MC14_WINE_BUILD_PREFIX}
  COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY WINEDEBUG=-all WINEPREFIX=${MC14_WINE_BUILD_PREFIX}
          "WINEDLLOVERRIDES=mscoree,mshtml=" ${build_wine} wineboot -i
  # wineboot returns before the prefix is written out: the wineserver's end says it is.
  COMMAND ${CMAKE_COMMAND} -E env WINEPREFIX=${MC14_WINE_BUILD_PREFIX} wineserver -w
  # and a prefix without its registry fails here, not in the tools
  COMMAND ${CMAKE_COMMAND} -E copy ${MC14_WINE_BUILD_PREFIX}/system.reg ${MC14_WINE_BUILD_PREFIX}/.mc14-ready
  COMMENT "Making the Wine prefix of the build's tools"
  VERBATIM)
add_custom_target(wine_build_prefix DEPENDS ${MC14_WINE_BUILD_PREFIX}/.mc14-ready)

# ---- the spelling engine and the dictionaries beside it ------------------------------------------------
add_subdirectory(engine)
set(MC14_FRENCH_DICTIONARY /usr/share/hunspell/fr_FR CACHE FILEPATH
    "The French Hunspell dictionary (without .aff/.dic) installed beside the engine")
foreach(ext aff dic)
  # Copied, not linked: the folder goes to a Windows machine as it is.
  configure_file(${MC14_FRENCH_DICTIONARY}.${ext} ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/fr_FR.${ext} COPYONLY)
endforeach()
# Its candidate index beside it, which the engine maps read only: no program ever indexes the shipped
# dictionary at its start (the folder it is installed in is not the user's to write). Written by this
# build's ssce_index, or, where this build's programs do not run, by the x86_64 build's (the file is the
# same on both architectures).
if(MC14_WINDOWS_RUNS)
  set(index_tool $<TARGET_FILE:ssce_index>)
  set(index_wine ${MC14_WINE})
  set(index_depends ssce_index)
elseif(MC14_TYPELIB_WRITER)
  get_filename_component(index_tool_dir ${MC14_TYPELIB_WRITER} DIRECTORY)
  set(index_tool ${index_tool_dir}/ssce_index.exe)
  set(index_wine ${MC14_WINE64})
  set(index_depends ${index_tool})
endif()
if(index_tool)
  set(MC14_FRENCH_INDEX ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/fr_FR.mc14sug)
  add_custom_command(OUTPUT ${MC14_FRENCH_INDEX}
    COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY WINEDEBUG=-all WINEPREFIX=${MC14_WINE_BUILD_PREFIX}
            "WINEDLLOVERRIDES=mscoree,mshtml=" ${index_wine} ${index_tool} fr_FR
    WORKING_DIRECTORY ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}
    DEPENDS wine_build_prefix ${index_depends} ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/fr_FR.aff ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/fr_FR.dic
    COMMENT "Indexing the French dictionary for suggestions")
  add_custom_target(french_index ALL DEPENDS ${MC14_FRENCH_INDEX})
endif()

# ---- the automation server ---------------------------------------------------------------------------
# MorielCommuns14.dll: the runtime under the COM face of src/com/, whose type library a tool of this build
# writes under Wine. Where this build's programs do not run, an x86_64 build's writer does it
# (MC14_TYPELIB_WRITER, as scripts/windows.sh passes it); without one the server is not built.
set(MC14_TYPELIB_WRITER "" CACHE FILEPATH
    "typelib_writer.exe of an x86_64 build, for a build whose own programs this machine cannot run")
if(EXISTS ${CMAKE_SOURCE_DIR}/src/com/CMakeLists.txt AND (MC14_WINDOWS_RUNS OR MC14_TYPELIB_WRITER))
  if(MC14_WINDOWS_RUNS)
    set(MC14_TYPELIB_WRITER "")  # this build writes its own
  endif()
  add_library(MorielCommuns14 SHARED)
  set_target_properties(MorielCommuns14 PROPERTIES PREFIX "")
  target_link_libraries(MorielCommuns14 PRIVATE ${MC14_RUNTIME_WHOLE})
  mc14_windows_version(MorielCommuns14 "MorielCommuns14 automation server")
  mc14_check_windows_dll(MorielCommuns14 DllCanUnloadNow DllGetClassObject DllInstall DllRegisterServer DllUnregisterServer)
  mc14_windows_strip(MorielCommuns14)
  set(MC14_COM_TARGET MorielCommuns14)
  set(MC14_COM_RUNTIME ${MC14_RUNTIME_WHOLE})
  add_subdirectory(src/com)
elseif(EXISTS ${CMAKE_SOURCE_DIR}/src/com/CMakeLists.txt)
  message(STATUS "No automation server: this machine cannot run this build's type library writer and "
                 "MC14_TYPELIB_WRITER names no x86_64 one")
endif()

# The installer package.
include(${CMAKE_SOURCE_DIR}/cmake/windows_msi.cmake)

# The server's call benchmark (scripts/windows_bench.sh), built beside it, run only on request.
if(TARGET MorielCommuns14 AND EXISTS ${CMAKE_SOURCE_DIR}/bench/windows/CMakeLists.txt)
  add_subdirectory(bench/windows)
endif()

# ---- the suites, run under Wine ------------------------------------------------------------------------
# An x86_64 build runs its suites through scripts/wine_test.sh (one prefix in the build folder); an i686
# build runs them only where this machine can execute 32-bit code, otherwise it checks its DLLs' headers.
if(MC14_BUILD_TESTS)
  enable_testing()
  set(MC14_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${MC14_WINE_RUNNER} ${MC14_WINEPREFIX} ${CMAKE_SYSTEM_PROCESSOR})
  set(MC14_WINDOWS_TEST_LABELS windows)
  if(NOT MC14_WINDOWS_RUNS)
    list(APPEND MC14_WINDOWS_TEST_LABELS guest)
  endif()

  # The same helper as on Linux; a suite is one test, run under Wine from the folder of its program, where
  # the engine and the dictionaries sit.
  function(mc14_add_gtest name)
    cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    target_compile_options(${name} PRIVATE ${MC14_WARNINGS})
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
    target_link_libraries(${name} PRIVATE GTest::gtest GTest::gtest_main ${T_LIBS})
    target_compile_definitions(${name} PRIVATE
      MC14_TEST_DATA="${CMAKE_SOURCE_DIR}/tests/data"
      MC14_BINARY_DIR="${CMAKE_BINARY_DIR}"
      MC14_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
    if(MC14_WINDOWS_RUNS)
      add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
      set_tests_properties(${name} PROPERTIES LABELS "${MC14_WINDOWS_TEST_LABELS}")
    else()
      # In the emulated machine a suite that stops must say where: every test's start is printed, and
      # the suite fails after a quarter of an hour (they take seconds to a minute or two there).
      add_test(NAME ${name} COMMAND ${name})
      set_tests_properties(${name} PROPERTIES LABELS "${MC14_WINDOWS_TEST_LABELS}" TIMEOUT 900)
    endif()
  endfunction()

  # The suites of the code that runs the same on both systems and of what differs (platform, time, files,
  # the engine). The others run the host (etarif, spelling, host) or check the Linux package and boundary.
  # Built everywhere; where this machine cannot run them they carry the label guest, which
  # scripts/windows_guest.sh runs in an emulated machine (ctest -LE guest runs the rest here).
  find_package(GTest REQUIRED CONFIG)
  foreach(d platform frame services engine constants records registry)
    if(EXISTS ${CMAKE_SOURCE_DIR}/tests/${d}/CMakeLists.txt)
      add_subdirectory(tests/${d})
    endif()
  endforeach()
  # The automation server driven by its clients under Wine.
  if(EXISTS ${CMAKE_SOURCE_DIR}/tests/com/CMakeLists.txt AND TARGET MorielCommuns14)
    add_subdirectory(tests/com)
  endif()
endif()
