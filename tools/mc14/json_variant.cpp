/*
 * Carries Variants over a JSON connection and back, and describes the type library in the same
 * notation. toJson tags each value with its subtype under "vt" and replaces objects by numbers
 * from a Handles table; fromJson reads the tags, recursing through nested values with a depth
 * count, and looks the numbers up in that table. A value too wide for a JSON double travels as
 * text and is read back by its own exact path. Input that does not fit ends in an AutomationError,
 * which the caller has to catch.
 */
#include "json_variant.h"


#include <charconv>
#include <cmath>
#include <limits>

#include <morielcommuns14/date.h>
#include <morielcommuns14/error.h>
#include <morielcommuns14/morielcommuns14.h>

namespace mc14 {

using namespace MorielCommuns14;

// Two maps are kept in step: one finds the object for a handle, the other finds the handle for an
// object's address. next_ only grows, so a number is not given out twice; an object released and
// held again gets a new one. toJson deals with a null reference itself and does not pass it here.
int64_t Handles::hold(const ObjectRef& o) {
  auto it = byObject_.find(o.get());
  if (it != byObject_.end()) return it->second;
  const int64_t h = next_++;
  byHandle_.emplace(h, o);
  byObject_.emplace(o.get(), h);
  return h;
}

ObjectRef Handles::object(int64_t h) const {
  auto it = byHandle_.find(h);
  if (it != byHandle_.end()) return it->second;
  // Handles are handed out in increasing order: one below the next was held once and let go.
  const std::string what = h >= 1 && h < next_ ? "handle " + std::to_string(h) + " was released"
                                               : "no object has handle " + std::to_string(h);
  throw AutomationError(err::ObjectVariableNotSet,
                        std::string(standardDescription(err::ObjectVariableNotSet)) + ": " + what);
}

// Both entries have to go. An address left in byObject_ could later belong to a different object,
// which hold would then give the dead handle. When `released` is given, the reference moves to the
// caller, who decides when it ends; it is left untouched if the handle was not held.
bool Handles::release(int64_t h, ObjectRef* released) {
  auto it = byHandle_.find(h);
  if (it == byHandle_.end()) return false;
  // Has to come before the move below, while the entry still has the pointer that serves as key.
  byObject_.erase(it->second.get());
  if (released) *released = std::move(it->second);
  byHandle_.erase(it);
  return true;
}

// Names are compared exactly, case included: "Int" is unknown, while "INT" and "Integer" are two
// subtypes. "Missing" is not in the table, so fromJsonAt deals with it before calling here.
VarType varTypeByName(const std::string& name) {
  static const std::pair<const char*, VarType> kNames[] = {
      {"Empty", VarType::Empty},     {"Null", VarType::Null},       {"Integer", VarType::Integer},
      {"Long", VarType::Long},       {"Single", VarType::Single},   {"Double", VarType::Double},
      {"Currency", VarType::Currency}, {"Date", VarType::Date},     {"String", VarType::String},
      {"Object", VarType::Object},   {"Error", VarType::Error},     {"Boolean", VarType::Boolean},
      {"Variant", VarType::Variant}, {"Byte", VarType::Byte},       {"Array", VarType::Array},
      {"Decimal", VarType::Decimal}, {"I1", VarType::I1},           {"UI2", VarType::UI2},
      {"UI4", VarType::UI4},         {"I8", VarType::I8},           {"UI8", VarType::UI8},
      {"INT", VarType::Int},         {"UINT", VarType::UInt}};
  for (const auto& [n, vt] : kNames)
    if (name == n) return vt;
  throw AutomationError(err::TypeMismatch, "Type mismatch: unknown subtype \"" + name + "\"");
}

namespace {

std::string currencyText(Currency c) {
  const bool neg = c.scaled < 0;
  // Subtracting in unsigned arithmetic gives the right magnitude even for the smallest int64_t,
  // whose negation would overflow as a signed number.
  const uint64_t a = neg ? 0 - static_cast<uint64_t>(c.scaled) : static_cast<uint64_t>(c.scaled);
  std::string frac = std::to_string(a % 10000);
  // Pads the ten-thousandths to four places: a scaled value of -5 gives "5", then "0005", and the
  // result is "-0.0005".
  frac.insert(0, 4 - frac.size(), '0');
  return (neg ? "-" : "") + std::to_string(a / 10000) + "." + frac;
}

// Takes a JSON number or a text of digits. Whole numbers and text are scaled in integer
// arithmetic, so that they do not pass through a double; a number with a fraction goes through
// toCurrency.
Currency currencyFrom(const json& v) {
  constexpr int64_t kMaxWhole = std::numeric_limits<int64_t>::max() / 10000;  // 922337203685477
  // Tested before the signed case because is_number_integer is also true for unsigned numbers. The
  // largest whole amount let through, 922337203685477, gives 9223372036854770000 when scaled,
  // which still fits.
  if (v.is_number_unsigned()) {
    if (v.get<uint64_t>() > static_cast<uint64_t>(kMaxWhole)) raise(err::Overflow);
    return Currency{static_cast<int64_t>(v.get<uint64_t>()) * 10000};
  }
  if (v.is_number_integer()) {
    const int64_t n = v.get<int64_t>();
    if (n > kMaxWhole || n < -kMaxWhole - 1) raise(err::Overflow);
    return Currency{n * 10000};
  }
  if (v.is_number()) return toCurrency(Variant(v.get<double>()));
  if (!v.is_string()) raise(err::TypeMismatch);
  // "12.3400": exact decimal reading, independent of the user's locale. The magnitude is gathered as
  // a negative number, whose range reaches one further than the positive one (the smallest Currency).
  const std::string s = v.get<std::string>();
  size_t i = 0;
  bool neg = false;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) neg = s[i++] == '-';
  int64_t whole = 0, frac = 0;
  int fd = 0;
  bool any = false;
  for (; i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])); ++i, any = true) {
    // Each digit is subtracted, so "12" goes from 0 to -1 to -12. The first test stops a long run
    // of digits before the product can leave the range.
    if (whole < -kMaxWhole - 1 || __builtin_mul_overflow(whole, 10, &whole) ||
        __builtin_sub_overflow(whole, s[i] - '0', &whole))
      raise(err::Overflow);
  }
  if (i < s.size() && s[i] == '.') {
    // Digits after the fourth place are still checked but not kept: "1.23456" reads as 1.2345.
    for (++i; i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])); ++i, any = true)
      if (fd < 4) frac = frac * 10 + (s[i] - '0'), ++fd;
  }
  // One digit on either side of the point is enough, so ".5" and "5." are read, while "", "-" and
  // "." are refused. Anything left after the number, even a blank, is refused too.
  if (!any || i != s.size()) raise(err::TypeMismatch);
  while (fd < 4) frac *= 10, ++fd;
  int64_t scaled = 0;  // -|amount| in ten-thousandths
  if (__builtin_mul_overflow(whole, 10000, &scaled) || __builtin_sub_overflow(scaled, frac, &scaled))
    raise(err::Overflow);
  // "-922337203685477.5808" lands exactly on the smallest int64_t and is kept. The same digits
  // without the sign have no positive counterpart, and negating them below would overflow.
  if (!neg && scaled == std::numeric_limits<int64_t>::min()) raise(err::Overflow);
  return Currency{neg ? scaled : -scaled};
}

// A JSON number that must be a whole number within Long's range (a bound, a lower bound, a count).
int32_t wholeLong(const json& v, const char* what) {
  // Compared as unsigned, so that a huge number cannot turn negative on the way and pass for a
  // small one.
  if (v.is_number_unsigned() && v.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
    return static_cast<int32_t>(v.get<uint64_t>());
  if (v.is_number_integer() && !v.is_number_unsigned()) {
    const int64_t n = v.get<int64_t>();
    if (n >= std::numeric_limits<int32_t>::min() && n <= std::numeric_limits<int32_t>::max())
      return static_cast<int32_t>(n);
  }
  // A whole number that gets here is outside Long's range and is error 6. What remains, such as
  // text or 1.0, which JSON holds as a floating-point number, is error 13 with the field's name.
  if (v.is_number_integer()) raise(err::Overflow);
  throw AutomationError(err::TypeMismatch, std::string("Type mismatch: \"") + what + "\" is a whole number");
}

// JSON has no notation for NaN or the infinities, so they go out as null.
json number(double d) {
  if (std::isfinite(d)) return d;
  return nullptr;
}

json singleNumber(float f) {
  // The shortest text that reads back as the same Single, so 0.1 stays 0.1.
  char buf[32];
  // Widening the Single 0.1 directly would give 0.10000000149011612. Going through its shortest
  // text "0.1" and reading that as a double keeps the short form.
  auto r = std::to_chars(buf, buf + sizeof buf, f);
  double d = 0;
  std::from_chars(buf, r.ptr, d);
  return number(d);
}

}  // namespace

// Not a pure conversion: objects met on the way, those inside arrays included, enter `handles` and
// stay there until the handle is released. Arrays recurse element by element.
json toJson(const Variant& v, Handles& handles) {
  switch (v.vt()) {
    case VarType::Empty: return {{"vt", "Empty"}};
    case VarType::Null: return {{"vt", "Null"}};
    case VarType::Integer: return {{"vt", "Integer"}, {"v", v.get<int16_t>()}};
    case VarType::Long: return {{"vt", "Long"}, {"v", v.get<int32_t>()}};
    case VarType::Byte: return {{"vt", "Byte"}, {"v", v.get<uint8_t>()}};
    case VarType::Single: return {{"vt", "Single"}, {"v", singleNumber(v.get<float>())}};
    case VarType::Double: return {{"vt", "Double"}, {"v", number(v.get<double>())}};
    case VarType::Currency: return {{"vt", "Currency"}, {"v", currencyText(v.get<Currency>())}};
    case VarType::Date: {
      json out = {{"vt", "Date"}, {"v", number(v.get<Date>().value)}};
      // The text is an extra for the reader and is left out for a number outside the date range;
      // "v" is there either way.
      if (dates::inRange(v.get<Date>().value)) out["iso"] = toUtf8(dates::format(v.get<Date>().value, dates::Style::Iso));
      return out;
    }
    case VarType::String: return {{"vt", "String"}, {"v", toUtf8(v.str())}};
    case VarType::Boolean: return {{"vt", "Boolean"}, {"v", v.get<bool>()}};
    case VarType::Error:
      // A missing argument is held as an Error value, so it has to be told apart before the plain
      // error code is read.
      if (v.isMissing()) return {{"vt", "Missing"}};
      return {{"vt", "Error"}, {"v", v.get<ErrorValue>().scode}};
    case VarType::Object: {
      const ObjectRef& o = v.object();
      // Nothing has no class to name and takes no handle; fromJsonAt turns the null "h" back into
      // Nothing.
      if (!o) return {{"vt", "Object"}, {"h", nullptr}};
      return {{"vt", "Object"}, {"h", handles.hold(o)}, {"class", std::string(o->classInfo().name)}};
    }
    case VarType::Array: {
      const Array& a = v.array();
      json items = json::array();
      // Elements go out as one flat list in storage order, whatever the number of dimensions.
      // arrayFromJson fills its array in that same order, so the two must change together.
      for (const auto& e : a.elements()) items.push_back(toJson(e, handles));
      json out = {{"vt", "Array"}, {"of", std::string(typeName(a.elementType()))}};
      // One dimension needs only its lower bound, since the length of "v" gives the count. Other
      // arrays, including those without dimensions, list their bounds.
      if (a.dims() == 1) {
        out["lbound"] = a.lbound(1);
      } else {
        json bounds = json::array();
        for (const auto& b : a.bounds()) bounds.push_back({{"lbound", b.lbound}, {"count", b.count}});
        out["bounds"] = bounds;
      }
      out["v"] = items;
      return out;
    }
    case VarType::I1: return {{"vt", "I1"}, {"v", v.get<int8_t>()}};
    case VarType::UI2: return {{"vt", "UI2"}, {"v", v.get<uint16_t>()}};
    case VarType::UI4: return {{"vt", "UI4"}, {"v", v.get<uint32_t>()}};
    case VarType::Int: return {{"vt", "INT"}, {"v", v.get<IntValue>().value}};
    case VarType::UInt: return {{"vt", "UINT"}, {"v", v.get<UIntValue>().value}};
    // 64-bit values and decimals as text: a peer reading JSON numbers as doubles would lose digits.
    case VarType::I8: return {{"vt", "I8"}, {"v", std::to_string(v.get<int64_t>())}};
    case VarType::UI8: return {{"vt", "UI8"}, {"v", std::to_string(v.get<uint64_t>())}};
    case VarType::Decimal: return {{"vt", "Decimal"}, {"v", decimalText(v.get<Decimal>())}};
    case VarType::Variant:
    case VarType::Record: break;  // declared types only: no value holds them
  }
  return {{"vt", "Empty"}};
}

namespace {

Variant fromJsonAt(const json& j, const Handles& handles, int depth);

// The elements' count that the bounds describe, or -1 when it exceeds `limit`; checked before any
// allocation, so a request declaring fifty million elements and giving none costs nothing.
int64_t elementCount(const std::vector<Bound>& bounds, size_t limit) {
  // Without this, the product would start at 1 and an array without dimensions would seem to hold
  // one element.
  if (bounds.empty()) return 0;
  uint64_t n = 1;
  for (const auto& b : bounds) {
    if (b.count < 0) raise(err::Overflow);
    // The limit is tested after each factor, and a product that wraps around is caught as well.
    // With 10 elements given, bounds of 50000 by 1000 stop at the first factor.
    if (__builtin_mul_overflow(n, static_cast<uint64_t>(b.count), &n) || n > limit) return -1;
  }
  return static_cast<int64_t>(n);
}

// Works in a fixed order: element type, items, bounds, checks on the bounds, and only then the
// allocation. `depth` is the level of the array itself; its elements are read one level deeper.
// Without "of" the elements are Variants.
Variant arrayFromJson(const json& j, const Handles& handles, int depth) {
  if (j.contains("of") && !j["of"].is_string()) raise(err::TypeMismatch);
  const VarType of = j.contains("of") ? varTypeByName(j["of"].get<std::string>()) : VarType::Variant;
  if (!j.contains("v")) throw AutomationError(err::TypeMismatch, "Type mismatch: \"Array\" needs \"v\"");
  const json& items = j["v"];
  if (!items.is_array()) raise(err::TypeMismatch);
  std::vector<Bound> bounds;
  if (j.contains("bounds")) {
    const json& bs = j["bounds"];
    if (!bs.is_array() || bs.size() > kMaxArrayDims)
      throw AutomationError(err::SubscriptOutOfRange, "Subscript out of range: \"bounds\" lists 1 to " +
                                                          std::to_string(kMaxArrayDims) + " dimensions");
    for (const auto& b : bs) {
      if (!b.is_object() || !b.contains("lbound") || !b.contains("count")) raise(err::TypeMismatch);
      bounds.push_back(Bound{wholeLong(b["lbound"], "lbound"), wholeLong(b["count"], "count")});
    }
  } else {
    // Protects the cast of the item count to int32_t in the next line.
    if (items.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) raise(err::Overflow);
    bounds.push_back(Bound{j.contains("lbound") ? wholeLong(j["lbound"], "lbound") : 0, static_cast<int32_t>(items.size())});
  }
  // The upper bound must also be a Long. The sum is made in 64 bits so that it cannot wrap: lower
  // bound 2147483647 with a count of 1 passes, with a count of 2 it is error 6.
  for (const auto& b : bounds)
    if (int64_t{b.lbound} + b.count - 1 > std::numeric_limits<int32_t>::max()) raise(err::Overflow);
  // The -1 for too many elements differs from every item count, so this one comparison refuses
  // both too many and too few.
  if (elementCount(bounds, items.size()) != static_cast<int64_t>(items.size()))
    throw AutomationError(err::SubscriptOutOfRange, "Subscript out of range: the bounds describe another number of elements than \"v\" gives");
  Array a(of, bounds);
  // Each item is read as a complete value of its own, then converted to the element type; a
  // failure in any of them abandons the whole array.
  for (size_t i = 0; i < items.size(); ++i) a.elements()[i] = coerce(fromJsonAt(items[i], handles, depth + 1), of);
  return a;
}

// A client's integer or decimal subtype from a JSON number or a text of digits ("-12.345"), every digit
// kept: error 6 outside the subtype's range, 13 for anything else.
Variant exactFrom(const json& v, VarType t) {
  if (v.is_string()) {
    Decimal d;
    if (!parseDecimal(v.get<std::string>(), d))
      throw AutomationError(err::TypeMismatch, "Type mismatch: \"" + v.get<std::string>() + "\" is not a decimal number");
    return coerce(Variant(d), t);
  }
  // Unsigned comes first: a number above the int64_t maximum also counts as an integer and would
  // turn negative if read as signed.
  if (v.is_number_unsigned()) return coerce(Variant(v.get<uint64_t>()), t);
  if (v.is_number_integer()) return coerce(Variant(v.get<int64_t>()), t);
  if (v.is_number()) return coerce(Variant(v.get<double>()), t);
  raise(err::TypeMismatch);
}

// Plain JSON scalars are settled first, then objects by their "vt". The subtypes that wrap a
// simple value read "v" by calling this method again and convert the result, so "v" may itself be
// tagged.
Variant fromJsonAt(const json& j, const Handles& handles, int depth) {
  // The outermost value is at depth 0, so 32 is the last depth accepted. The limit bounds the
  // recursion that a peer's input can cause.
  if (depth > kMaxValueDepth)
    throw AutomationError(err::InvalidProcedureCall, "Invalid procedure call or argument: a value nests deeper than " +
                                                         std::to_string(kMaxValueDepth) + " levels");
  if (j.is_string()) return fromUtf8(j.get<std::string>());
  if (j.is_boolean()) return j.get<bool>();
  if (j.is_null()) return Variant::null();
  if (j.is_number_integer()) {
    // A double holds every 32-bit integer exactly, so the range test is precise: 2147483647
    // becomes a Long and 2147483648 a Double. Above 2^53 digits may be lost; a peer that needs
    // them sends the number under "I8", "UI8" or "Decimal".
    const auto n = j.is_number_unsigned() ? static_cast<double>(j.get<uint64_t>()) : static_cast<double>(j.get<int64_t>());
    if (n >= -2147483648.0 && n <= 2147483647.0) return static_cast<int32_t>(n);
    return n;
  }
  if (j.is_number()) return j.get<double>();
  if (!j.is_object() || !j.contains("vt") || !j["vt"].is_string())
    throw AutomationError(err::TypeMismatch, "Type mismatch: a value is a JSON scalar or an object with \"vt\"");
  const std::string vt = j["vt"].get<std::string>();
  if (vt == "Missing") return Variant::missing();
  const VarType t = varTypeByName(vt);
  // Called only by the cases that use "v", so Empty, Null and Object can do without it. The
  // reference points into j and is valid as long as j is.
  auto need = [&]() -> const json& {
    if (!j.contains("v")) throw AutomationError(err::TypeMismatch, "Type mismatch: \"" + vt + "\" needs \"v\"");
    return j["v"];
  };
  switch (t) {
    case VarType::Empty: return Variant();
    case VarType::Null: return Variant::null();
    case VarType::Integer: return coerce(fromJsonAt(need(), handles, depth + 1), VarType::Integer);
    case VarType::Long: return coerce(fromJsonAt(need(), handles, depth + 1), VarType::Long);
    case VarType::Byte: return coerce(fromJsonAt(need(), handles, depth + 1), VarType::Byte);
    case VarType::Single: return coerce(fromJsonAt(need(), handles, depth + 1), VarType::Single);
    case VarType::Double: return coerce(fromJsonAt(need(), handles, depth + 1), VarType::Double);
    // Reads "v" directly: through fromJsonAt a large amount would become a Double first and could
    // lose its last places.
    case VarType::Currency: return currencyFrom(need());
    case VarType::Date:
      // ISO 8601 text as well as the automation date number.
      if (need().is_string()) {
        if (auto d = dates::parseIso(need().get<std::string>())) return Date{*d};
      }
      // Reached by numbers and also by text that is not ISO, which is then left to the conversion
      // to Double.
      return Date{coerce(fromJsonAt(need(), handles, depth + 1), VarType::Double).get<double>()};
    case VarType::String: return toString(fromJsonAt(need(), handles, depth + 1));
    case VarType::Boolean: return toBoolean(fromJsonAt(need(), handles, depth + 1));
    case VarType::Error: return ErrorValue{toLong(fromJsonAt(need(), handles, depth + 1))};
    case VarType::Object: {
      // An absent "h" means the same as a null one. "class", which toJson adds, is not read here.
      if (!j.contains("h") || j["h"].is_null()) return Variant::nothing();
      if (!j["h"].is_number_integer()) raise(err::TypeMismatch);
      return handles.object(j["h"].get<int64_t>());
    }
    // Passes its own depth on unchanged, since arrayFromJson adds the level for the elements.
    case VarType::Array: return arrayFromJson(j, handles, depth);
    case VarType::Decimal:
    case VarType::I1:
    case VarType::UI2:
    case VarType::UI4:
    case VarType::I8:
    case VarType::UI8:
    case VarType::Int:
    // Avoids fromJsonAt for the same reason as Currency: a bare whole number beyond 32 bits would
    // come back as a Double.
    case VarType::UInt: return exactFrom(need(), t);
    case VarType::Variant:
    // "Variant" is a name that varTypeByName knows, as an array's element type, but a value cannot
    // be tagged with it: error 13.
    case VarType::Record: break;
  }
  raise(err::TypeMismatch);
}

}  // namespace

Variant fromJson(const json& j, const Handles& handles) { return fromJsonAt(j, handles, 0); }

namespace {

json typeJson(const TypeRef& t) { return std::string(t.name); }

json paramJson(const ParamDesc& p) {
  json j = {{"name", std::string(p.name)}, {"type", typeJson(p.type)}, {"byref", p.byref}, {"optional", p.optional}};
  if (p.defaultValue) {
    // toJson needs a table to write to. A throwaway one keeps the description of a parameter from
    // adding handles to the host's table.
    Handles none;
    j["default"] = toJson(*p.defaultValue, none);
  }
  return j;
}

}  // namespace

// Built afresh from the library's descriptors on each call, top down: classes with their functions
// and parameters, then records with their fields, then enums with their values. Lists keep the
// descriptors' order.
json typeLibraryJson() {
  const auto& lib = typeLibrary();
  json out = {{"name", std::string(lib.name)}, {"version", std::string(lib.version)}, {"guid", lib.guid.str()}};
  json cls = json::array();
  for (const auto& c : classes()) {
    json fns = json::array();
    for (const auto& f : *c.members) {
      json params = json::array();
      for (const auto& p : f.params) params.push_back(paramJson(p));
      fns.push_back({{"name", std::string(f.name)},
                     {"invkind", std::string(invokeKindName(f.kind))},
                     {"dispid", f.dispid},
                     {"slot", c.slot(f)},
                     {"type", typeJson(f.type)},
                     {"params", params}});
    }
    cls.push_back({{"name", std::string(c.name)},
                   {"kind", c.kind == ClassKind::Global ? "global" : "data"},
                   {"progid", c.progid()},
                   {"clsid", c.clsid.str()},
                   {"interface", {{"name", c.interfaceName()}, {"iid", c.iid.str()}, {"functions", fns}}}});
  }
  out["classes"] = cls;
  json recs = json::array();
  for (const auto& r : records()) {
    json fields = json::array();
    for (const auto& f : r.fields) {
      json fj = {{"name", std::string(f.name)}, {"type", typeJson(f.type)}};
      // Only a field that is a fixed array gets "count" and "lbound"; their absence tells the
      // reader that the field is a single value.
      if (f.arrayCount > 0) fj["count"] = f.arrayCount, fj["lbound"] = 0;
      fields.push_back(fj);
    }
    recs.push_back({{"name", std::string(r.name)}, {"guid", r.guid.str()}, {"fields", fields}});
  }
  out["records"] = recs;
  json ens = json::array();
  for (const auto& e : enums()) {
    json values = json::array();
    for (const auto& v : e.values) values.push_back({{"name", std::string(v.name)}, {"value", v.value}});
    ens.push_back({{"name", std::string(e.name)}, {"guid", e.guid.str()}, {"values", values}});
  }
  out["enums"] = ens;
  return out;
}

// Meant for reading, not for reading back: text carries no quotes, and an object shows its class
// name without taking a handle.
std::string displayText(const Variant& v) {
  switch (v.vt()) {
    case VarType::Empty: return "";
    case VarType::Null: return "Null";
    // Shown as a script prints it; the coercion's text of a Boolean is its number.
    case VarType::Boolean: return v.get<bool>() ? "True" : "False";
    case VarType::Object: return v.object() ? "<" + std::string(v.object()->classInfo().name) + ">" : "Nothing";
    case VarType::Error: return v.isMissing() ? "Missing" : "Error " + std::to_string(v.get<ErrorValue>().scode);
    case VarType::Array: {
      std::string s = "(";
      const auto& a = v.array();
      // Nested arrays recurse and show their own parentheses. Dimensions are not shown: a 2 by 2
      // array prints as four values in storage order.
      for (size_t i = 0; i < a.size(); ++i) s += (i ? ", " : "") + displayText(a.elements()[i]);
      return s + ")";
    }
    default: return toUtf8(toString(v));
  }
}

}  // namespace mc14
