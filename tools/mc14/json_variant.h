// Variants in the host's JSON protocol, and the handle table that names objects to the peer.
#pragma once
#include <cstdint>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include <morielcommuns14/object.h>

namespace mc14 {

using nlohmann::json;

class Handles {
 public:
  // The same object always gets the same handle while the host holds it.
  int64_t hold(const MorielCommuns14::ObjectRef& o);
  // Error 91 for a handle the host does not hold.
  MorielCommuns14::ObjectRef object(int64_t h) const;
  // Lets the handle go; false when it was not held.
  bool release(int64_t h, MorielCommuns14::ObjectRef* released = nullptr);
  size_t size() const { return byHandle_.size(); }

 private:
  int64_t next_ = 1;
  std::unordered_map<int64_t, MorielCommuns14::ObjectRef> byHandle_;
  std::unordered_map<const MorielCommuns14::Object*, int64_t> byObject_;
};

// Limits on what a peer may send: values nested deeper than kMaxValueDepth (a subtype inside a subtype,
// an array inside an array) are refused with error 5, arrays with more than kMaxArrayDims dimensions
// with error 9.
inline constexpr int kMaxValueDepth = 32;
inline constexpr size_t kMaxArrayDims = 60;

json toJson(const MorielCommuns14::Variant& v, Handles& handles);
// A bare string is a String, true/false a Boolean, a whole number a Long (a Double beyond 32 bits),
// another number a Double, null a Null; an object with "vt" names its subtype. Error 13 otherwise.
// A Currency beyond its range is error 6; an array's bounds must describe exactly the elements given
// (error 9), checked before anything is allocated.
MorielCommuns14::Variant fromJson(const json& j, const Handles& handles);
MorielCommuns14::VarType varTypeByName(const std::string& name);  // error 13 for an unknown name

// The whole type library as JSON.
json typeLibraryJson();

// A value as people read it (for `get`, `call` and the demo).
std::string displayText(const MorielCommuns14::Variant& v);

}  // namespace mc14
