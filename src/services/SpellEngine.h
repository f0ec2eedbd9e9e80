// The spelling engine's nineteen C entries and their loader (private to the library).
//
// The engine is libssce4232.so, found beside this library or through the system's library search,
// loaded at the first call of any entry and kept for the process. Each entry is looked up at its own
// first call and cached, so a call costs one atomic load once resolved.
#pragma once
#include <cstdint>
#include <string>

#include "ssce4232_entries.h"

namespace MorielCommuns14::detail {

// The entries as the engine's header lists them: SpellEntry::OpenSession... and their function pointer
// types SSCE_OpenSession_t... Integer is int16_t, Long int32_t; text is NUL-terminated Windows-1252; a
// buffer comes with its size in characters, NUL included.
#define MC14_SPELL_ENTRY_TYPE(name, result, params) using SSCE_##name##_t = result(SSCE_CALL*) params;
SSCE4232_ENTRIES(MC14_SPELL_ENTRY_TYPE)
#undef MC14_SPELL_ENTRY_TYPE

enum class SpellEntry : int {
#define MC14_SPELL_ENTRY_ID(name, result, params) name,
  SSCE4232_ENTRIES(MC14_SPELL_ENTRY_ID)
#undef MC14_SPELL_ENTRY_ID
  Count
};

// The entry's address: loads the engine when needed (error 53 when it is not found, 48 when it is
// found but cannot be loaded) and looks the entry up at its first call (error 453 when it is missing).
void* spellEntry(SpellEntry e);

template <SpellEntry E>
struct SpellEntryType;
#define MC14_SPELL_ENTRY_TRAIT(name, result, params) \
  template <>                                        \
  struct SpellEntryType<SpellEntry::name> {          \
    using type = SSCE_##name##_t;                    \
  };
SSCE4232_ENTRIES(MC14_SPELL_ENTRY_TRAIT)
#undef MC14_SPELL_ENTRY_TRAIT

// The entry as a function of its declared type: spellEntryOf<SpellEntry::OpenSession>()().
template <SpellEntry E>
typename SpellEntryType<E>::type spellEntryOf() {
  return reinterpret_cast<typename SpellEntryType<E>::type>(spellEntry(E));
}

// Tests only: load the engine from this exact path from now on (an empty path restores the usual
// search). Forgets the engine loaded so far and every entry looked up.
void setSpellEngineForTesting(const std::string& path);

}  // namespace MorielCommuns14::detail
