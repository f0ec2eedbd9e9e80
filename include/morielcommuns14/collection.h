// The runtime's keyed collection: positions from 1, optional text keys compared without regard to case,
// enumeration in order of addition.
#pragma once
#include <morielcommuns14/export.h>
#include <cstdint>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <morielcommuns14/object.h>

namespace MorielCommuns14 {

class MC14_EXPORT Collection final : public Object {
 public:
  const ClassInfo& classInfo() const override;

  // Before and After name an existing item by position or key; at most one of them. Error 457 for a
  // duplicate key, 5 for a bad Before/After, 13 for a key that is not text.
  void Add(const Variant& item, const Variant& key = Variant::missing(), const Variant& before = Variant::missing(),
           const Variant& after = Variant::missing());
  int32_t Count() const { return static_cast<int32_t>(items_.size()); }
  // By position (1-based number; error 9 outside) or by key (text; error 5 when missing).
  Variant Item(const Variant& index) const;
  void Remove(const Variant& index);

  // The items in order, for C++ clients.
  const std::vector<Variant>& items() const { return items_; }
  // The 0-based position of the item under a key (compared without regard to case), if there is one.
  std::optional<size_t> indexOfKey(std::u16string_view key) const;
  // A stamp that no other collection has, and which changes with every Add and Remove: what a client
  // learnt of the items holds while the stamp is the same.
  uint64_t generation() const { return generation_; }

 private:
  size_t position(const Variant& index) const;  // 0-based
  void reindex();
  std::vector<Variant> items_;
  std::vector<std::optional<String>> keys_;        // folded keys, parallel to items_
  std::unordered_map<String, size_t> byKey_;       // folded key to 0-based position
  uint64_t generation_ = nextGeneration();
  static uint64_t nextGeneration() noexcept;
};

}  // namespace MorielCommuns14
