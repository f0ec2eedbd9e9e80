// Variant, Array and the runtime's coercion between subtypes.
#include <morielcommuns14/variant.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>
#include <iterator>
#include <limits>
#include <optional>
#include <string>

#include <morielcommuns14/error.h>
#include <morielcommuns14/locale.h>
#include <morielcommuns14/object.h>

#include <morielcommuns14/date.h>
#include "frame/number.h"

namespace MorielCommuns14 {

// ---- names -------------------------------------------------------------------

std::string_view typeName(VarType vt) {
  switch (vt) {
    case VarType::Empty: return "Empty";
    case VarType::Null: return "Null";
    case VarType::Integer: return "Integer";
    case VarType::Long: return "Long";
    case VarType::Single: return "Single";
    case VarType::Double: return "Double";
    case VarType::Currency: return "Currency";
    case VarType::Date: return "Date";
    case VarType::String: return "String";
    case VarType::Object: return "Object";
    case VarType::Error: return "Error";
    case VarType::Boolean: return "Boolean";
    case VarType::Variant: return "Variant";
    case VarType::Byte: return "Byte";
    case VarType::Decimal: return "Decimal";
    case VarType::I1: return "I1";
    case VarType::UI2: return "UI2";
    case VarType::UI4: return "UI4";
    case VarType::I8: return "I8";
    case VarType::UI8: return "UI8";
    case VarType::Int: return "INT";
    case VarType::UInt: return "UINT";
    case VarType::Record: return "Record";
    case VarType::Array: return "Array";
  }
  return "Unknown";
}

// ---- VString ---------------------------------------------------------------------

VString::Block* VString::Block::make(size_t units) {
  // The header and the characters in one allocation.
  void* raw = ::operator new(sizeof(Block) + units * sizeof(char16_t));
  Block* b = new (raw) Block();
  b->chars_ = reinterpret_cast<char16_t*>(static_cast<unsigned char*>(raw) + sizeof(Block));
  return b;
}

VString::Block* VString::Block::copyOf(std::u16string_view text) {
  Block* b = make(text.size());
  if (!text.empty()) std::memcpy(b->fill(), text.data(), text.size() * sizeof(char16_t));
  return b;
}

VString::Block* VString::Block::adopt(String&& s) {
  void* raw = ::operator new(sizeof(Block) + sizeof(String));
  Block* b = new (raw) Block();
  b->owned_ = new (static_cast<unsigned char*>(raw) + sizeof(Block)) String(std::move(s));
  b->chars_ = b->owned_->data();
  return b;
}

void VString::Block::destroy() noexcept {
  if (owned_) owned_->~String();
  this->~Block();
  ::operator delete(static_cast<void*>(this));
}

VString::VString(std::u16string_view s) : size_(s.size()) {
  if (s.size() <= kLocal) {
    std::memset(bytes_, 0, sizeof bytes_);
    if (!s.empty()) std::memcpy(local_, s.data(), s.size() * sizeof(char16_t));
  } else {
    block_ = Block::copyOf(s);
    data_ = block_->chars();
  }
}

VString::VString(String&& s) : size_(s.size()) {
  if (s.size() <= kLocal) {
    std::memset(bytes_, 0, sizeof bytes_);
    if (!s.empty()) std::memcpy(local_, s.data(), s.size() * sizeof(char16_t));
  } else {
    block_ = Block::adopt(std::move(s));
    data_ = block_->chars();
  }
}

VString::VString(Block* block, std::u16string_view part) noexcept : size_(part.size()) {
  if (part.size() <= kLocal) {
    std::memset(bytes_, 0, sizeof bytes_);
    if (!part.empty()) std::memcpy(local_, part.data(), part.size() * sizeof(char16_t));
    block->release();
  } else {
    block_ = block;
    data_ = part.data();
  }
}

// ---- ArrayBox and Array --------------------------------------------------------

ArrayBox::ArrayBox() : p_(std::make_unique<Array>()) {}
ArrayBox::ArrayBox(Array a) : p_(std::make_unique<Array>(std::move(a))) {}
ArrayBox::ArrayBox(const ArrayBox& o) : p_(std::make_unique<Array>(*o.p_)) {}
ArrayBox::ArrayBox(ArrayBox&&) noexcept = default;
ArrayBox& ArrayBox::operator=(const ArrayBox& o) {
  if (this != &o) p_ = std::make_unique<Array>(*o.p_);
  return *this;
}
ArrayBox& ArrayBox::operator=(ArrayBox&&) noexcept = default;
ArrayBox::~ArrayBox() = default;
bool operator==(const ArrayBox& a, const ArrayBox& b) { return a.get() == b.get(); }

Variant::Variant(Array a) : v_(ArrayBox(std::move(a))) {}

namespace {

Variant zeroOf(VarType vt) {
  switch (vt) {
    case VarType::Integer: return int16_t{0};
    case VarType::Long: return int32_t{0};
    case VarType::Single: return 0.0f;
    case VarType::Double: return 0.0;
    case VarType::Currency: return Currency{};
    case VarType::Date: return Date{};
    case VarType::String: return String();
    case VarType::Boolean: return false;
    case VarType::Byte: return uint8_t{0};
    case VarType::Object: return ObjectRef{};
    case VarType::I1: return int8_t{0};
    case VarType::UI2: return uint16_t{0};
    case VarType::UI4: return uint32_t{0};
    case VarType::I8: return int64_t{0};
    case VarType::UI8: return uint64_t{0};
    case VarType::Int: return IntValue{};
    case VarType::UInt: return UIntValue{};
    case VarType::Decimal: return Decimal{};
    default: return Variant();
  }
}

}  // namespace

Array::Array(VarType elementType, std::vector<Bound> bounds) : elementType_(elementType), bounds_(std::move(bounds)) {
  size_t n = bounds_.empty() ? 0 : 1;
  for (const auto& b : bounds_) {
    if (b.count < 0 || __builtin_mul_overflow(n, static_cast<size_t>(b.count), &n)) raise(err::Overflow);
  }
  data_.assign(n, zeroOf(elementType_));
}

Array::~Array() {
  // Texts split from one text share its block: their references go back one run at a time, not one
  // atomic step per element.
  VString::Block* run = nullptr;
  size_t count = 0;
  for (Variant& v : data_) {
    VString* s = std::get_if<VString>(&v.v_);
    if (s == nullptr || !s->shared()) continue;
    VString::Block* b = s->detach();
    if (b != run) {
      if (run) run->release(count);
      run = b, count = 0;
    }
    ++count;
  }
  if (run) run->release(count);
}

Array Array::of(VarType elementType, int32_t lbound, std::vector<Variant> elements) {
  Array a;
  a.elementType_ = elementType;
  a.bounds_ = {Bound{lbound, static_cast<int32_t>(elements.size())}};
  a.data_ = std::move(elements);
  return a;
}

int32_t Array::lbound(int32_t dim) const {
  if (dim < 1 || dim > dims()) raise(err::SubscriptOutOfRange);
  return bounds_[dim - 1].lbound;
}

int32_t Array::ubound(int32_t dim) const {
  if (dim < 1 || dim > dims()) raise(err::SubscriptOutOfRange);
  const auto& b = bounds_[dim - 1];
  return static_cast<int32_t>(int64_t{b.lbound} + b.count - 1);
}

size_t Array::offset(std::span<const int32_t> index) const {
  if (index.size() != bounds_.size()) raise(err::SubscriptOutOfRange);
  size_t off = 0, stride = 1;
  for (size_t d = 0; d < bounds_.size(); ++d) {
    int64_t i = int64_t{index[d]} - bounds_[d].lbound;
    if (i < 0 || i >= bounds_[d].count) raise(err::SubscriptOutOfRange);
    off += static_cast<size_t>(i) * stride;
    stride *= static_cast<size_t>(bounds_[d].count);
  }
  return off;
}

Variant& Array::at(std::span<const int32_t> index) { return data_[offset(index)]; }
const Variant& Array::at(std::span<const int32_t> index) const { return data_[offset(index)]; }

void Array::set(int32_t i, const Variant& v) {
  Variant& slot = at(i);
  slot = coerce(v, elementType_);
}

// ---- Decimal -------------------------------------------------------------------

std::string decimalText(const Decimal& d, char decimal) {
  // The 96 bits in three 32-bit parts, divided by ten until nothing is left.
  uint32_t part[3] = {d.hi, static_cast<uint32_t>(d.lo >> 32), static_cast<uint32_t>(d.lo)};
  std::string digits;
  while (part[0] | part[1] | part[2]) {
    uint64_t rest = 0;
    for (uint32_t& p : part) {
      const uint64_t cur = (rest << 32) | p;
      p = static_cast<uint32_t>(cur / 10);
      rest = cur % 10;
    }
    digits.push_back(static_cast<char>('0' + rest));
  }
  while (digits.size() <= d.scale) digits.push_back('0');
  std::reverse(digits.begin(), digits.end());
  size_t end = digits.size();
  const size_t point = digits.size() - d.scale;
  while (end > point && digits[end - 1] == '0') --end;
  std::string out = d.negative && (d.lo | d.hi) ? "-" : "";
  out.append(digits, 0, point);
  if (end > point) {
    out.push_back(decimal);
    out.append(digits, point, end - point);
  }
  return out;
}

bool parseDecimal(std::string_view text, Decimal& out) {
  Decimal d;
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
    d.negative = text[0] == '-';
    text.remove_prefix(1);
  }
  uint32_t part[3] = {0, 0, 0};  // high to low
  bool point = false, any = false;
  for (const char c : text) {
    if (c == '.' && !point) {
      point = true;
      continue;
    }
    if (c < '0' || c > '9') return false;
    any = true;
    uint64_t carry = static_cast<uint64_t>(c - '0');
    for (int i = 2; i >= 0; --i) {
      const uint64_t cur = uint64_t{part[i]} * 10 + carry;
      part[i] = static_cast<uint32_t>(cur);
      carry = cur >> 32;
    }
    if (carry) return false;
    if (point && ++d.scale > 28) return false;
  }
  if (!any) return false;
  d.hi = part[0];
  d.lo = (uint64_t{part[1]} << 32) | part[2];
  out = d;
  return true;
}

// ---- Variant -------------------------------------------------------------------

VarType Variant::vt() const {
  static constexpr VarType kByIndex[] = {VarType::Empty,    VarType::Null,   VarType::Integer, VarType::Long,
                                         VarType::Single,   VarType::Double, VarType::Currency, VarType::Date,
                                         VarType::String,   VarType::Object, VarType::Error,   VarType::Boolean,
                                         VarType::Byte,     VarType::Array,  VarType::I1,      VarType::UI2,
                                         VarType::UI4,      VarType::I8,     VarType::UI8,     VarType::Int,
                                         VarType::UInt,     VarType::Decimal};
  static_assert(std::size(kByIndex) == std::variant_size_v<Storage>);
  return kByIndex[v_.index()];
}

bool Variant::isMissing() const {
  return std::holds_alternative<ErrorValue>(v_) && std::get<ErrorValue>(v_).scode == kParamNotFound;
}

// ---- numbers and text --------------------------------------------------------------

double roundHalfEven(double d) {
  double r = std::nearbyint(d);  // the default rounding mode is to nearest, ties to even
  return r;
}

namespace {

bool isBlank(char16_t c) { return c == u' ' || c == u'\t' || c == 0xA0; }

bool isSpaceLike(char16_t c) { return c == u' ' || c == 0xA0 || c == 0x202F; }

std::string exponentStyle(std::string s) {
  // "1.5e+16" -> "1.5E+16", "1e-07" -> "1E-07": the runtime writes an upper-case E and two digits at least.
  auto e = s.find('e');
  if (e == std::string::npos) return s;
  s[e] = 'E';
  return s;
}

String formatGeneral(double d, int precision) {
  if (d == 0) return u"0";
  if (std::isnan(d)) return u"NaN";
  if (std::isinf(d)) return d > 0 ? u"INF" : u"-INF";
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::general, precision);
  std::string s(buf, res.ptr);
  return fromUtf8(exponentStyle(s));
}

// n >= 0 in decimal digits at out.
char16_t* writeDigits(char16_t* out, uint64_t n) {
  char buf[24];
  const auto res = std::to_chars(buf, buf + sizeof buf, n);
  for (const char* p = buf; p != res.ptr; ++p) *out++ = static_cast<char16_t>(*p);
  return out;
}

// x rounded to a whole number, ties to even, for 0 <= x < 2^52: adding 2^52 leaves no fraction bits, and
// the sum is rounded in the default mode. Inline, where nearbyint is a call into libm on a baseline x86-64.
double roundWhole(double x) { return (x + 0x1p52) - 0x1p52; }

// A value that is a decimal of at most six places and fifteen digits (the nearest double to n / 10^k)
// is written from those digits, which are what fifteen significant digits give for it: the common
// case (quantities, prices, rates) without the cost of the general conversion. Null when v is not one.
char16_t* writeShortDecimal(char16_t* out, double v, char16_t decimal) {
  static constexpr double kPow10[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6};
  static constexpr uint64_t kPow10i[] = {1, 10, 100, 1000, 10000, 100000, 1000000};
  const double a = std::fabs(v);
  if (!(a >= 1e-4 && a < 1e15)) return nullptr;
  for (size_t k = 0; k < std::size(kPow10); ++k) {
    const double x = a * kPow10[k];
    if (x >= 1e15) return nullptr;
    const double scaled = roundWhole(x);
    if (scaled >= 1e15) return nullptr;
    if (scaled / kPow10[k] != a) continue;
    const auto n = static_cast<uint64_t>(scaled);
    if (v < 0) *out++ = u'-';
    out = writeDigits(out, n / kPow10i[k]);
    // k is the fewest places that give v back, so the fraction has no trailing zero to trim; it has
    // k places once its leading zeros are written.
    const uint64_t fraction = n % kPow10i[k];
    if (fraction == 0) return out;
    *out++ = decimal;
    for (size_t places = k; places > 1 && fraction < kPow10i[places - 1]; --places) *out++ = u'0';
    return writeDigits(out, fraction);
  }
  return nullptr;
}

}  // namespace

char16_t* writeDouble(char16_t* out, double d, char16_t decimal) {
  if (d == 0) {
    *out++ = u'0';
    return out;
  }
  if (char16_t* end = writeShortDecimal(out, d, decimal)) return end;
  if (std::isnan(d)) return std::char_traits<char16_t>::copy(out, u"NaN", 3) + 3;
  if (std::isinf(d)) {
    if (d < 0) *out++ = u'-';
    return std::char_traits<char16_t>::copy(out, u"INF", 3) + 3;
  }
  char buf[kDoubleTextLength];
  const auto res = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::general, 15);
  // The runtime writes an upper-case E: "1.5E+16", "1E-07".
  for (const char* p = buf; p != res.ptr; ++p) *out++ = *p == '.' ? decimal : *p == 'e' ? u'E' : static_cast<char16_t>(*p);
  return out;
}

void appendDouble(String& out, double d, char16_t decimal) {
  char16_t buf[kDoubleTextLength];
  out.append(buf, writeDouble(buf, d, decimal));
}

String formatDouble(double d) {
  String out;
  appendDouble(out, d, userLocale().decimal);
  return out;
}
String singleText(float f, char16_t decimal) {
  if (f == 0) return u"0";
  String out = formatGeneral(static_cast<double>(f), 7);
  if (decimal != u'.') std::replace(out.begin(), out.end(), u'.', decimal);
  return out;
}

String formatSingle(float f) { return singleText(f, userLocale().decimal); }

bool parseNumber(std::u16string_view text, double& out) { return parseNumberIn(text, out, userLocale()); }

int readHexOctal(std::u16string_view text, uint32_t& out) {
  if (text.size() < 2 || text[0] != u'&') return -1;
  const char16_t kind = text[1];
  const bool hex = kind == u'H' || kind == u'h';
  if (!hex && kind != u'O' && kind != u'o') return -1;
  const std::u16string_view digits = text.substr(2);
  if (digits.empty() || digits.size() > (hex ? 8u : 11u)) return 0;
  uint64_t v = 0;
  for (const char16_t c : digits) {
    int d = -1;
    if (c >= u'0' && c <= u'9') d = c - u'0';
    else if (hex && c >= u'a' && c <= u'f') d = c - u'a' + 10;
    else if (hex && c >= u'A' && c <= u'F') d = c - u'A' + 10;
    if (d < 0 || (!hex && d > 7)) return 0;
    v = v * (hex ? 16 : 8) + static_cast<uint64_t>(d);
  }
  if (v > 0xFFFFFFFFu) return 0;
  out = static_cast<uint32_t>(v);
  return 1;
}

namespace {

// The sign and currency symbol that the platform reads around the digits: a sign before or after them,
// parentheses for a negative amount, the locale's currency symbol before or after (blanks between
// allowed). The digits are left in text; false when what surrounds them is not one of those forms.
bool takeDecorations(std::u16string_view& text, bool& negative, const UserLocale& loc) {
  const std::u16string_view currency = loc.currencySymbol();
  bool sign = false, symbol = false, paren = false;
  const auto trimBlanks = [&text] {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  };
  if (!text.empty() && text.front() == u'(' && text.size() > 1 && text.back() == u')') {
    paren = negative = true;
    text = text.substr(1, text.size() - 2);
    trimBlanks();
  }
  for (bool changed = true; changed && !text.empty();) {
    changed = false;
    if (!sign && (text.front() == u'+' || text.front() == u'-')) {
      if (text.front() == u'-') {
        if (paren) return false;
        negative = true;
      }
      sign = changed = true;
      text.remove_prefix(1);
    } else if (!sign && (text.back() == u'+' || text.back() == u'-')) {
      // A trailing sign, but not an exponent's: "1e-" is no number either way.
      if (text.size() > 1 && (text[text.size() - 2] == u'e' || text[text.size() - 2] == u'E')) return false;
      sign = changed = true;
      if (text.back() == u'-') {
        if (paren) return false;
        negative = true;
      }
      text.remove_suffix(1);
    } else if (!symbol && !currency.empty() && text.size() > currency.size() && text.substr(0, currency.size()) == currency) {
      symbol = changed = true;
      text.remove_prefix(currency.size());
    } else if (!symbol && !currency.empty() && text.size() > currency.size() &&
               text.substr(text.size() - currency.size()) == currency) {
      symbol = changed = true;
      text.remove_suffix(currency.size());
    }
    trimBlanks();
  }
  return !text.empty();
}

}  // namespace

bool parseNumberIn(std::u16string_view text, double& out, const UserLocale& loc) {
  return parseNumberIn(text, out, loc, nullptr);
}

bool parseNumberIn(std::u16string_view text, double& out, const UserLocale& loc, DecimalDigits* exact) {
  if (exact) exact->exact = false;
  size_t i = 0, n = text.size();
  while (i < n && isBlank(text[i])) ++i;
  while (n > i && isBlank(text[n - 1])) --n;
  if (i >= n) return false;

  // "&H1F" and "&O17": hexadecimal and octal digits of a value that a Double holds up to 2^31 - 1.
  uint32_t bits = 0;
  const int hexOctal = readHexOctal(text.substr(i, n - i), bits);
  if (hexOctal == 0) return false;
  if (hexOctal > 0) {
    if (bits > 0x7FFFFFFFu) raise(err::Overflow);
    out = bits;
    return true;
  }

  bool negative = false;
  std::u16string_view body = text.substr(i, n - i);
  if (!takeDecorations(body, negative, loc)) return false;
  text = body;
  i = 0;
  n = body.size();

  // The number in the form from_chars reads, on the stack unless the text is very long; every unit
  // read writes one character at most, and a sign before the first.
  char small[64];
  std::string large;
  char* const ascii = n - i + 1 <= sizeof small ? small : (large.resize(n - i + 1), large.data());
  char* w = ascii;
  if (negative) *w++ = '-';
  // The digits as a whole number too, for the exact reading below while there are few of them.
  uint64_t mantissa = 0;
  int digitCount = 0, places = 0;
  bool digits = false, seenDecimal = false;
  for (; i < n; ++i) {
    char16_t c = text[i];
    if (c >= u'0' && c <= u'9') {
      *w++ = static_cast<char>(c);
      digits = true;
      if (digitCount < 19) mantissa = mantissa * 10 + static_cast<uint64_t>(c - u'0');
      ++digitCount;
      places += seenDecimal;
    } else if (c == loc.decimal && !seenDecimal) {
      *w++ = '.';
      seenDecimal = true;
    } else if (!seenDecimal && digits && loc.group != 0 &&
               (c == loc.group || (isSpaceLike(loc.group) && isSpaceLike(c)))) {
      continue;  // grouping between digits of the whole part
    } else {
      break;
    }
  }
  if (!digits) return false;
  bool negativeExponent = false;
  int exponent = 0;
  if (i < n && (text[i] == u'e' || text[i] == u'E' || text[i] == u'd' || text[i] == u'D')) {
    *w++ = 'e';
    ++i;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
      negativeExponent = text[i] == u'-';
      *w++ = static_cast<char>(text[i++]);
    }
    bool expDigits = false;
    for (; i < n && text[i] >= u'0' && text[i] <= u'9'; ++i) {
      *w++ = static_cast<char>(text[i]);
      expDigits = true;
      if (exponent < 10000) exponent = exponent * 10 + (text[i] - u'0');
    }
    if (!expDigits) return false;
    if (negativeExponent) exponent = -exponent;
  }
  if (i != n) return false;
  // Fifteen digits or fewer and a power of ten up to 22: both are exact Doubles, so one multiplication
  // or division rounds once, to the same Double as the full conversion gives (the common case: prices,
  // quantities, row numbers).
  static constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                      1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  const int scale = exponent - places;
  if (exact) *exact = {digitCount <= 19, negative, mantissa, scale};
  if (digitCount <= 15 && scale >= -22 && scale <= 22) {
    double v = static_cast<double>(mantissa);
    v = scale < 0 ? v / kPow10[-scale] : v * kPow10[scale];
    out = negative ? -v : v;
    return true;
  }
  double v = 0;
  auto res = std::from_chars(ascii, w, v);
  if (res.ec == std::errc::result_out_of_range) {
    // Too large for a Double is an overflow, too small is zero.
    if (negativeExponent) {
      v = 0;
    } else {
      raise(err::Overflow);
    }
  } else if (res.ec != std::errc() || res.ptr != w) {
    return false;
  }
  out = v;
  return true;
}

double wholeInRange(double d, double lo, double hi) {
  if (std::isnan(d)) raise(err::Overflow);
  double r = roundHalfEven(d);
  if (r < lo || r > hi) raise(err::Overflow);
  return r;
}

}  // namespace MorielCommuns14
