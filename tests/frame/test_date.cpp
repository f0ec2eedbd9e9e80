// Dates read from text, written back, and the platform's encoding of dates before 30 December 1899.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string_view>

#include <morielcommuns14/locale.h>
#include <morielcommuns14/records.h>
#include <morielcommuns14/text.h>
#include <morielcommuns14/variant.h>

#include <morielcommuns14/date.h>
#include "support/error_of.h"
#include "support/variant_printer.h"

namespace {

using namespace MorielCommuns14;
using mc14test::errorOf;

constexpr double kSecond = 1.0 / 86400;

struct TextCase {
  std::u16string_view text;
  double value;
};

// Read in the French locale as the platform reads dates: ISO and day first (the other order where that
// names no day), "/" "-" or "," between the parts, two-digit years, with and without a time,
// twelve-hour notation (a 24-hour time keeps its hour), leap days, the first and last dates of the range
// and dates before the zero day. The coercion table checks many more against the platform itself.
TEST(DateText, AcceptedFormsGiveTheirDate) {
  const ScopedUserLocale french(UserLocale::french());
  const TextCase cases[] = {
      {u"1970-01-01", 25569.0},
      {u"01/01/1970", 25569.0},
      {u"1/1/1970", 25569.0},
      {u"01-01-1970", 25569.0},
      {u"1,1,1970", 25569.0},
      {u"  15/06/2024\t", 45458.0},
      {u"01/13/2024", 45304.0},
      {u"1/1/24", 45292.0},
      {u"1/1/70", 25569.0},
      {u"1970-01-01 12:00", 25569.5},
      {u"01/01/2024 13:00 PM", 45292.0 + 13.0 / 24},
      {u"1970-01-01  06:00:00 ", 25569.25},
      {u"01/01/1970 18:00", 25569.75},
      {u"01/01/1970 12:00:00 AM", 25569.0},
      {u"01/01/1970 12:00:00 PM", 25569.5},
      {u"01/01/1970 6:00 pm", 25569.75},
      {u"01/01/1970 11:59:59AM", 25569.5 - kSecond},
      {u"29/02/2024", 45351.0},
      {u"2000-02-29", 36585.0},
      {u"30/12/1899", 0.0},
      {u"31/12/1899 12:00", 1.5},
      {u"29/12/1899", -1.0},
      {u"29/12/1899 06:00", -1.25},
      {u"28/12/1899 18:00", -2.75},
      {u"01/01/0100", -657434.0},
      {u"0100-01-01 12:00", -657434.5},
      {u"31/12/9999 23:59:59", 2958465.0 + 1 - kSecond},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(toUtf8(c.text));
    const Date d = toDate(String(c.text));
    EXPECT_NEAR(c.value, d.value, 1e-9);
  }
}

// Text naming a day or time that does not exist in either order, or that is no date at all, is a type
// mismatch like any other text that is not a date (a year is 100 to 9999 or two digits: none overflows).
TEST(DateText, ImpossibleDatesAndOtherTextsFail) {
  const ScopedUserLocale french(UserLocale::french());
  for (std::u16string_view text :
       {u"31/02/2024", u"2024-02-31", u"29/02/2023", u"1900-02-29", u"31/04/2024", u"00/01/2024", u"13/13/2024",
        u"2024-00-10", u"2024-01-00", u"2024-01-01 24:00", u"2024-01-01 12:60", u"2024-01-01 12:00:60",
        u"01/01/2024 12:00 XM", u"2024-01-01T", u"1970-01-01T12:00:00", u"01.01.1970", u"2024-01-01 noon",
        u"2024-01-01 12", u"123/01/2024", u"01/01/20245", u"", u"date", u"2024-01-01-01", u"12", u"1e3"}) {
    SCOPED_TRACE(toUtf8(text));
    EXPECT_EQ(13, errorOf([&] { toDate(String(text)); }));
  }
}

TEST(DateText, AFailedConversionLeavesTheTargetUnchanged) {
  Record r = Record::create("Structure_TabEcheance");
  r.set("DateEcheance", Variant(u"15/06/2024"));
  ASSERT_EQ(Variant(Date{45458.0}), r.get("DateEcheance"));
  for (std::u16string_view text : {u"31/02/2024", u"2024-02-31", u"29/02/2023"}) {
    SCOPED_TRACE(toUtf8(text));
    EXPECT_EQ(13, errorOf([&] { r.set("DateEcheance", Variant(String(text))); }));
    EXPECT_EQ(Variant(Date{45458.0}), r.get("DateEcheance"));
  }
}

// Written back in the locale's short date and long time, as the platform writes them: a day-zero value as
// its time alone, a midnight as its date alone; a time that rounds up to midnight moves to the next
// calendar day, before the zero day as after it.
TEST(DateText, WrittenInTheLocalesForms) {
  const struct {
    double value;
    std::u16string_view french, english;
  } cases[] = {
      {25569.0, u"01/01/1970", u"1/1/1970"},
      {25569.5, u"01/01/1970 12:00:00", u"1/1/1970 12:00:00 PM"},
      {0.0, u"00:00:00", u"12:00:00 AM"},
      {-0.5, u"12:00:00", u"12:00:00 PM"},
      {-1.25, u"29/12/1899 06:00:00", u"12/29/1899 6:00:00 AM"},
      {-1.0 - (1 - 0.2 * kSecond), u"00:00:00", u"12:00:00 AM"},
      {1.0 + (1 - 0.2 * kSecond), u"01/01/1900", u"1/1/1900"},
      {45351.0 + 13 * 3600 * kSecond + 5 * 60 * kSecond + 9 * kSecond, u"29/02/2024 13:05:09", u"2/29/2024 1:05:09 PM"},
      {-657434.0, u"01/01/100", u"1/1/100"},
      {2958465.0 + 1 - kSecond, u"31/12/9999 23:59:59", u"12/31/9999 11:59:59 PM"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(String(c.french), toString(coerce(Date{c.value}, VarType::String, UserLocale::french())));
    EXPECT_EQ(String(c.english), toString(coerce(Date{c.value}, VarType::String, UserLocale::english())));
  }
}

// A number outside the calendar overflows into a Date; a Date outside it has no text to be written.
TEST(DateText, ValuesOutsideTheRangeHaveNoDateAndNoText) {
  for (double v : {-657435.0, 2958466.0, 1e308, -1e308, std::numeric_limits<double>::quiet_NaN(),
                   std::numeric_limits<double>::infinity()}) {
    SCOPED_TRACE(v);
    EXPECT_EQ(5, errorOf([&] { toString(Date{v}); }));
    EXPECT_EQ(6, errorOf([&] { toDate(Variant(v)); }));
  }
  EXPECT_EQ(-657434.5, toDate(Variant(-657434.5)).value);  // 1 January 100 at noon is in range
}

// Seconds on one straight line and back: exact on both sides of the zero day.
TEST(DateSeconds, RoundTripAcrossTheZeroDay) {
  const struct {
    double value;
    int64_t seconds;
  } cases[] = {
      {0.0, 0},        {0.25, 21600},           {-0.25, 21600},   {-1.0, -86400},
      {-1.25, -64800}, {-2.75, -108000},        {1.5, 129600},    {25569.0, 25569 * 86400LL},
      {-657434.0, -657434 * 86400LL},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(c.seconds, dates::secondsOf(c.value));
    EXPECT_EQ(std::fabs(c.value) == 0.25 ? 0.25 : c.value, dates::valueOfSeconds(c.seconds));
  }
}


// The ISO forms programs exchange: strict digits, "T" or a blank, a fraction of a second kept as given.
TEST(DateIso, ReadsOnlyIsoForms) {
  const struct {
    std::string_view text;
    std::optional<double> value;
  } cases[] = {
      {"1970-01-01", 25569.0},
      {"1970-01-01T12:00", 25569.5},
      {"1970-01-01 06:00:00", 25569.25},
      {"1970-01-01T00:00:00.5", 25569.0 + 0.5 * kSecond},
      {"1899-12-29T06:00:00.25", -1.25 - 0.25 * kSecond},  // the time's size grows before the zero day
      {"2024-02-29T23:59:59.999999999", 45351.0 + (86399 + 0.999999999) * kSecond},
      {"1970-1-01", std::nullopt},
      {"01/01/1970", std::nullopt},
      {" 1970-01-01", std::nullopt},
      {"1970-01-01 ", std::nullopt},
      {"1970-01-01T6:00", std::nullopt},
      {"1970-01-01T06:00 PM", std::nullopt},
      {"1970-01-01T06:00:00.", std::nullopt},
      {"1970-01-01T06:00:00.1234567890", std::nullopt},
      {"1970-01-01T24:00", std::nullopt},
      {"2023-02-29", std::nullopt},
      {"1970-01-01T06:00Z", std::nullopt},
      {"10000-01-01", std::nullopt},
      {"1970-01-01\xc2\xa0", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const std::optional<double> got = dates::parseIso(c.text);
    ASSERT_EQ(c.value.has_value(), got.has_value());
    if (c.value) {
      EXPECT_DOUBLE_EQ(*c.value, *got);
    }
  }
  EXPECT_EQ(6, errorOf([] { dates::parseIso("0099-12-31"); }));
}

TEST(DateIso, WrittenInEachStyle) {
  const double noon = 25569.5, midnight = 25569.0;
  EXPECT_EQ(u"1970-01-01", dates::format(midnight, dates::Style::Short));
  EXPECT_EQ(u"1970-01-01 00:00:00", dates::format(midnight, dates::Style::Full));
  EXPECT_EQ(u"1970-01-01T00:00:00", dates::format(midnight, dates::Style::Iso));
  EXPECT_EQ(u"1970-01-01T12:00:00", dates::format(noon, dates::Style::Iso));
  EXPECT_EQ(u"1899-12-29T06:00:00", dates::format(-1.25, dates::Style::Iso));
  EXPECT_EQ(6, errorOf([] { dates::format(1e308, dates::Style::Iso); }));
  // What one style writes, the ISO reader reads back to the same second.
  for (double v : {-657434.0, -1.25, 0.0, 45351.0 + 47109 * kSecond, 2958465.0 + 1 - kSecond}) {
    SCOPED_TRACE(v);
    const std::string text = toUtf8(dates::format(v, dates::Style::Iso));
    EXPECT_EQ(dates::secondsOf(v), dates::secondsOf(dates::parseIso(text).value()));
  }
}

}  // namespace
