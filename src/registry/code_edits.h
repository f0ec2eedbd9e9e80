// The count of type-code changes over all descriptors, which StructDoc::codeEdits reports: read here
// directly by the registry's lookup by code, which pays for no call on a hit.
#pragma once
#include <atomic>
#include <cstdint>

namespace MorielCommuns14::registry {

extern std::atomic<uint64_t> codeEditCount;

}  // namespace MorielCommuns14::registry
