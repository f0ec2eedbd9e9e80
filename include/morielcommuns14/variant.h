// Variant: the automation runtime's tagged value, with the one coercion routine that every Let,
// argument and result goes through.
#pragma once
#include <morielcommuns14/export.h>
#include <cstdint>
#include <atomic>
#include <cstring>
#include <memory>
#include <span>
#include <string_view>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include <morielcommuns14/text.h>

namespace MorielCommuns14 {

class Object;
using ObjectRef = std::shared_ptr<Object>;

// Subtype numbers follow the platform's VARTYPE values.
enum class VarType : uint16_t {
  Empty = 0,
  Null = 1,
  Integer = 2,
  Long = 3,
  Single = 4,
  Double = 5,
  Currency = 6,
  Date = 7,
  String = 8,
  Object = 9,
  Error = 10,
  Boolean = 11,
  Variant = 12,  // only as a declared type: "any subtype"
  Decimal = 14,
  I1 = 16,
  Byte = 17,
  UI2 = 18,
  UI4 = 19,
  I8 = 20,
  UI8 = 21,
  Int = 22,   // a 32-bit integer a client sent as the machine's int, told apart from Long
  UInt = 23,
  Record = 36,  // only as a declared type: a user-defined record held in a record field
  Array = 0x2000,
};

MC14_EXPORT std::string_view typeName(VarType vt);  // "Integer", "String", ...

// 64-bit fixed point with four decimals: the value times 10,000.
struct MC14_EXPORT Currency {
  int64_t scaled = 0;
  friend bool operator==(const Currency&, const Currency&) = default;
};

// Automation date: days since 30 December 1899; the fraction is the time of day.
struct MC14_EXPORT Date {
  double value = 0;
  friend bool operator==(const Date&, const Date&) = default;
};

// An error value (also the "missing argument" marker).
struct MC14_EXPORT ErrorValue {
  int32_t scode = 0;
  friend bool operator==(const ErrorValue&, const ErrorValue&) = default;
};
inline constexpr int32_t kParamNotFound = static_cast<int32_t>(0x80020004u);

// A client's INT and UINT: 32-bit like Long and UI4, kept apart so that they go back as they came.
struct MC14_EXPORT IntValue {
  int32_t value = 0;
  friend bool operator==(const IntValue&, const IntValue&) = default;
};
struct MC14_EXPORT UIntValue {
  uint32_t value = 0;
  friend bool operator==(const UIntValue&, const UIntValue&) = default;
};

// A decimal number: a 96-bit unsigned integer (hi:lo) divided by ten to the power scale (0 to 28),
// with its sign. 2.5 and 2.50 are different values of the same number, as a client gives them.
struct MC14_EXPORT Decimal {
  uint64_t lo = 0;
  uint32_t hi = 0;
  uint8_t scale = 0;
  bool negative = false;
  friend bool operator==(const Decimal&, const Decimal&) = default;
};
// The decimal's digits with '.' or the separator given before the fraction, without the fraction's
// trailing zeros ("-12.345", "0").
MC14_EXPORT std::string decimalText(const Decimal& d, char decimal = '.');
// Reads "[-]digits[.digits]" (no blanks, no exponent): false when the text is not of that form, has more
// than 28 places or its digits exceed 96 bits.
MC14_EXPORT bool parseDecimal(std::string_view text, Decimal& out);

// A Boolean as the platform's 16 bits. True is -1, but a client may give any other non-zero value, which
// a variant keeps as given and which counts as true; numbers read those bits.
struct MC14_EXPORT BoolValue {
  int16_t bits = 0;
  friend bool operator==(const BoolValue&, const BoolValue&) = default;
};

struct MC14_EXPORT NullValue {
  friend bool operator==(const NullValue&, const NullValue&) = default;
};

class Array;

// The text of a String variant. Short texts sit in place; longer ones live in an immutable,
// reference-counted block that copies share, and one block can hold the texts of many values (the
// pieces of a split text, in one allocation instead of one each). Nothing writes into a block once
// made, so a value stays valid and unchanged whatever happens to the values it was copied from.
class MC14_EXPORT VString {
 public:
  static constexpr size_t kLocal = 8;  // units held in place, without a block

  // Shared characters: a block whose texts many values point into.
  class MC14_EXPORT Block {
   public:
    // A block of a copy of text; the caller holds one reference.
    static Block* copyOf(std::u16string_view text);
    // A block of units characters for its maker to fill before any value points into it; the caller
    // holds one reference.
    static Block* make(size_t units);
    char16_t* fill() noexcept { return const_cast<char16_t*>(chars_); }
    // A block that takes over s without copying it; the caller holds one reference.
    static Block* adopt(String&& s);
    void retain(size_t n = 1) noexcept { refs_.fetch_add(n, std::memory_order_relaxed); }
    void release(size_t n = 1) noexcept {
      // The caller's n references are all there are when the count reads n: no other value can take
      // one any more, so the block goes without a locked decrement (the common case of a Get's copy).
      // acquire/acq_rel: the last owner sees every other owner's reads done before it frees the
      // characters.
      if (refs_.load(std::memory_order_acquire) == n || refs_.fetch_sub(n, std::memory_order_acq_rel) == n) destroy();
    }
    const char16_t* chars() const noexcept { return chars_; }

   private:
    Block() = default;
    void destroy() noexcept;
    std::atomic<size_t> refs_{1};
    const char16_t* chars_ = nullptr;
    String* owned_ = nullptr;  // the adopted string, when the characters are its own
  };

  VString() noexcept : local_{} {}
  explicit VString(std::u16string_view s);
  explicit VString(String&& s);
  // part lies inside the characters of block, whose reference the new value takes over (or releases
  // when part is short enough to sit in place).
  VString(Block* block, std::u16string_view part) noexcept;
  // The representation moves as bytes: a block pointer, a length and either a pointer or the units.
  VString(const VString& o) noexcept : block_(o.block_), size_(o.size_) {
    std::memcpy(bytes_, o.bytes_, sizeof bytes_);
    if (block_) block_->retain();
  }
  VString(VString&& o) noexcept : block_(o.block_), size_(o.size_) {
    std::memcpy(bytes_, o.bytes_, sizeof bytes_);
    o.block_ = nullptr;
    o.size_ = 0;
  }
  VString& operator=(const VString& o) noexcept {
    VString(o).swap(*this);
    return *this;
  }
  VString& operator=(VString&& o) noexcept {
    VString(std::move(o)).swap(*this);
    return *this;
  }
  ~VString() {
    if (block_) block_->release();
  }
  void swap(VString& o) noexcept {
    std::swap(block_, o.block_);
    std::swap(size_, o.size_);
    unsigned char t[sizeof bytes_];
    std::memcpy(t, bytes_, sizeof t);
    std::memcpy(bytes_, o.bytes_, sizeof t);
    std::memcpy(o.bytes_, t, sizeof t);
  }

  // Gives up the reference to the block without releasing it, for a caller that releases many at
  // once; the value is left empty.
  Block* detach() noexcept {
    Block* b = block_;
    block_ = nullptr;
    size_ = 0;
    return b;
  }

  bool shared() const noexcept { return block_ != nullptr; }
  std::u16string_view view() const noexcept { return {block_ ? data_ : local_, size_}; }
  size_t size() const noexcept { return size_; }
  friend bool operator==(const VString& a, const VString& b) noexcept { return a.view() == b.view(); }

 private:
  Block* block_ = nullptr;  // the owner of the characters, or none when they sit in place
  size_t size_ = 0;
  union {
    const char16_t* data_;      // with a block
    char16_t local_[kLocal];    // without
    unsigned char bytes_[kLocal * sizeof(char16_t)];
  };
};

// Arrays are copied with their variant, as the runtime copies a SAFEARRAY.
class MC14_EXPORT ArrayBox {
 public:
  ArrayBox();
  explicit ArrayBox(Array a);
  ArrayBox(const ArrayBox& o);
  ArrayBox(ArrayBox&&) noexcept;
  ArrayBox& operator=(const ArrayBox& o);
  ArrayBox& operator=(ArrayBox&&) noexcept;
  ~ArrayBox();
  Array& get() { return *p_; }
  const Array& get() const { return *p_; }
  friend bool operator==(const ArrayBox& a, const ArrayBox& b);

 private:
  std::unique_ptr<Array> p_;
};

class MC14_EXPORT Variant {
 public:
  using Storage = std::variant<std::monostate, NullValue, int16_t, int32_t, float, double, Currency, Date,
                               VString, ObjectRef, ErrorValue, BoolValue, uint8_t, ArrayBox, int8_t, uint16_t,
                               uint32_t, int64_t, uint64_t, IntValue, UIntValue, Decimal>;

  Variant() = default;
  Variant(NullValue v) : v_(v) {}
  Variant(int16_t v) : v_(v) {}
  Variant(int32_t v) : v_(v) {}
  Variant(float v) : v_(v) {}
  Variant(double v) : v_(v) {}
  Variant(Currency v) : v_(v) {}
  Variant(Date v) : v_(v) {}
  Variant(String&& v) : v_(VString(std::move(v))) {}
  Variant(const String& v) : v_(VString(std::u16string_view(v))) {}
  Variant(std::u16string_view v) : v_(VString(v)) {}
  Variant(const char16_t* v) : v_(VString(std::u16string_view(v))) {}
  Variant(VString v) : v_(std::move(v)) {}
  Variant(ObjectRef v) : v_(std::move(v)) {}
  Variant(ErrorValue v) : v_(v) {}
  Variant(bool v) : v_(BoolValue{static_cast<int16_t>(v ? -1 : 0)}) {}
  Variant(BoolValue v) : v_(v) {}
  Variant(uint8_t v) : v_(v) {}
  Variant(int8_t v) : v_(v) {}
  Variant(uint16_t v) : v_(v) {}
  Variant(uint32_t v) : v_(v) {}
  Variant(int64_t v) : v_(v) {}
  Variant(uint64_t v) : v_(v) {}
  Variant(IntValue v) : v_(v) {}
  Variant(UIntValue v) : v_(v) {}
  Variant(Decimal v) : v_(v) {}
  Variant(Array a);
  template <class T>
    requires std::is_base_of_v<Object, T>
  Variant(std::shared_ptr<T> o) : v_(ObjectRef(std::move(o))) {}

  static Variant null() { return Variant(NullValue{}); }
  static Variant missing() { return Variant(ErrorValue{kParamNotFound}); }
  static Variant nothing() { return Variant(ObjectRef{}); }

  VarType vt() const;
  bool isEmpty() const { return v_.index() == 0; }
  bool isNull() const { return v_.index() == 1; }
  bool isMissing() const;
  bool isObject() const { return std::holds_alternative<ObjectRef>(v_); }
  bool isArray() const { return std::holds_alternative<ArrayBox>(v_); }

  // get<bool>() reads a Boolean's truth, by value; the other alternatives are given by reference.
  template <class T>
  decltype(auto) get() const {
    if constexpr (std::is_same_v<T, bool>) return std::get<BoolValue>(v_).bits != 0;
    else return std::get<T>(v_);
  }
  template <class T>
  decltype(auto) get() {
    if constexpr (std::is_same_v<T, bool>) return std::get<BoolValue>(v_).bits != 0;
    else return std::get<T>(v_);
  }
  // The text of a String value, valid while this variant holds it.
  std::u16string_view str() const { return std::get<VString>(v_).view(); }
  const ObjectRef& object() const { return std::get<ObjectRef>(v_); }
  Array& array() { return std::get<ArrayBox>(v_).get(); }
  const Array& array() const { return std::get<ArrayBox>(v_).get(); }

  const Storage& storage() const { return v_; }
  friend bool operator==(const Variant& a, const Variant& b) { return a.v_ == b.v_; }

 private:
  friend class Array;
  Storage v_;
};

struct MC14_EXPORT Bound {
  int32_t lbound = 0;
  int32_t count = 0;
  friend bool operator==(const Bound&, const Bound&) = default;
};

// An array with its own lower bounds, one or more dimensions, elements of one declared subtype
// (Variant for an array of variants). Element (i, j) of a two-dimensional array lies at
// (i - lb0) + count0 * (j - lb1), the first index running fastest as in a SAFEARRAY.
class MC14_EXPORT Array {
 public:
  Array() = default;
  Array(VarType elementType, std::vector<Bound> bounds);
  Array(const Array&) = default;
  Array(Array&&) noexcept = default;
  Array& operator=(const Array&) = default;
  Array& operator=(Array&&) noexcept = default;
  ~Array();
  // One dimension from lbound, holding the given elements.
  static Array of(VarType elementType, int32_t lbound, std::vector<Variant> elements);

  VarType elementType() const { return elementType_; }
  int32_t dims() const { return static_cast<int32_t>(bounds_.size()); }
  int32_t lbound(int32_t dim = 1) const;  // error 9 for a dimension the array lacks
  int32_t ubound(int32_t dim = 1) const;
  const std::vector<Bound>& bounds() const { return bounds_; }
  size_t size() const { return data_.size(); }

  // Subscripts in dimension order; error 9 when one lies outside its bounds or their count differs.
  Variant& at(std::span<const int32_t> index);
  const Variant& at(std::span<const int32_t> index) const;
  Variant& at(int32_t i) { return at(std::span<const int32_t>(&i, 1)); }
  const Variant& at(int32_t i) const { return at(std::span<const int32_t>(&i, 1)); }
  // Store a value coerced to the element type.
  void set(int32_t i, const Variant& v);

  std::vector<Variant>& elements() { return data_; }
  const std::vector<Variant>& elements() const { return data_; }
  friend bool operator==(const Array&, const Array&) = default;

 private:
  size_t offset(std::span<const int32_t> index) const;
  VarType elementType_ = VarType::Variant;
  std::vector<Bound> bounds_;
  std::vector<Variant> data_;
};

struct UserLocale;

// The runtime's coercion, as the platform's dispatch layer converts a value of another type. Numbers,
// dates and text convert through the locale given (the user's locale in the first form); integer
// targets round half to even; out of range is error 6, not convertible error 13 (Null and error values
// included). Converting to VarType::Variant returns the value unchanged.
MC14_EXPORT Variant coerce(const Variant& v, VarType target);
MC14_EXPORT Variant coerce(const Variant& v, VarType target, const UserLocale& locale);

MC14_EXPORT int16_t toInteger(const Variant& v);
MC14_EXPORT int32_t toLong(const Variant& v);
MC14_EXPORT float toSingle(const Variant& v);
MC14_EXPORT double toDouble(const Variant& v);
MC14_EXPORT Currency toCurrency(const Variant& v);
MC14_EXPORT Date toDate(const Variant& v);
MC14_EXPORT String toString(const Variant& v);
MC14_EXPORT bool toBoolean(const Variant& v);
MC14_EXPORT uint8_t toByte(const Variant& v);
MC14_EXPORT ObjectRef toObject(const Variant& v);  // error 424 for a value that is not an object (Empty gives null)

// Number and text helpers of the runtime, exposed for the classes that format or read numbers.
MC14_EXPORT String formatDouble(double d);  // up to 15 significant digits, the user's decimal separator
// formatDouble(d) appended to out with the given separator: for writers of long texts that read the
// locale once.
MC14_EXPORT void appendDouble(String& out, double d, char16_t decimal);
MC14_EXPORT String formatSingle(float f);   // up to 7 significant digits
// Parses a number written under the user's locale (blanks around, a sign before or after, parentheses,
// the currency symbol, group separators, decimal separator, exponent, "&H" hex and "&O" octal); false
// when the text is not a number.
MC14_EXPORT bool parseNumber(std::u16string_view text, double& out);
// Rounds half to even to a whole number.
MC14_EXPORT double roundHalfEven(double d);

}  // namespace MorielCommuns14
