// The reference-counted object base and late binding.
#pragma once
#include <morielcommuns14/export.h>
#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <typeinfo>
#include <vector>

#include <morielcommuns14/typelib.h>
#include <morielcommuns14/variant.h>

namespace MorielCommuns14 {

class MC14_EXPORT Object : public std::enable_shared_from_this<Object> {
 public:
  Object() noexcept;
  Object(const Object&) noexcept;
  Object& operator=(const Object&) noexcept { return *this; }
  virtual ~Object();

  virtual const ClassInfo& classInfo() const = 0;

  // The dispatch identifier of a member, names compared without regard to case; error 438 when the
  // interface has no such member.
  int32_t GetIDsOfNames(std::u16string_view name) const;
  // Get, Let or call a member. For a Let, the new value is the last argument. Arguments are coerced
  // to their declared types; by-reference arguments are written back; omitted optional arguments
  // (Variant::missing(), or trailing ones left out) take their declared default. A wrong count of
  // arguments is error 450; an unknown dispatch identifier or kind error 438.
  Variant Invoke(int32_t dispid, InvokeKind kind, std::vector<Variant>& args);

  // Conveniences over GetIDsOfNames and Invoke.
  Variant get(std::u16string_view name, std::vector<Variant> args = {});
  void let(std::u16string_view name, Variant value, std::vector<Variant> args = {});
  Variant call(std::u16string_view name, std::vector<Variant> args = {});

  // Objects alive in the process (a predeclared instance included).
  static int64_t liveCount() noexcept;
};

// Base of the catalogue's classes: finds the class's description in the catalogue once.
template <class C>
class Dispatch : public Object {
 public:
  const ClassInfo& classInfo() const override {
    static const ClassInfo& info = classInfoOf(typeid(C));
    return info;
  }
};

// Create an object of a catalogue class by programmatic identifier ("MorielCommuns14.MORIEL") or class
// identifier ("{...}"); error 429 for one the catalogue lacks.
MC14_EXPORT ObjectRef CreateObject(std::u16string_view progidOrClsid);

template <class C>
std::shared_ptr<C> make() {
  return std::make_shared<C>();
}

// A client of the library: owns the predeclared instances of the global classes, each created on
// first use and kept for the client's life. Two clients never share an instance.
class MC14_EXPORT ClientContext {
 public:
  ClientContext();
  ~ClientContext();
  ClientContext(const ClientContext&) = delete;
  ClientContext& operator=(const ClientContext&) = delete;

  // The predeclared instance of a global class, by class name; error 429 for a data class or an
  // unknown name.
  ObjectRef global(std::u16string_view className);
  // Drop the client's predeclared instance if it is this object (the next use creates a new one).
  void forget(const Object* instance);
  template <class C>
  std::shared_ptr<C> global() {
    return std::static_pointer_cast<C>(globalOf(classInfoOf(typeid(C))));
  }

 private:
  ObjectRef globalOf(const ClassInfo& info);
  std::vector<ObjectRef> instances_;
};

}  // namespace MorielCommuns14
