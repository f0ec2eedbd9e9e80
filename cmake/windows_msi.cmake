# The Windows Installer package of the architecture, written by wixl: the stripped server and engine and
# the French dictionary, registered by the package's own registry table. Included from cmake/windows.cmake
# once the server and the engine are targets.

if(NOT TARGET MorielCommuns14)
  return()
endif()

# ---- the installer package ----------------------------------------------------------------------------
find_program(MC14_WIXL wixl)
if(NOT MC14_WIXL)
  message(STATUS "wixl not found (Debian package wixl): no installer package")
  return()
endif()

# One upgrade code per architecture: both servers install side by side on a 64-bit machine (32-bit and
# 64-bit clients each need theirs), and each package replaces only the older ones of its architecture.
# The keys both architectures share are one component, of the same code in both packages.
set(MC14_MSI_SHARED_COMPONENT 8C3E5A71-4D29-4B86-A1F0-72E9D4B6C038)
if(MC14_WINDOWS_I686)
  set(MC14_MSI_PLATFORM x86)
  set(MC14_MSI_UPGRADE_CODE 5D7B3C2A-8E41-4F6B-9A0D-3C1E7F25B864)
  set(MC14_MSI_TYPELIB_PLATFORM win32)
else()
  set(MC14_MSI_PLATFORM x64)
  set(MC14_MSI_UPGRADE_CODE 1A4F6E93-27C8-4B5D-8F0E-6D92B3A7C415)
  set(MC14_MSI_TYPELIB_PLATFORM win64)
endif()

# The installer's registry table, from the type description by the tool that writes the type library
# (this build's, or the x86_64 build's where this one's programs cannot run).
if(MC14_TYPELIB_WRITER)
  set(msi_writer ${MC14_WINE64} ${MC14_TYPELIB_WRITER})
  set(msi_writer_depends ${MC14_TYPELIB_WRITER})
else()
  set(msi_writer ${MC14_WINE} $<TARGET_FILE:typelib_writer>)
  set(msi_writer_depends typelib_writer)
endif()
set(MC14_MSI_DIR ${CMAKE_BINARY_DIR}/msi)
set(MC14_MSI_REGISTRY ${MC14_MSI_DIR}/Registry.wxi)
set(MC14_MSI_SHARED_REGISTRY ${MC14_MSI_DIR}/SharedRegistry.wxi)
add_custom_command(OUTPUT ${MC14_MSI_REGISTRY} ${MC14_MSI_SHARED_REGISTRY}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${MC14_MSI_DIR}
  COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY WINEDEBUG=-all WINEPREFIX=${MC14_WINE_BUILD_PREFIX}
          "WINEDLLOVERRIDES=mscoree,mshtml="
          ${msi_writer} --wix-registry Registry.wxi SharedRegistry.wxi ${MC14_MSI_TYPELIB_PLATFORM} "[#MorielCommuns14.dll]"
  WORKING_DIRECTORY ${MC14_MSI_DIR}
  DEPENDS wine_build_prefix ${msi_writer_depends}
  COMMENT "Writing the installer's registry table from the type description"
  VERBATIM)

# The dictionary's files and the suggestion index the build writes beside it (MC14_FRENCH_INDEX, by the
# target french_index), so that no installed program indexes the dictionary at its start.
set(msi_bin ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
set(msi_dictionary "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Include>\n")
file(RELATIVE_PATH msi_bin_rel ${CMAKE_BINARY_DIR} ${msi_bin})
string(APPEND msi_dictionary "  <File Id=\"fr_FR.dic\" Name=\"fr_FR.dic\" Source=\"${msi_bin_rel}/fr_FR.dic\" KeyPath=\"yes\"/>\n")
string(APPEND msi_dictionary "  <File Id=\"fr_FR.aff\" Name=\"fr_FR.aff\" Source=\"${msi_bin_rel}/fr_FR.aff\"/>\n")
set(msi_index_depends "")
if(MC14_FRENCH_INDEX)
  file(RELATIVE_PATH index_rel ${CMAKE_BINARY_DIR} ${MC14_FRENCH_INDEX})
  string(APPEND msi_dictionary "  <File Id=\"fr_FR.mc14sug\" Name=\"fr_FR.mc14sug\" Source=\"${index_rel}\"/>\n")
  list(APPEND msi_index_depends ${MC14_FRENCH_INDEX} french_index)
else()
  message(STATUS "No suggestion index beside the dictionary: the installer package holds the dictionary alone")
endif()
string(APPEND msi_dictionary "</Include>\n")
file(WRITE ${MC14_MSI_DIR}/Dictionary.wxi.new "${msi_dictionary}")
configure_file(${MC14_MSI_DIR}/Dictionary.wxi.new ${MC14_MSI_DIR}/Dictionary.wxi COPYONLY)

# mc14_windows_msi(<target> <version> <output>): the package of this architecture at <version>. The
# product code follows from the upgrade code and the version, so that a rebuild gives the same package
# and another version a major upgrade; the components keep their codes from one version to the next.
set(MC14_MSI_SOURCE ${CMAKE_SOURCE_DIR}/cmake/windows/MorielCommuns14.wxs)
function(mc14_windows_msi target version output)
  string(UUID product NAMESPACE ${MC14_MSI_UPGRADE_CODE} NAME "product ${version}" TYPE SHA1 UPPER)
  set(defines -D Version=${version} -D ProductCode=${product} -D UpgradeCode=${MC14_MSI_UPGRADE_CODE}
              -D Platform=${MC14_MSI_PLATFORM} -D Bin=${msi_bin_rel} -D Registry=msi/Registry.wxi
              -D SharedRegistry=msi/SharedRegistry.wxi -D Dictionary=msi/Dictionary.wxi
              -D ComponentShared=${MC14_MSI_SHARED_COMPONENT})
  foreach(c Server Engine Dictionary)
    string(UUID guid NAMESPACE ${MC14_MSI_UPGRADE_CODE} NAME "component ${c}" TYPE SHA1 UPPER)
    list(APPEND defines -D Component${c}=${guid})
  endforeach()
  # wixl takes the files' paths relative to the folder it runs in.
  add_custom_command(OUTPUT ${output}
    COMMAND ${MC14_WIXL} -a ${MC14_MSI_PLATFORM} ${defines} -o ${output} ${MC14_MSI_SOURCE}
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    DEPENDS ${MC14_MSI_SOURCE} ${MC14_MSI_REGISTRY} ${MC14_MSI_SHARED_REGISTRY} ${MC14_MSI_DIR}/Dictionary.wxi MorielCommuns14 ssce4232
            ${msi_bin}/fr_FR.dic ${msi_bin}/fr_FR.aff ${msi_index_depends}
    COMMENT "Writing the installer package ${output}"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${output})
endfunction()

set(MC14_MSI ${CMAKE_BINARY_DIR}/MorielCommuns14-${PROJECT_VERSION}-${MC14_MSI_PLATFORM}.msi)
mc14_windows_msi(MorielCommuns14_msi ${PROJECT_VERSION} ${MC14_MSI})

if(MC14_BUILD_TESTS)
  # The package's tables, read without Windows: for every architecture.
  find_program(MC14_MSIINFO msiinfo)
  if(MC14_MSIINFO)
    add_test(NAME msi_tables
      COMMAND ${CMAKE_SOURCE_DIR}/tests/com/check_msi_tables.sh ${MC14_MSIINFO} ${MC14_MSI} ${MC14_MSI_PLATFORM}
              ${MC14_MSI_REGISTRY} ${MC14_MSI_SHARED_REGISTRY} ${PROJECT_VERSION} ${MC14_MSI_UPGRADE_CODE}
              ${MC14_MSI_SHARED_COMPONENT})
    set_tests_properties(msi_tables PROPERTIES LABELS "windows;msi")
  endif()
  # Install, use, upgrade and remove under Wine, where this build's programs run: a second package of a
  # higher version is the upgrade.
  if(MC14_WINDOWS_RUNS)
    math(EXPR next_patch "${PROJECT_VERSION_PATCH} + 1")
    set(next ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${next_patch})
    set(MC14_MSI_NEXT ${CMAKE_BINARY_DIR}/msi/MorielCommuns14-${next}-${MC14_MSI_PLATFORM}.msi)
    mc14_windows_msi(MorielCommuns14_msi_next ${next} ${MC14_MSI_NEXT})
    add_test(NAME msi_wine
      COMMAND ${CMAKE_SOURCE_DIR}/tests/com/run_msi_tests.sh ${MC14_MSI} ${MC14_MSI_NEXT}
              ${CMAKE_SOURCE_DIR}/tests/com/installed.vbs ${CMAKE_CURRENT_BINARY_DIR}/msi-wine
              ${MC14_MSI_TYPELIB_PLATFORM})
    set_tests_properties(msi_wine PROPERTIES LABELS "windows;wine;msi" TIMEOUT 600
      ENVIRONMENT "LC_ALL=C.UTF-8;WINE=${MC14_WINE}")
  endif()
endif()
