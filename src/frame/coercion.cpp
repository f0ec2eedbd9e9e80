// The runtime's coercion between subtypes: what a Let, an argument or a result of another type becomes
// on its way to a member, as the platform's dispatch layer converts it. Its rules live here, with the
// user's locale an explicit parameter; tests/data/frame/coercion.tsv holds the platform's answers.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <morielcommuns14/date.h>
#include <morielcommuns14/error.h>
#include <morielcommuns14/locale.h>
#include <morielcommuns14/object.h>
#include <morielcommuns14/variant.h>

#include "frame/number.h"
#include "platform/platform.h"

namespace MorielCommuns14 {

namespace {

// ---- numbers -----------------------------------------------------------------------

bool isBlank(char16_t c) { return c == u' ' || c == u'\t' || c == 0xA0; }

std::u16string_view trimmed(std::u16string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

// ---- decimals --------------------------------------------------------------------

// A decimal's 96 bits as three 32-bit parts, the highest first.
struct Wide {
  uint32_t p[3];
};

Wide wideOf(const Decimal& d) { return {{d.hi, static_cast<uint32_t>(d.lo >> 32), static_cast<uint32_t>(d.lo)}}; }

Decimal decimalOf(const Wide& w, int scale, bool negative) {
  return Decimal{(uint64_t{w.p[1]} << 32) | w.p[2], w.p[0], static_cast<uint8_t>(scale), negative};
}

// w times ten; false when that needs more than 96 bits.
bool times10(Wide& w) {
  uint64_t carry = 0;
  for (int i = 2; i >= 0; --i) {
    const uint64_t cur = uint64_t{w.p[i]} * 10 + carry;
    w.p[i] = static_cast<uint32_t>(cur);
    carry = cur >> 32;
  }
  return carry == 0;
}

// w divided by ten; the remainder.
uint32_t by10(Wide& w) {
  uint64_t rest = 0;
  for (uint32_t& p : w.p) {
    const uint64_t cur = (rest << 32) | p;
    p = static_cast<uint32_t>(cur / 10);
    rest = cur % 10;
  }
  return static_cast<uint32_t>(rest);
}

// The decimal with the given number of places, rounded half to even when it had more; error 6 when
// more places need more than 96 bits.
Decimal withPlaces(const Decimal& d, int places) {
  Wide w = wideOf(d);
  int scale = d.scale;
  for (; scale < places; ++scale)
    if (!times10(w)) raise(err::Overflow);
  if (scale > places) {
    uint32_t last = 0;
    bool beyond = false;  // a non-zero digit after the last one dropped
    for (; scale > places; --scale) {
      beyond = beyond || last != 0;
      last = by10(w);
    }
    if (last > 5 || (last == 5 && (beyond || (w.p[2] & 1)))) {
      for (int i = 2; i >= 0 && ++w.p[i] == 0; --i) {
      }
    }
  }
  return decimalOf(w, scale, d.negative);
}

// mantissa times ten to the power given, as a decimal of at most 28 places; error 6 beyond 96 bits.
Decimal decimalOf(bool negative, uint64_t mantissa, int power) {
  Decimal d{mantissa, 0, 0, negative};
  if (power > 0) {
    Wide w = wideOf(d);
    for (int i = 0; i < power; ++i)
      if (!times10(w)) raise(err::Overflow);
    return decimalOf(w, 0, negative);
  }
  if (-power <= 28) {
    d.scale = static_cast<uint8_t>(-power);
    return d;
  }
  // More places than a decimal holds: drop the last ones, rounding.
  Wide w = wideOf(d);
  uint32_t last = 0;
  bool beyond = false;
  for (int p = -power; p > 28; --p) {
    beyond = beyond || last != 0;
    last = by10(w);
  }
  if (last > 5 || (last == 5 && (beyond || (w.p[2] & 1))))
    for (int i = 2; i >= 0 && ++w.p[i] == 0; --i) {
    }
  return decimalOf(w, 28, negative);
}

Decimal decimalOfWhole(int64_t v) {
  return Decimal{v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v), 0, 0, v < 0};
}

// The value of a decimal as a Double: its 96 bits over ten to the power of its scale.
double doubleOf(const Decimal& d) {
  double divisor = 1;
  for (int i = 0; i < d.scale; ++i) divisor *= 10;
  const double v = (d.hi * 18446744073709551616.0 + static_cast<double>(d.lo)) / divisor;
  return d.negative ? -v : v;
}

// A Double as a decimal of its 15 significant digits.
Decimal decimalOfDouble(double d) {
  if (!std::isfinite(d) || std::fabs(d) >= 7.9228162514264338e28) raise(err::Overflow);
  if (d == 0) return Decimal{};
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.14e", std::fabs(d));  // "d.dddddddddddddde+XX"
  const char* e = std::strchr(buf, 'e');
  uint64_t mantissa = 0;
  for (const char* c = buf; c != e; ++c)
    if (*c != '.') mantissa = mantissa * 10 + static_cast<uint64_t>(*c - '0');
  int power = std::atoi(e + 1) - 14;
  while (power < 0 && mantissa % 10 == 0) mantissa /= 10, ++power;
  return decimalOf(d < 0, mantissa, power);
}

// A text of plain digits (a sign, the locale's decimal separator) as a decimal, every digit kept where
// the number reader keeps 19; nothing for any other text.
std::optional<Decimal> plainDecimal(std::u16string_view text, const UserLocale& locale) {
  std::string ascii;
  for (const char16_t c : trimmed(text)) {
    if (c == locale.decimal) ascii.push_back('.');
    else if (c == u'.') return std::nullopt;  // not this locale's separator
    else if (c < 0x80) ascii.push_back(static_cast<char>(c));
    else return std::nullopt;
  }
  Decimal d;
  if (!parseDecimal(ascii, d)) return std::nullopt;
  return d;
}

// The exact value of a whole number, a Currency or a decimal, as a decimal; nothing for other subtypes.
std::optional<Decimal> exactOf(const Variant& v) {
  switch (v.vt()) {
    case VarType::Empty: return Decimal{};
    case VarType::Integer: return decimalOfWhole(v.get<int16_t>());
    case VarType::Long: return decimalOfWhole(v.get<int32_t>());
    case VarType::Boolean: return decimalOfWhole(v.get<BoolValue>().bits);
    case VarType::Byte: return decimalOfWhole(v.get<uint8_t>());
    case VarType::I1: return decimalOfWhole(v.get<int8_t>());
    case VarType::UI2: return decimalOfWhole(v.get<uint16_t>());
    case VarType::UI4: return decimalOfWhole(v.get<uint32_t>());
    case VarType::I8: return decimalOfWhole(v.get<int64_t>());
    case VarType::UI8: return Decimal{v.get<uint64_t>(), 0, 0, false};
    case VarType::Int: return decimalOfWhole(v.get<IntValue>().value);
    case VarType::UInt: return decimalOfWhole(v.get<UIntValue>().value);
    case VarType::Currency: {
      Decimal d = decimalOfWhole(v.get<Currency>().scaled);
      d.scale = 4;
      return d;
    }
    case VarType::Decimal: return v.get<Decimal>();
    default: return std::nullopt;
  }
}

// A whole number of type T from an exact value, rounded half to even; error 6 outside T's range.
template <typename T>
T wholeOfExact(const Decimal& exact) {
  const Decimal d = withPlaces(exact, 0);
  const uint64_t magnitude = d.lo;
  const bool zero = d.lo == 0 && d.hi == 0;
  if (d.hi != 0) raise(err::Overflow);
  if (d.negative && !zero) {
    if constexpr (std::is_unsigned_v<T>) {
      raise(err::Overflow);
    } else {
      if (magnitude > static_cast<uint64_t>(std::numeric_limits<T>::max()) + 1) raise(err::Overflow);
      return static_cast<T>(0 - magnitude);  // two's complement: the lowest value too
    }
  }
  if (magnitude > static_cast<uint64_t>(std::numeric_limits<T>::max())) raise(err::Overflow);
  return static_cast<T>(magnitude);
}

// The numeric value of a variant, for numeric targets; error 13 when it has none.
double numberOf(const Variant& v, const UserLocale& locale) {
  switch (v.vt()) {
    case VarType::Empty: return 0;
    case VarType::Integer: return v.get<int16_t>();
    case VarType::Long: return v.get<int32_t>();
    case VarType::Single: return v.get<float>();
    case VarType::Double: return v.get<double>();
    case VarType::Currency: return static_cast<double>(v.get<Currency>().scaled) / 10000.0;
    case VarType::Date: return v.get<Date>().value;
    case VarType::Boolean: return v.get<BoolValue>().bits;
    case VarType::Byte: return v.get<uint8_t>();
    case VarType::I1: return v.get<int8_t>();
    case VarType::UI2: return v.get<uint16_t>();
    case VarType::UI4: return v.get<uint32_t>();
    case VarType::I8: return static_cast<double>(v.get<int64_t>());
    case VarType::UI8: return static_cast<double>(v.get<uint64_t>());
    case VarType::Int: return v.get<IntValue>().value;
    case VarType::UInt: return v.get<UIntValue>().value;
    case VarType::Decimal: return doubleOf(v.get<Decimal>());
    case VarType::String: {
      double d;
      if (!parseNumberIn(v.str(), d, locale)) raise(err::TypeMismatch);
      return d;
    }
    default: raise(err::TypeMismatch);
  }
}

// A text into Currency from all its digits, where a Double would lose the last ones (amounts beyond
// 2^53 ten-thousandths); nothing when the text is not a decimal number of 19 digits or fewer.
std::optional<Currency> exactCurrency(std::u16string_view text, const UserLocale& locale) {
  double d = 0;
  DecimalDigits digits;
  if (!parseNumberIn(text, d, locale, &digits)) raise(err::TypeMismatch);
  if (!digits.exact) return std::nullopt;
  // Ten-thousandths: the mantissa times 10^(scale + 4), rounded half to even when that power is negative.
  uint64_t v = digits.mantissa;
  int power = digits.scale + 4;
  for (; power > 0; --power)
    if (__builtin_mul_overflow(v, uint64_t{10}, &v)) raise(err::Overflow);
  if (power < 0) {
    if (power < -19) return Currency{0};  // below half of a ten-thousandth
    uint64_t divisor = 1;
    for (; power < 0; ++power) divisor *= 10;
    const uint64_t q = v / divisor, r = v % divisor;
    v = q + ((r > divisor - r || (r == divisor - r && (q & 1))) ? 1 : 0);
  }
  const uint64_t limit = digits.negative ? uint64_t{1} << 63 : (uint64_t{1} << 63) - 1;
  if (v > limit) raise(err::Overflow);
  return Currency{digits.negative ? static_cast<int64_t>(0 - v) : static_cast<int64_t>(v)};
}

// A hexadecimal or octal text into a whole-number target: the digits are the bits of a value of the
// target's width, so "&HFFFF" is -1 as an Integer and 65535 as a Long. Nothing for any other text.
template <typename T>
std::optional<T> wholeFromHexOctal(const Variant& v) {
  if (v.vt() != VarType::String) return std::nullopt;
  uint32_t bits = 0;
  const int read = readHexOctal(trimmed(v.str()), bits);
  if (read < 0) return std::nullopt;
  if (read == 0) raise(err::TypeMismatch);
  using Unsigned = std::make_unsigned_t<T>;
  if constexpr (sizeof(T) < sizeof bits)
    if (bits > std::numeric_limits<Unsigned>::max()) raise(err::Overflow);
  return static_cast<T>(static_cast<Unsigned>(bits));
}

// A whole-number target of type T: hexadecimal and octal texts as its bits, 64-bit integers, decimals
// and (into 64 bits) Currency exactly, the rest through their numeric value; rounded half to even.
template <typename T>
T wholeOf(const Variant& v, const UserLocale& locale) {
  if (auto h = wholeFromHexOctal<T>(v)) return *h;
  const VarType from = v.vt();
  if constexpr (std::is_unsigned_v<T>) {
    // A Boolean's bits, sign-extended: True is all bits set (255 into a Byte); an I1 keeps its bits into a Byte.
    if (from == VarType::Boolean) return static_cast<T>(v.get<BoolValue>().bits);
    if (std::is_same_v<T, uint8_t> && from == VarType::I1) return static_cast<T>(static_cast<uint8_t>(v.get<int8_t>()));
  }
  if (from == VarType::I8 || from == VarType::UI8 || from == VarType::Decimal ||
      (sizeof(T) == 8 && (from == VarType::Currency || from == VarType::Int || from == VarType::UInt ||
                          from == VarType::UI4 || from == VarType::Long)))
    return wholeOfExact<T>(*exactOf(v));
  if constexpr (sizeof(T) == 8) {
    // Every digit of a text counts where a Double would drop the last ones.
    if (from == VarType::String) {
      double d = 0;
      DecimalDigits digits;
      if (!parseNumberIn(v.str(), d, locale, &digits)) raise(err::TypeMismatch);
      if (digits.exact) return wholeOfExact<T>(decimalOf(digits.negative, digits.mantissa, digits.scale));
      if (const std::optional<Decimal> p = plainDecimal(v.str(), locale)) return wholeOfExact<T>(*p);
    }
    const double r = roundHalfEven(numberOf(v, locale));
    const double top = std::is_unsigned_v<T> ? 18446744073709551616.0 : 9223372036854775808.0;
    const double bottom = std::is_unsigned_v<T> ? 0.0 : -9223372036854775808.0;
    if (!(r >= bottom && r < top)) raise(err::Overflow);
    return static_cast<T>(r);
  } else {
    return static_cast<T>(wholeInRange(numberOf(v, locale), static_cast<double>(std::numeric_limits<T>::min()),
                                       static_cast<double>(std::numeric_limits<T>::max())));
  }
}

// ---- dates -------------------------------------------------------------------------

constexpr std::array<std::u16string_view, 12> kEnglishMonths = {u"january", u"february", u"march",     u"april",
                                                                 u"may",     u"june",     u"july",      u"august",
                                                                 u"september", u"october", u"november", u"december"};
constexpr std::array<std::u16string_view, 12> kFrenchMonths = {u"janvier", u"f\u00E9vrier", u"mars",      u"avril",
                                                               u"mai",     u"juin",         u"juillet",   u"ao\u00FBt",
                                                               u"septembre", u"octobre",    u"novembre",  u"d\u00E9cembre"};
constexpr std::array<std::u16string_view, 7> kEnglishDays = {u"sunday",   u"monday", u"tuesday", u"wednesday",
                                                             u"thursday", u"friday", u"saturday"};
constexpr std::array<std::u16string_view, 7> kFrenchDays = {u"dimanche", u"lundi",    u"mardi", u"mercredi",
                                                            u"jeudi",    u"vendredi", u"samedi"};

// A name or its first three letters or more, in either case.
template <size_t N>
int nameIndex(std::u16string_view word, const std::array<std::u16string_view, N>& names) {
  const String w = foldCase(word);
  if (w.size() < 3) return -1;
  for (size_t i = 0; i < N; ++i)
    if (names[i].substr(0, w.size()) == w) return static_cast<int>(i);
  return -1;
}

struct Piece {
  enum Kind { Number, Word, Separator } kind;
  std::u16string_view text;
  int value = 0;  // a number's value
};

bool isLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7); }

std::optional<std::vector<Piece>> piecesOf(std::u16string_view s) {
  std::vector<Piece> out;
  for (size_t i = 0; i < s.size();) {
    const size_t start = i;
    if (s[i] >= u'0' && s[i] <= u'9') {
      int v = 0;
      while (i < s.size() && s[i] >= u'0' && s[i] <= u'9') {
        if (i - start >= 4) return std::nullopt;  // no part of a date has more than four digits
        v = v * 10 + (s[i++] - u'0');
      }
      out.push_back({Piece::Number, s.substr(start, i - start), v});
    } else if (isLetter(s[i])) {
      while (i < s.size() && isLetter(s[i])) ++i;
      out.push_back({Piece::Word, s.substr(start, i - start)});
    } else if (isBlank(s[i])) {
      while (i < s.size() && isBlank(s[i])) ++i;
      out.push_back({Piece::Separator, u" "});
    } else if (s[i] == u'/' || s[i] == u'-' || s[i] == u',' || s[i] == u'.' || s[i] == u':') {
      out.push_back({Piece::Separator, s.substr(i++, 1)});
    } else {
      return std::nullopt;
    }
  }
  return out;
}

bool isSeparator(const Piece& p, char16_t c) { return p.kind == Piece::Separator && p.text[0] == c; }

int currentYear() {
  platform::LocalTime now;
  return platform::localTime(static_cast<int64_t>(std::time(nullptr)), now) ? now.year : 2000;
}

// Years below 100, however many digits they are written with: 0 to 49 are this century's, 50 to 99
// the last one's.
int fullYear(const Piece& p) {
  if (p.value >= 100) return p.value;
  return p.value < 50 ? 2000 + p.value : 1900 + p.value;
}

bool validDay(int y, int m, int d);

// Three numbers as day, month and year: in the locale's order, else year first, else the other of day
// and month first, the first order that names a real day.
bool orderThree(const std::vector<Piece>& n, DateOrder order, int& y, int& m, int& d) {
  const DateOrder other = order == DateOrder::DayMonthYear ? DateOrder::MonthDayYear : DateOrder::DayMonthYear;
  const DateOrder tries[] = {order, DateOrder::YearMonthDay, other};
  for (const DateOrder o : tries) {
    if (o == DateOrder::YearMonthDay) {
      y = fullYear(n[0]), m = n[1].value, d = n[2].value;
    } else {
      y = fullYear(n[2]);
      d = n[o == DateOrder::DayMonthYear ? 0 : 1].value, m = n[o == DateOrder::DayMonthYear ? 1 : 0].value;
    }
    if (validDay(y, m, d)) return true;
  }
  return false;
}

// The day count and the time of day as the platform adds them up, the hours, minutes and seconds each a
// fraction of the day added in turn: the last bit of the sum is that order's. Before the zero day the
// time still counts forward, so its parts are taken from the day count.
double withTime(double days, int hours, int minutes, int seconds) {
  const double sign = days < 0 ? -1 : 1;
  return days + sign * (hours / 24.0) + sign * (minutes / 1440.0) + sign * (seconds / 86400.0);
}

bool validDay(int y, int m, int d) {
  using namespace std::chrono;
  return m >= 1 && m <= 12 && d >= 1 && d <= 31 &&
         year_month_day{year{y}, month{static_cast<unsigned>(m)}, day{static_cast<unsigned>(d)}}.ok();
}

// A date and a time of day as the platform reads them from text: numbers in the locale's order (the
// other order when that one gives no day), ISO year first, month and day names of the locale's
// language, a time "H:MM[:SS]" with or without AM or PM, or "H.MM" alone. Nothing for anything else.
std::optional<double> dateFromText(std::u16string_view text, const UserLocale& locale) {
  const auto pieces = piecesOf(trimmed(text));
  if (!pieces || pieces->empty()) return std::nullopt;
  const auto& p = *pieces;
  const bool french = locale.language == Language::French;

  // The time: a number, ':' and a number, maybe ':' and a number, maybe AM or PM after it.
  int hours = 0, minutes = 0, secs = 0;
  bool hasTime = false;
  std::vector<Piece> dateParts;
  for (size_t i = 0; i < p.size(); ++i) {
    const bool timeHere = p[i].kind == Piece::Number && i + 2 < p.size() && isSeparator(p[i + 1], u':') &&
                          p[i + 2].kind == Piece::Number;
    if (!timeHere) {
      dateParts.push_back(p[i]);
      continue;
    }
    if (hasTime) return std::nullopt;
    hasTime = true;
    int hour = p[i].value, minute = p[i + 2].value, second = 0;
    i += 2;
    if (i + 2 < p.size() && isSeparator(p[i + 1], u':') && p[i + 2].kind == Piece::Number) {
      second = p[i + 2].value;
      i += 2;
    }
    size_t next = i + 1;
    if (next < p.size() && isSeparator(p[next], u' ')) ++next;
    if (next < p.size() && p[next].kind == Piece::Word) {
      const String w = foldCase(p[next].text);
      if (w == u"am" || w == u"pm") {
        // A 24-hour time keeps its hour whatever follows it.
        if (hour <= 12) hour = hour % 12 + (w == u"pm" ? 12 : 0);
        i = next;
      }
    }
    if (hour > 23 || minute > 59 || second > 59) return std::nullopt;
    hours = hour, minutes = minute, secs = second;
  }
  // "H.MM" alone is a time too.
  if (!hasTime && p.size() == 3 && p[0].kind == Piece::Number && isSeparator(p[1], u'.') && p[2].kind == Piece::Number) {
    if (p[0].value > 23 || p[2].value > 59) return std::nullopt;
    return withTime(0, p[0].value, p[2].value, 0);
  }

  // The date: numbers, a month name, a day name (read past), separators between them.
  std::vector<Piece> numbers;
  int monthByName = -1;
  for (const Piece& q : dateParts) {
    if (q.kind == Piece::Number) {
      numbers.push_back(q);
    } else if (q.kind == Piece::Word) {
      const int month = french ? nameIndex(q.text, kFrenchMonths) : nameIndex(q.text, kEnglishMonths);
      if (month >= 0 && monthByName < 0) {
        monthByName = month + 1;
      } else if ((french ? nameIndex(q.text, kFrenchDays) : nameIndex(q.text, kEnglishDays)) < 0) {
        return std::nullopt;
      }
    } else if (q.text[0] == u'.' || q.text[0] == u':') {
      return std::nullopt;
    }
  }
  int y = 0, m = 0, d = 0;
  if (numbers.empty() && monthByName < 0) {
    if (!hasTime) return std::nullopt;
    return withTime(0, hours, minutes, secs);  // a time alone is on day zero
  }
  if (monthByName > 0) {
    m = monthByName;
    if (numbers.size() == 1) {
      d = numbers[0].value, y = currentYear();
    } else if (numbers.size() == 2) {
      const bool yearFirst = numbers[0].text.size() > 2 || numbers[0].value > 31;
      d = numbers[yearFirst ? 1 : 0].value;
      y = fullYear(numbers[yearFirst ? 0 : 1]);
    } else {
      return std::nullopt;
    }
  } else if (numbers.size() == 3) {
    if (numbers[0].text.size() > 2) {
      y = fullYear(numbers[0]), m = numbers[1].value, d = numbers[2].value;
    } else if (!orderThree(numbers, locale.dateOrder, y, m, d)) {
      return std::nullopt;
    }
  } else if (numbers.size() == 2) {
    y = currentYear();
    const bool dayFirst = locale.dateOrder == DateOrder::DayMonthYear;
    d = numbers[dayFirst ? 0 : 1].value, m = numbers[dayFirst ? 1 : 0].value;
    if (!validDay(y, m, d)) std::swap(d, m);
  } else {
    return std::nullopt;
  }
  if (!validDay(y, m, d)) return std::nullopt;
  using namespace std::chrono;
  if (year{y} < dates::kFirstYear || year{y} > dates::kLastYear) raise(err::Overflow);
  const auto days = static_cast<double>((sys_days{year{y} / month{static_cast<unsigned>(m)} / day{static_cast<unsigned>(d)}} - dates::kDateZero).count());
  return withTime(days, hours, minutes, secs);
}

// The locale's short date and long time: day, month and year in its order (two-digit day and month
// where the day comes first, as French writes them), the hour on a 12- or 24-hour clock. A date of day
// zero is written as its time alone, a midnight as its date alone.
String dateText(double value, const UserLocale& locale) {
  const dates::CivilTime c = dates::civilOf(value);
  const int y = static_cast<int>(c.day.year());
  const unsigned m = static_cast<unsigned>(c.day.month()), d = static_cast<unsigned>(c.day.day());
  const bool dayZero = y == 1899 && m == 12 && d == 30;
  char buf[64];
  std::string out;
  const auto sep = [](char16_t c16) { return toUtf8(std::u16string_view(&c16, 1)); };
  if (!dayZero) {
    const std::string s = sep(locale.dateSeparator);
    switch (locale.dateOrder) {
      case DateOrder::DayMonthYear: std::snprintf(buf, sizeof buf, "%02u%s%02u%s%d", d, s.c_str(), m, s.c_str(), y); break;
      case DateOrder::MonthDayYear: std::snprintf(buf, sizeof buf, "%u%s%u%s%d", m, s.c_str(), d, s.c_str(), y); break;
      case DateOrder::YearMonthDay: std::snprintf(buf, sizeof buf, "%d%s%02u%s%02u", y, s.c_str(), m, s.c_str(), d); break;
    }
    out = buf;
  }
  if (dayZero || c.secondOfDay != 0) {
    const int h = static_cast<int>(c.secondOfDay / 3600), mi = static_cast<int>(c.secondOfDay / 60 % 60),
              se = static_cast<int>(c.secondOfDay % 60);
    const std::string s = sep(locale.timeSeparator);
    if (locale.clock12)
      std::snprintf(buf, sizeof buf, "%d%s%02d%s%02d %s", h % 12 == 0 ? 12 : h % 12, s.c_str(), mi, s.c_str(), se, h < 12 ? "AM" : "PM");
    else
      std::snprintf(buf, sizeof buf, "%02d%s%02d%s%02d", h, s.c_str(), mi, s.c_str(), se);
    if (!out.empty()) out += ' ';
    out += buf;
  }
  return fromUtf8(out);
}

// ---- text ----------------------------------------------------------------------------

String currencyText(Currency c, char16_t decimal) {
  const int64_t s = c.scaled;
  const uint64_t a = s < 0 ? 0 - static_cast<uint64_t>(s) : static_cast<uint64_t>(s);
  char buf[48];
  int n = std::snprintf(buf, sizeof buf, "%s%llu", s < 0 ? "-" : "", static_cast<unsigned long long>(a / 10000));
  if (const uint64_t frac = a % 10000) {
    n += std::snprintf(buf + n, sizeof buf - static_cast<size_t>(n), ".%04llu", static_cast<unsigned long long>(frac));
    while (buf[n - 1] == '0') buf[--n] = '\0';
  }
  String out = fromUtf8(buf);
  std::replace(out.begin(), out.end(), u'.', decimal);
  return out;
}

// The text of a value that is not a String, as its conversion to String gives it.
String textOf(const Variant& v, const UserLocale& locale) {
  switch (v.vt()) {
    case VarType::Empty: return String();
    case VarType::Integer: return fromUtf8(std::to_string(v.get<int16_t>()));
    case VarType::Long: return fromUtf8(std::to_string(v.get<int32_t>()));
    case VarType::Byte: return fromUtf8(std::to_string(v.get<uint8_t>()));
    case VarType::Single: return singleText(v.get<float>(), locale.decimal);
    case VarType::Double: {
      if (std::isnan(v.get<double>())) return u"NAN";
      String out;
      appendDouble(out, v.get<double>(), locale.decimal);
      return out;
    }
    case VarType::Currency: return currencyText(v.get<Currency>(), locale.decimal);
    case VarType::Date:
      // A value outside the calendar has no date to write: an invalid argument, not an overflow, for the
      // platform's conversion.
      if (!dates::inRange(v.get<Date>().value)) raise(err::InvalidProcedureCall);
      return dateText(v.get<Date>().value, locale);
    // The dispatch layer's Boolean text is its number; "True" is the scripting languages' own.
    case VarType::Boolean: return fromUtf8(std::to_string(v.get<BoolValue>().bits));
    case VarType::I1: return fromUtf8(std::to_string(v.get<int8_t>()));
    case VarType::UI2: return fromUtf8(std::to_string(v.get<uint16_t>()));
    case VarType::UI4: return fromUtf8(std::to_string(v.get<uint32_t>()));
    case VarType::I8: return fromUtf8(std::to_string(v.get<int64_t>()));
    case VarType::UI8: return fromUtf8(std::to_string(v.get<uint64_t>()));
    case VarType::Int: return fromUtf8(std::to_string(v.get<IntValue>().value));
    case VarType::UInt: return fromUtf8(std::to_string(v.get<UIntValue>().value));
    case VarType::Decimal: {
      String out = fromUtf8(decimalText(v.get<Decimal>()));
      std::replace(out.begin(), out.end(), u'.', locale.decimal);
      return out;
    }
    default: raise(err::TypeMismatch);
  }
}

}  // namespace

Variant coerce(const Variant& v, VarType target, const UserLocale& locale) {
  const VarType from = v.vt();
  if (target == VarType::Variant || target == from) return v;
  // Null, an error value and an array have no value of another type.
  if (from == VarType::Null || from == VarType::Error || from == VarType::Array) raise(err::TypeMismatch);
  switch (target) {
    case VarType::Empty: return Variant();
    case VarType::Null: return Variant::null();
    case VarType::Integer: return wholeOf<int16_t>(v, locale);
    case VarType::Long: return wholeOf<int32_t>(v, locale);
    case VarType::Byte: return wholeOf<uint8_t>(v, locale);
    case VarType::I1: return wholeOf<int8_t>(v, locale);
    case VarType::UI2: return wholeOf<uint16_t>(v, locale);
    case VarType::UI4: return wholeOf<uint32_t>(v, locale);
    case VarType::I8: return wholeOf<int64_t>(v, locale);
    case VarType::UI8: return wholeOf<uint64_t>(v, locale);
    case VarType::Int: return IntValue{wholeOf<int32_t>(v, locale)};
    case VarType::UInt: return UIntValue{wholeOf<uint32_t>(v, locale)};
    case VarType::Decimal: {
      if (const std::optional<Decimal> e = exactOf(v)) return *e;
      if (from == VarType::String) {
        uint32_t bits = 0;
        const int hexOctal = readHexOctal(trimmed(v.str()), bits);
        if (hexOctal == 0) raise(err::TypeMismatch);
        if (hexOctal > 0) return Decimal{bits, 0, 0, false};
        double d = 0;
        DecimalDigits digits;
        if (!parseNumberIn(v.str(), d, locale, &digits)) raise(err::TypeMismatch);
        if (digits.exact) return decimalOf(digits.negative, digits.mantissa, digits.scale);
        if (const std::optional<Decimal> p = plainDecimal(v.str(), locale)) return *p;
        return decimalOfDouble(d);
      }
      return decimalOfDouble(numberOf(v, locale));
    }
    case VarType::Single: {
      const double d = numberOf(v, locale);
      if (std::isinf(d) || (std::isfinite(d) && std::fabs(d) > std::numeric_limits<float>::max())) raise(err::Overflow);
      return static_cast<float>(d);
    }
    case VarType::Double: return numberOf(v, locale);
    case VarType::Currency: {
      if (from == VarType::Integer || from == VarType::Long || from == VarType::Byte || from == VarType::Boolean ||
          from == VarType::Empty || from == VarType::I1 || from == VarType::UI2 || from == VarType::UI4 ||
          from == VarType::Int || from == VarType::UInt)
        return Currency{static_cast<int64_t>(numberOf(v, locale)) * 10000};
      if (from == VarType::I8 || from == VarType::UI8 || from == VarType::Decimal) {
        // Ten-thousandths, exactly: the value with four places read as a whole number.
        Decimal d = withPlaces(*exactOf(v), 4);
        d.scale = 0;
        return Currency{wholeOfExact<int64_t>(d)};
      }
      if (from == VarType::String) {
        // Hexadecimal and octal texts are whole numbers of the integer types only.
        uint32_t bits = 0;
        const int hexOctal = readHexOctal(trimmed(v.str()), bits);
        if (hexOctal == 0) raise(err::TypeMismatch);
        if (hexOctal > 0) raise(err::Overflow);
        if (const std::optional<Currency> c = exactCurrency(v.str(), locale)) return *c;
      }
      const double scaled = roundHalfEven(numberOf(v, locale) * 10000.0);
      if (!(scaled >= -9.2233720368547758e18 && scaled < 9.2233720368547758e18)) raise(err::Overflow);
      return Currency{static_cast<int64_t>(scaled)};
    }
    case VarType::Date: {
      if (from == VarType::String) {
        if (const std::optional<double> d = dateFromText(v.str(), locale)) return Date{*d};
        raise(err::TypeMismatch);
      }
      const double d = numberOf(v, locale);
      // A decimal becomes a Date unchecked, however far outside the calendar, as the platform has it.
      if (!dates::inRange(d) && from != VarType::Decimal) raise(err::Overflow);
      return Date{d};
    }
    case VarType::Boolean: {
      if (from == VarType::String) {
        // The file forms of Booleans are read in every locale, exactly as written (in capitals, without
        // blanks around), before any reading as a word or a number.
        if (v.str() == u"#TRUE#") return true;
        if (v.str() == u"#FALSE#") return false;
        const std::u16string_view s = trimmed(v.str());
        if (equalsNoCase(s, u"True")) return true;
        if (equalsNoCase(s, u"False")) return false;
      }
      return numberOf(v, locale) != 0;
    }
    case VarType::String: return textOf(v, locale);
    case VarType::Object:
      if (from == VarType::Empty) return ObjectRef{};
      raise(err::TypeMismatch);
    case VarType::Error:
    case VarType::Array:
    case VarType::Record: raise(err::TypeMismatch);
    case VarType::Variant: return v;
  }
  raise(err::TypeMismatch);
}

Variant coerce(const Variant& v, VarType target) {
  const VarType from = v.vt();
  if (target == VarType::Variant || target == from) return v;
  // Only text is read or written through a locale: the others need not look it up (every argument of
  // every call comes through here).
  static constexpr UserLocale kAny = UserLocale::english();
  if (from != VarType::String && target != VarType::String) return coerce(v, target, kAny);
  return coerce(v, target, userLocale());
}

int16_t toInteger(const Variant& v) { return coerce(v, VarType::Integer).get<int16_t>(); }
int32_t toLong(const Variant& v) { return coerce(v, VarType::Long).get<int32_t>(); }
float toSingle(const Variant& v) { return coerce(v, VarType::Single).get<float>(); }
double toDouble(const Variant& v) { return coerce(v, VarType::Double).get<double>(); }
Currency toCurrency(const Variant& v) { return coerce(v, VarType::Currency).get<Currency>(); }
Date toDate(const Variant& v) { return coerce(v, VarType::Date).get<Date>(); }
String toString(const Variant& v) {
  if (v.vt() == VarType::String) return String(v.str());
  return String(coerce(v, VarType::String).str());
}
bool toBoolean(const Variant& v) { return coerce(v, VarType::Boolean).get<bool>(); }
uint8_t toByte(const Variant& v) { return coerce(v, VarType::Byte).get<uint8_t>(); }
ObjectRef toObject(const Variant& v) {
  if (v.isObject()) return v.object();
  if (v.isEmpty()) return nullptr;
  raise(err::ObjectRequired);
}

}  // namespace MorielCommuns14
