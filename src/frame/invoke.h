// How a late-bound call reaches a member and passes it its arguments: the one set of rules behind the
// runtime's Invoke and the Windows server's IDispatch::Invoke.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <span>
#include <variant>
#include <vector>

#include <morielcommuns14/error.h>
#include <morielcommuns14/object.h>
#include <morielcommuns14/typelib.h>
#include <morielcommuns14/variant.h>

namespace MorielCommuns14::invoke {

// The function of this identifier and exactly this kind; null when the class has none.
inline const FuncDesc* functionOfKind(const Members& members, int32_t dispid, InvokeKind kind) {
  // Data members sit as Get/Let pairs in declaration order: try the pair's own slot first.
  const int64_t index = int64_t{dispid} - 0x40030000;
  if (index >= 0 && static_cast<size_t>(index) * 2 + 1 < members.size()) {
    const FuncDesc& g = members[static_cast<size_t>(index) * 2 + (kind == InvokeKind::Let ? 1 : 0)];
    if (g.dispid == dispid && g.kind == kind) return &g;
  }
  for (const auto& f : members)
    if (f.dispid == dispid && f.kind == kind) return &f;
  return nullptr;
}

// The same for a class: a catalogue class's through its table of identifiers, another's by search.
const FuncDesc* functionOfKind(const ClassInfo& info, int32_t dispid, InvokeKind kind);

// The member a call of this kind reaches through the runtime's Invoke (findFunction): a Get may read a
// method's result, a call may reach a property that takes arguments. Null when the class has none.
inline const FuncDesc* memberFor(const ClassInfo& info, int32_t dispid, InvokeKind kind) {
  const FuncDesc* f = functionOfKind(info, dispid, kind);
  if (f == nullptr && kind == InvokeKind::Get) f = functionOfKind(info, dispid, InvokeKind::Method);
  if (f == nullptr && kind == InvokeKind::Method) f = functionOfKind(info, dispid, InvokeKind::Get);
  return f;
}

// The member's handler on values already prepared.
inline Variant run(Object& self, const FuncDesc& member, std::span<Variant> values) {
  try {
    return member.handler(self, values);
  } catch (const std::bad_variant_access&) {
    // A handler read an argument as another alternative than the one it holds: the declared type and
    // the code disagree, and the caller sees what a wrong argument type gives.
    raise(err::TypeMismatch);
  }
}

Variant callWithArguments(Object& self, const FuncDesc& member, std::span<Variant> args);

// Calls the member on the arguments, coerced to their declared types, omitted optional ones given their
// declared defaults; by-reference arguments get what the member left in them, the others stay as given.
// Too many arguments or a required one past the end is error 450, an argument that does not convert 13
// (the missing marker given for a required one too). Inline for the Gets that take nothing, the most common call.
inline Variant call(Object& self, const FuncDesc& member, std::span<Variant> args) {
  if (member.params.empty() && args.empty()) return run(self, member, {});
  return callWithArguments(self, member, args);
}

// The same call on the caller's own scratch copies, without copying them again: the first `given`
// variants of `room` are the arguments, and `room` holds at least as many as the member declares. The
// member works on them in place: each ends up as the value the member was given or, by reference, left.
Variant callInPlace(Object& self, const FuncDesc& member, std::span<Variant> room, size_t given);

// A few variants on the stack, more on the heap: most calls take a handful of arguments, and an
// allocation per call would cost more than the call. Only the variants asked for are constructed.
class Variants {
 public:
  explicit Variants(size_t n) : size_(n) {
    if (n > kInline)
      spill_.resize(n);
    else
      std::uninitialized_value_construct_n(inlineData(), n);
  }
  ~Variants() {
    if (size_ <= kInline) std::destroy_n(inlineData(), size_);
  }
  Variants(const Variants&) = delete;
  Variants& operator=(const Variants&) = delete;

  std::span<Variant> span() { return {size_ > kInline ? spill_.data() : inlineData(), size_}; }
  Variant& operator[](size_t i) { return span()[i]; }

 private:
  static constexpr size_t kInline = 8;
  Variant* inlineData() { return std::launder(reinterpret_cast<Variant*>(inline_)); }
  alignas(Variant) unsigned char inline_[kInline * sizeof(Variant)];
  std::vector<Variant> spill_;
  size_t size_;
};

}  // namespace MorielCommuns14::invoke
