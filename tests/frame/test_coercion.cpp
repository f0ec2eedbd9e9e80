#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include <morielcommuns14/error.h>
#include <morielcommuns14/locale.h>
#include <morielcommuns14/variant.h>

using namespace MorielCommuns14;

namespace {

constexpr UserLocale kDot{u'.', u','};
constexpr UserLocale kComma{u',', u' '};

int errorOf(const Variant& v, VarType t) {
  try {
    coerce(v, t);
  } catch (const AutomationError& e) {
    return e.number();
  }
  return 0;
}

int errorOf(const Variant& v, VarType t, const UserLocale& locale) {
  try {
    coerce(v, t, locale);
  } catch (const AutomationError& e) {
    return e.number();
  }
  return 0;
}

struct Case {
  UserLocale locale;
  Variant in;
  VarType target;
  Variant expected;
};

TEST(Coercion, ConvertsThroughTheUserLocale) {
  const Case cases[] = {
      {kDot, u"12", VarType::Integer, int16_t{12}},
      {kDot, u"  -7 ", VarType::Integer, int16_t{-7}},
      {kDot, u"2.5", VarType::Integer, int16_t{2}},  // half to even
      {kDot, u"3.5", VarType::Integer, int16_t{4}},
      {kDot, u"-2.5", VarType::Long, int32_t{-2}},
      {kDot, u"1,234.5", VarType::Double, 1234.5},  // grouping accepted
      {kDot, u"1e3", VarType::Double, 1000.0},
      {kDot, u"&H10", VarType::Long, int32_t{16}},
      {kDot, u"&HFFFF", VarType::Integer, int16_t{-1}},
      {kComma, u"1,5", VarType::Double, 1.5},
      {kComma, u"1 234,25", VarType::Double, 1234.25},
      {kComma, u"0,5", VarType::Integer, int16_t{0}},
      {kComma, u"1,5", VarType::Integer, int16_t{2}},
      {kDot, 2.5, VarType::String, u"2.5"},
      {kComma, 2.5, VarType::String, u"2,5"},
      {kComma, -0.125, VarType::String, u"-0,125"},
      {kDot, 0.1 + 0.2, VarType::String, u"0.3"},  // fifteen significant digits
      {kDot, 1e20, VarType::String, u"1E+20"},
      {kDot, int32_t{-2147483647 - 1}, VarType::String, u"-2147483648"},
      // The dispatch layer writes a Boolean's number; "True" is the scripting languages' own word.
      {kDot, true, VarType::String, u"-1"},
      {kDot, false, VarType::String, u"0"},
      {kDot, true, VarType::Byte, uint8_t{255}},
      {kDot, u"(12)", VarType::Long, int32_t{-12}},
      {kDot, u"12-", VarType::Long, int32_t{-12}},
      {kDot, true, VarType::Integer, int16_t{-1}},
      {kDot, true, VarType::Long, int32_t{-1}},
      {kDot, u"true", VarType::Boolean, true},
      {kDot, u"FALSE", VarType::Boolean, false},
      {kDot, u"0", VarType::Boolean, false},
      {kDot, u"-3", VarType::Boolean, true},
      {kDot, int16_t{0}, VarType::Boolean, false},
      {kDot, Variant(), VarType::Integer, int16_t{0}},
      {kDot, Variant(), VarType::String, u""},
      {kDot, Variant(), VarType::Boolean, false},
      {kDot, Currency{123400}, VarType::String, u"12.34"},
      {kComma, Currency{-5}, VarType::String, u"-0,0005"},
      {kDot, 1.23456, VarType::Currency, Currency{12346}},
      {kDot, Variant::null(), VarType::Variant, Variant::null()},
      {kDot, uint8_t{200}, VarType::Integer, int16_t{200}},
  };
  for (const auto& c : cases) {
    ScopedUserLocale scope(c.locale);
    EXPECT_EQ(c.expected, coerce(c.in, c.target))
        << "from " << toUtf8(c.in.vt() == VarType::String ? c.in.str() : u"(value)") << " to " << typeName(c.target);
  }
}

// A Double is written as C's "%.15G" writes it, with the user's decimal separator; short decimals take
// a quicker road through the formatter, and must land on the same text.
TEST(Coercion, DoubleToTextIsFifteenSignificantDigits) {
  std::vector<double> values = {1, 2.5, -2.5, 0.1 + 0.2, 1.0 / 3, 1e-4, 9.99e-5, 1e-5, 0.000125, 123456.789,
                                99999.999999, 1e15 - 1, 1e15, 999999999999999.9, 1e20, 1e-20, 12345678901234.5,
                                0.1234565, 4.35, 1.005, 2.675, std::numeric_limits<double>::max(),
                                std::numeric_limits<double>::denorm_min()};
  std::mt19937_64 rng(31);
  for (int i = 0; i < 4000; ++i) {
    const int places = static_cast<int>(rng() % 9);
    const auto digits = static_cast<int64_t>(rng() % 1000000000000000ULL) >> (rng() % 50);
    if (digits != 0) values.push_back((i % 2 ? -1.0 : 1.0) * static_cast<double>(digits) / std::pow(10.0, places));
    uint64_t bits = rng();
    double any;
    std::memcpy(&any, &bits, sizeof any);
    if (std::isfinite(any) && any != 0) values.push_back(any);
  }
  for (const auto& loc : {kComma, kDot}) {
    ScopedUserLocale scoped(loc);
    for (double v : values) {
      char buf[64];
      std::snprintf(buf, sizeof buf, "%.15G", v);
      String expected;
      for (const char* c = buf; *c; ++c) expected += (*c == '.') ? loc.decimal : static_cast<char16_t>(*c);
      ASSERT_EQ(expected, formatDouble(v)) << buf;
    }
  }
  EXPECT_EQ(u"0", formatDouble(-0.0));
  EXPECT_EQ(u"-INF", formatDouble(-std::numeric_limits<double>::infinity()));
}

// Text read as a Double lands on the Double nearest to the decimal it writes, as strtod reads it: short
// decimals take an exact shortcut, and must agree bit for bit with the full conversion on either side
// of its limits (fifteen digits, powers of ten up to 22).
TEST(Coercion, TextToDoubleIsTheNearestDouble) {
  std::vector<std::string> texts = {"0.1", "-0.000125", "3.14159265358979", "31415926535897.9", "3141592653589793",
                                    "9007199254740993", "1e22", "1e23", "123456789012345e-22", "1e-22", "1.5e-23",
                                    "4.35", "2.675", "-0", "0000000000000000000001.5", "99999999999999.99"};
  std::mt19937_64 rng(17);
  for (int i = 0; i < 20000; ++i) {
    const int digits = 1 + static_cast<int>(rng() % 18);
    std::string t = (rng() % 4 == 0) ? "-" : "";
    const int point = static_cast<int>(rng() % (digits + 1));
    for (int d = 0; d < digits; ++d) {
      if (d == point && d > 0) t += '.';
      t += static_cast<char>('0' + rng() % 10);
    }
    if (rng() % 3 == 0) t += "e" + std::to_string(static_cast<int>(rng() % 61) - 30);
    texts.push_back(t);
  }
  for (const auto& loc : {kComma, kDot}) {
    ScopedUserLocale scoped(loc);
    for (const std::string& t : texts) {
      String local;
      for (char c : t) local += (c == '.') ? loc.decimal : static_cast<char16_t>(c);
      const double expected = std::strtod(t.c_str(), nullptr);
      const double got = coerce(Variant(local), VarType::Double).get<double>();
      ASSERT_EQ(std::signbit(expected), std::signbit(got)) << t;
      ASSERT_EQ(expected, got) << t;
    }
  }
}

TEST(Coercion, ReportsOverflowAndMismatch) {
  ScopedUserLocale scope(kDot);
  const std::tuple<Variant, VarType, int> cases[] = {
      {u"40000", VarType::Integer, 6},
      {int32_t{32768}, VarType::Integer, 6},
      {u"2147483648", VarType::Long, 6},
      {-1.0, VarType::Byte, 6},
      {u"256", VarType::Byte, 6},
      {1e300, VarType::Single, 6},
      {u"abc", VarType::Integer, 13},
      {u"", VarType::Long, 13},
      {u"1.5e", VarType::Double, 13},
      {u"12abc", VarType::Double, 13},
      {u"maybe", VarType::Boolean, 13},
      // Null has no value of another type: a mismatch, as the platform's coercion says.
      {Variant::null(), VarType::Integer, 13},
      {Variant::null(), VarType::String, 13},
      {ErrorValue{-2146828283}, VarType::String, 13},
      {Variant::missing(), VarType::Long, 13},
      {u"x", VarType::Object, 13},
      // Dates with no calendar day have no text: an invalid argument, as the platform's conversion says
      // (far out of range they once printed as garbage years).
      {Date{1e308}, VarType::String, 5},
      {Date{-1e300}, VarType::String, 5},
      {Date{std::nan("")}, VarType::String, 5},
      {Date{2958466.0}, VarType::String, 5},
      {Date{-657435.0}, VarType::String, 5},
  };
  for (const auto& [in, target, number] : cases) EXPECT_EQ(number, errorOf(in, target)) << typeName(target);
}

Decimal dec(const char* text) {
  Decimal d;
  if (!parseDecimal(text, d)) ADD_FAILURE() << "not a decimal: " << text;
  return d;
}

// Into the subtypes a client may send, which the platform's table has no targets for: 64-bit integers
// and decimals exactly (no trip through a Double), unsigned targets refusing negatives.
TEST(Coercion, IntoTheClientsIntegerAndDecimalSubtypes) {
  const std::tuple<Variant, VarType, Variant> cases[] = {
      {int64_t{INT64_MAX}, VarType::UI8, uint64_t{INT64_MAX}},
      {dec("18446744073709551615"), VarType::UI8, uint64_t{UINT64_MAX}},
      {dec("-9223372036854775808.4"), VarType::I8, int64_t{INT64_MIN}},
      {dec("2.5"), VarType::I8, int64_t{2}},  // half to even
      {dec("3.5"), VarType::I8, int64_t{4}},
      {dec("2.5000000000000000000000000001"), VarType::Long, int32_t{3}},  // beyond a Double's digits
      {Currency{INT64_MIN}, VarType::I8, int64_t{-922337203685478}},
      {u"12345678901234567891", VarType::UI8, uint64_t{12345678901234567891u}},
      {u"-9223372036854775807", VarType::I8, int64_t{-INT64_MAX}},
      {1e19, VarType::UI8, uint64_t{10000000000000000000u}},
      {int32_t{-5}, VarType::Int, IntValue{-5}},
      {4294967295.0, VarType::UInt, UIntValue{4294967295u}},
      {u"&HFFFF", VarType::UI2, uint16_t{65535}},
      {int16_t{-128}, VarType::I1, int8_t{-128}},
      {true, VarType::UI2, uint16_t{65535}},  // all bits set, as True into a Byte
      {int64_t{INT64_MIN}, VarType::Decimal, Decimal{uint64_t{1} << 63, 0, 0, true}},
      {Currency{25000}, VarType::Decimal, Decimal{25000, 0, 4, false}},
      {u"-12.345", VarType::Decimal, dec("-12.345")},
      {u" 79228162514264337593543950335 ", VarType::Decimal, dec("79228162514264337593543950335")},
      {0.1, VarType::Decimal, dec("0.1")},
      {-1.5e20, VarType::Decimal, dec("-150000000000000000000")},
      {IntValue{7}, VarType::Long, int32_t{7}},
      {UIntValue{7}, VarType::UI4, uint32_t{7}},
  };
  for (const auto& [in, target, expected] : cases) {
    const Variant got = coerce(in, target, UserLocale::english());
    EXPECT_EQ(got.vt(), target);
    EXPECT_EQ(got, expected) << typeName(in.vt()) << " -> " << typeName(target);
  }
  const std::tuple<Variant, VarType, int> errors[] = {
      {int64_t{-1}, VarType::UI8, 6},
      {uint64_t{UINT64_MAX}, VarType::I8, 6},
      {dec("9223372036854775807.5"), VarType::I8, 6},  // rounds to 2^63
      {dec("-0.6"), VarType::UI4, 6},
      {int32_t{-1}, VarType::UInt, 6},
      {u"&HFFFF", VarType::I1, 6},
      {9.3e18, VarType::I8, 6},
      {1e30, VarType::Decimal, 6},
      {std::nan(""), VarType::Decimal, 6},
      {u"abc", VarType::I8, 13},
      {Variant::null(), VarType::Decimal, 13},
  };
  for (const auto& [in, target, number] : errors)
    EXPECT_EQ(number, errorOf(in, target, UserLocale::english())) << typeName(in.vt()) << " -> " << typeName(target);
}

// A client's Boolean may hold any non-zero value for True: it counts as true, and numbers read its bits
// as the platform reads them (1 stays 1, not -1); a Boolean made here is -1 or 0.
TEST(Coercion, ABooleansBitsAreItsNumber) {
  const std::tuple<Variant, VarType, Variant> cases[] = {
      {BoolValue{1}, VarType::Integer, int16_t{1}},
      {BoolValue{1}, VarType::Byte, uint8_t{1}},
      {BoolValue{-2}, VarType::Byte, uint8_t{254}},
      {BoolValue{-1}, VarType::UI4, uint32_t{4294967295u}},
      {BoolValue{1}, VarType::Currency, Currency{10000}},
      {BoolValue{7}, VarType::Decimal, Decimal{7, 0, 0, false}},
      {BoolValue{1}, VarType::String, u"1"},
      {BoolValue{1}, VarType::Boolean, BoolValue{1}},  // kept as given
      {int16_t{1}, VarType::Boolean, true},
      {u"1", VarType::Boolean, BoolValue{-1}},
  };
  for (const auto& [in, target, expected] : cases) {
    const Variant got = coerce(in, target, UserLocale::english());
    EXPECT_EQ(got.vt(), target);
    EXPECT_EQ(got, expected) << typeName(in.vt()) << " -> " << typeName(target);
  }
  EXPECT_TRUE(toBoolean(Variant(BoolValue{1})));
  EXPECT_FALSE(toBoolean(Variant(BoolValue{0})));
  EXPECT_TRUE(Variant(BoolValue{1}).get<bool>());
}

TEST(Decimal, TextBothWays) {
  const std::pair<const char*, const char*> cases[] = {
      {"0", "0"},
      {"-12.345", "-12.345"},
      {"2.50", "2.5"},  // the fraction's trailing zeros are not written
      {"-0", "0"},
      {"0.0000000000000000000000000001", "0.0000000000000000000000000001"},
      {"79228162514264337593543950335", "79228162514264337593543950335"},
      {"+18446744073709551616", "18446744073709551616"},  // past 64 bits
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(decimalText(dec(in)), out) << in;
  EXPECT_EQ(decimalText(dec("-1.5"), ','), "-1,5");
  EXPECT_EQ(dec("2.50"), (Decimal{250, 0, 2, false}));
  EXPECT_EQ(dec("79228162514264337593543950335"), (Decimal{UINT64_MAX, UINT32_MAX, 0, false}));
  Decimal d;
  for (const char* bad : {"", "-", "1e5", "1.2.3", " 1", "79228162514264337593543950336",
                          "0.00000000000000000000000000001", "12a"})
    EXPECT_FALSE(parseDecimal(bad, d)) << bad;
}

TEST(Coercion, CommaIsGroupingUnderADotLocaleAndDecimalUnderACommaLocale) {
  {
    ScopedUserLocale scope(kDot);
    EXPECT_EQ(15, toInteger(u"1,5"));
  }
  {
    ScopedUserLocale scope(kComma);
    EXPECT_EQ(2, toInteger(u"1,5"));
    EXPECT_EQ(13, errorOf(u"1.5.5", VarType::Double));
  }
}

// The same text is another day in another locale; the locale given to coerce is the one that counts,
// whatever the thread's.
TEST(Coercion, DatesFollowTheLocaleGiven) {
  const ScopedUserLocale thread(UserLocale::french());
  EXPECT_DOUBLE_EQ(45293.0, coerce(u"1/2/2024", VarType::Date, UserLocale::english()).get<Date>().value);  // 2 January
  EXPECT_DOUBLE_EQ(45323.0, coerce(u"1/2/2024", VarType::Date, UserLocale::french()).get<Date>().value);   // 1 February
  EXPECT_DOUBLE_EQ(45323.0, toDate(u"1/2/2024").value);
  EXPECT_DOUBLE_EQ(25569.5, toDate(u"1970-01-01 12:00:00").value);
  EXPECT_EQ(u"01/01/1970 12:00:00", toString(Date{25569.5}));
  EXPECT_EQ(u"1/1/1970 12:00:00 PM", coerce(Date{25569.5}, VarType::String, UserLocale::english()).str());
}

TEST(Coercion, FormattedAmountsReadInTheirLocale) {
  EXPECT_DOUBLE_EQ(12.34, coerce(u"12,34 \u20AC", VarType::Double, UserLocale::french()).get<double>());
  EXPECT_DOUBLE_EQ(-12.34, coerce(u"-$12.34", VarType::Double, UserLocale::english()).get<double>());
  // Another locale's symbol is not a number.
  EXPECT_EQ(13, errorOf(u"$12.34", VarType::Double, UserLocale::french()));
  EXPECT_EQ(13, errorOf(u"12,34 \u20AC", VarType::Double, UserLocale::english()));
  // Every digit of the largest Currency, which a Double would round.
  EXPECT_EQ(Currency{INT64_MAX}, coerce(u"922337203685477,5807", VarType::Currency, UserLocale::french()).get<Currency>());
  EXPECT_EQ(6, errorOf(u"922337203685477,5808", VarType::Currency, UserLocale::french()));
}

TEST(UserLocale, ThreadOverrideIsScoped) {
  const UserLocale before = userLocale();
  {
    ScopedUserLocale outer(kComma);
    EXPECT_EQ(u',', userLocale().decimal);
    {
      ScopedUserLocale inner(kDot);
      EXPECT_EQ(u'.', userLocale().decimal);
    }
    EXPECT_EQ(u',', userLocale().decimal);
  }
  EXPECT_EQ(before.decimal, userLocale().decimal);
}

TEST(Array, KeepsLowerBoundsAndChecksSubscripts) {
  Array a(VarType::String, {Bound{1, 3}});
  EXPECT_EQ(1, a.lbound());
  EXPECT_EQ(3, a.ubound());
  a.set(3, int16_t{7});
  EXPECT_EQ(Variant(u"7"), a.at(3));
  EXPECT_THROW(a.at(0), AutomationError);
  EXPECT_THROW(a.at(4), AutomationError);
  EXPECT_THROW(a.lbound(2), AutomationError);

  Array m(VarType::Integer, {Bound{0, 2}, Bound{-1, 3}});
  const int32_t idx[] = {1, 1};
  m.at(idx) = int16_t{5};
  EXPECT_EQ(Variant(int16_t{5}), m.elements()[1 + 2 * 2]);  // the first subscript runs fastest
  const int32_t bad[] = {2, 0};
  EXPECT_THROW(m.at(bad), AutomationError);

  // Bounds whose element count passes 2^64 would wrap to an empty array; they are an overflow.
  try {
    Array huge(VarType::Byte, {Bound{0, 65536}, Bound{0, 65536}, Bound{0, 65536}, Bound{0, 65536}});
    ADD_FAILURE() << "accepted " << huge.size() << " elements";
  } catch (const AutomationError& e) {
    EXPECT_EQ(6, e.number());
  }

  // A variant copies its array, as the runtime does.
  Variant v(a);
  Variant w = v;
  w.array().set(1, u"changed");
  EXPECT_EQ(Variant(String()), v.array().at(1));
}

}  // namespace
