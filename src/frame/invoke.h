// How a late-bound call reaches a member and passes it its arguments: the one set of rules behind the
// runtime's Invoke and the Windows server's IDispatch::Invoke.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include <morielcommuns14/object.h>
#include <morielcommuns14/typelib.h>
#include <morielcommuns14/variant.h>

namespace MorielCommuns14::invoke {

// The member a call of this kind reaches: a Get may read a method's result, a call may reach a
// property that takes arguments. Null when the class has none.
const FuncDesc* memberFor(const Members& members, int32_t dispid, InvokeKind kind);

// Calls the member on the arguments, coerced to their declared types, omitted optional ones given their
// declared defaults; by-reference arguments get what the member left in them, the others stay as given.
// Too many arguments or a required one past the end is error 450, a required one omitted 449, an
// argument that does not convert 13.
Variant call(Object& self, const FuncDesc& member, std::span<Variant> args);

// The same call on the caller's own scratch copies, without copying them again: the first `given`
// variants of `room` are the arguments, and `room` holds at least as many as the member declares. The
// member works on them in place: each ends up as the value the member was given or, by reference, left.
Variant callInPlace(Object& self, const FuncDesc& member, std::span<Variant> room, size_t given);

// A few variants on the stack, more on the heap: most calls take a handful of arguments, and an
// allocation per call would cost more than the call.
class Variants {
 public:
  explicit Variants(size_t n) : size_(n) {
    if (n > kInline) spill_.resize(n);
  }
  Variants(const Variants&) = delete;
  Variants& operator=(const Variants&) = delete;

  std::span<Variant> span() { return {size_ > kInline ? spill_.data() : inline_.data(), size_}; }
  Variant& operator[](size_t i) { return span()[i]; }

 private:
  static constexpr size_t kInline = 8;
  std::array<Variant, kInline> inline_;
  std::vector<Variant> spill_;
  size_t size_;
};

}  // namespace MorielCommuns14::invoke
