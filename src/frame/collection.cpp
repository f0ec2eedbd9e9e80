// The runtime's keyed collection.
#include <morielcommuns14/collection.h>

#include <atomic>

#include <morielcommuns14/error.h>

#include "frame/binding.h"

namespace MorielCommuns14 {

namespace {

// The table is built on the first call and shared afterwards. Item has identifier 0, which
// Automation treats as the default member.
const Members& collectionMembers() {
  // The platform's own collection numbers its members from 0.
  static const Members m = ClassBuilder<Collection>()
                               .def<&Collection::Item>("Item", arg("Index").byref(), Id{0})
                               .def<&Collection::Add>("Add", arg("Item").byref(), arg("Key").byref().optional(),
                                                      arg("Before").byref().optional(), arg("After").byref().optional())
                               .def<&Collection::Count>("Count")
                               .def<&Collection::Remove>("Remove", arg("Index").byref())
                               .build();
  return m;
}

}  // namespace

const ClassInfo& Collection::classInfo() const {
  static const ClassInfo info{"Collection",
                              ClassKind::Data,
                              guid("{A4C4671C-499F-101B-BB78-00AA00383CBB}"),
                              guid("{A4C46780-499F-101B-BB78-00AA00383CBB}"),
                              &collectionMembers(),
                              [] { return ObjectRef(std::make_shared<Collection>()); },
                              &typeid(Collection)};
  return info;
}

// One counter serves all collections, so two of them never carry the same stamp from here. The
// first value returned is 1.
uint64_t Collection::nextGeneration() noexcept {
  static std::atomic<uint64_t> last{0};
  return ++last;
}

std::optional<size_t> Collection::indexOfKey(std::u16string_view key) const {
  auto it = byKey_.find(foldCase(key));
  if (it == byKey_.end()) return std::nullopt;
  return it->second;
}

// Turns a caller's index into a zero-based slot, or raises. A string is only looked up as a key:
// "2" finds the item keyed "2", not the second one.
size_t Collection::position(const Variant& index) const {
  if (index.vt() == VarType::String) {
    auto it = byKey_.find(foldCase(index.str()));
    if (it == byKey_.end()) raise(err::InvalidProcedureCall);
    return it->second;
  }
  if (index.isMissing() || index.isEmpty() || index.isNull() || index.isObject()) raise(err::InvalidProcedureCall);
  const int32_t i = toLong(index);
  if (i < 1 || i > Count()) raise(err::SubscriptOutOfRange);
  return static_cast<size_t>(i - 1);
}

// Rebuilds the map from keys_, which runs parallel to items_ and holds nullopt for an item without
// a key.
void Collection::reindex() {
  byKey_.clear();
  for (size_t i = 0; i < keys_.size(); ++i)
    if (keys_[i]) byKey_.emplace(*keys_[i], i);
}

// Every argument check comes before the first insert, so a refused key or position leaves the
// collection as it was.
void Collection::Add(const Variant& item, const Variant& key, const Variant& before, const Variant& after) {
  std::optional<String> folded;
  if (!key.isMissing()) {
    if (key.isObject() || key.isNull() || key.isArray()) raise(err::TypeMismatch);
    folded = foldCase(toString(key));
    if (byKey_.contains(*folded)) raise(err::DuplicateKey);
  }
  const bool hasBefore = !before.isMissing(), hasAfter = !after.isMissing();
  if (hasBefore && hasAfter) raise(err::InvalidProcedureCall);
  size_t at = items_.size();
  // With three items, before 2 gives slot 1, after 2 gives slot 2, and after 3 gives slot 3, the
  // same as appending.
  if (hasBefore) at = position(before);
  if (hasAfter) at = position(after) + 1;
  items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(at), item);
  generation_ = nextGeneration();
  keys_.insert(keys_.begin() + static_cast<std::ptrdiff_t>(at), std::move(folded));
  // A keyed append moves no earlier item, so one new map entry is enough. An insert further
  // forward shifts the later slots, and their stored positions must be rebuilt.
  if (at + 1 == items_.size() && keys_[at]) byKey_.emplace(*keys_[at], at);
  else reindex();
}

Variant Collection::Item(const Variant& index) const { return items_[position(index)]; }

void Collection::Remove(const Variant& index) {
  // Resolved first, so a bad index raises before anything is erased.
  const size_t at = position(index);
  items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(at));
  generation_ = nextGeneration();
  keys_.erase(keys_.begin() + static_cast<std::ptrdiff_t>(at));
  // Items behind the removed one have moved down by one slot.
  reindex();
}

}  // namespace MorielCommuns14
