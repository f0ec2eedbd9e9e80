# Fails when the installed library exports a symbol outside the public API: anything from an internal
# namespace, an anonymous namespace or a test hook, or any name that is not the library's own namespace,
# its C entry points, or a standard-library instantiation over its public types.
file(REMOVE_RECURSE ${WORK_DIR})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${WORK_DIR}
  RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "install into ${WORK_DIR} failed")
endif()
set(lib ${WORK_DIR}/${LIBDIR}/${LIBRARY_NAME})
execute_process(COMMAND nm -D --defined-only -C ${lib}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "nm failed on ${lib}: ${err}")
endif()

# One symbol a line: "<address> <type> <demangled name>".
string(REPLACE ";" "\\;" out "${out}")
string(REPLACE "\n" ";" lines "${out}")
set(internal "MorielCommuns14::(detail|timeconv|utf|etarif|doctypes)::|\\(anonymous namespace\\)|ForTesting|ssce::")
set(owner "^((typeinfo|typeinfo name|vtable|VTT|construction vtable|guard variable) for |(non-)?virtual thunk to |covariant return thunk to )?")
# A function template instantiated from the standard library keeps its default visibility (libstdc++ marks
# namespace std so) and, demangled, starts with its return type: "void std::__detail::...".
set(std_return "^[A-Za-z_][A-Za-z0-9_ *&]* std::")
set(public "${owner}MorielCommuns14::|^Dll(GetClassObject|CanUnloadNow|RegisterServer|UnregisterServer|SetRegistryStore)$|${owner}std::|${std_return}")
set(count 0)
set(bad "")
foreach(line IN LISTS lines)
  if(NOT line MATCHES "^[0-9a-fA-F]+ [A-Za-z] (.+)$")
    continue()
  endif()
  set(name "${CMAKE_MATCH_1}")
  math(EXPR count "${count} + 1")
  if(name MATCHES "${internal}" OR NOT name MATCHES "${public}")
    string(APPEND bad "  ${name}\n")
  endif()
endforeach()
if(count EQUAL 0)
  message(FATAL_ERROR "${lib} exports nothing: the public API is missing")
endif()
if(bad)
  message(FATAL_ERROR "${lib} exports symbols outside the public API:\n${bad}")
endif()
message(STATUS "${count} exported symbols, all of the public API")
