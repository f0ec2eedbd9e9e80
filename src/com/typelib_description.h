// A type library as text: one line per type and per member, with what clients depend on (vtable
// sizes and slots, dispatch identifiers, kinds, parameter and result types, flags), in the library's own
// pointer size whatever the reading process's. The writer checks what it wrote against the description
// kept with the sources, and the tests check each built server's embedded library the same way, so a
// library that differs from the one clients were built against never ships.
#pragma once

#include <oaidl.h>

#include <string>
#include <vector>

namespace MorielCommuns14::com {

// The lines of a loaded library. Throws std::runtime_error when it cannot be read.
std::vector<std::string> describeTypeLibrary(ITypeLib* lib);

// The lines of the library in a file (a .tlb, or a DLL holding it as a resource).
std::vector<std::string> describeTypeLibraryFile(const std::wstring& path);

// Compares a description with the expected one: empty when equal, otherwise what differs first, naming
// the type (the interface) and the member.
std::string compareTypeLibraryDescriptions(const std::vector<std::string>& expected, const std::vector<std::string>& actual);

// The expected lines from a file; throws when it cannot be read.
std::vector<std::string> readTypeLibraryDescription(const std::wstring& path);

}  // namespace MorielCommuns14::com
