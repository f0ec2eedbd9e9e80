# Debian packages with `cpack -G DEB` from the build folder, one per install component:
#   libmorielcommuns14-14      the library and the spelling engine
#   libmorielcommuns14-dev     headers (the engine's C header too), CMake package, pkg-config file
#   mc14                       the host, its manual page and bash completion
#   python3-morielcommuns14    the Python module
# Configure with -DCMAKE_INSTALL_PREFIX=/usr for packages laid out as Debian lays them out. Binaries are
# stripped in the packages, as `cmake --install build --strip` strips them.
set(CPACK_PACKAGE_NAME morielcommuns14)
set(CPACK_PACKAGE_VENDOR "MorielCommuns14")
set(CPACK_PACKAGE_CONTACT "MorielCommuns14 maintainers <maintainers@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Common library of the building-trades management suite")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
# Run-time dependencies found from the binaries themselves.
find_program(MC14_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(MC14_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  # Our own libraries live in another of these packages: found in the build, depended on by component.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_BINARY_DIR}/lib)
  set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
endif()

set(CPACK_COMPONENTS_ALL lib dev host)
if(TARGET mc14_python)
  list(APPEND CPACK_COMPONENTS_ALL python)
endif()
set(CPACK_DEBIAN_LIB_PACKAGE_NAME libmorielcommuns14-${PROJECT_VERSION_MAJOR})
set(CPACK_DEBIAN_LIB_PACKAGE_RECOMMENDS "hunspell-fr")
set(CPACK_DEBIAN_DEV_PACKAGE_NAME libmorielcommuns14-dev)
set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_HOST_PACKAGE_NAME mc14)
set(CPACK_DEBIAN_HOST_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PYTHON_PACKAGE_NAME python3-morielcommuns14)
set(CPACK_DEBIAN_PYTHON_PACKAGE_SECTION python)
set(CPACK_DEBIAN_PYTHON_PACKAGE_DEPENDS "python3")
set(CPACK_COMPONENT_LIB_DESCRIPTION "MorielCommuns14 shared library and its spelling engine")
set(CPACK_COMPONENT_DEV_DESCRIPTION "MorielCommuns14 development files: headers, CMake package, pkg-config file")
set(CPACK_COMPONENT_HOST_DESCRIPTION "mc14, the command-line and JSON-lines host of MorielCommuns14")
set(CPACK_COMPONENT_PYTHON_DESCRIPTION "MorielCommuns14 for Python 3 (late binding, pywin32 conventions)")
set(CPACK_COMPONENT_DEV_DEPENDS lib)
set(CPACK_COMPONENT_HOST_DEPENDS lib)
set(CPACK_COMPONENT_PYTHON_DEPENDS lib)
include(CPack)
