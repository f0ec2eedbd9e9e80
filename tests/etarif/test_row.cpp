// clsEtarifOrderRowItem: the request record and the answer line.
#include <gtest/gtest.h>

#include <morielcommuns14/clsEtarifOrderRowItem.h>
#include <morielcommuns14/error.h>
#include <morielcommuns14/locale.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <random>

#include "support/error_of.h"

using namespace MorielCommuns14;

namespace {

using mc14test::errorOf;

const UserLocale kComma{u',', u' '};
const UserLocale kDot{u'.', u','};

// Every field that the tests can set gets a value, so a field cleared or overwritten by a reading
// shows up. The price 99 also proves that prices stay out of the request record.
clsEtarifOrderRowItem filledRow() {
  clsEtarifOrderRowItem r;
  r.piRow(3);
  r.psMakerId(u"M1");
  r.psTarifCode(u"T1");
  r.psElemCodeValdrin(u"E1");
  r.pdQty(2.5);
  r.pdUnitPrice(99);
  r.psComment(u"c");
  r.psDesignation(u"d");
  r.psMakerCode(u"mc");
  return r;
}

// Every field of a row, to see which ones a reading changed.
struct Snapshot {
  // snap() fills the members in this order. Since elemCode and elem are both strings, swapping
  // them in one place only would compile and compare the wrong fields.
  int16_t row;
  String makerId, makerCode, tarif, elemCode, elem, designation, comment;
  double qty, price;
  bool operator==(const Snapshot&) const = default;
};

Snapshot snap(const clsEtarifOrderRowItem& r) {
  return {r.piRow(),     r.psMakerId(),         r.psMakerCode(),   r.psTarifCode(), r.psElemCode(),
          r.psElemCodeValdrin(), r.psDesignation(), r.psComment(), r.pdQty(),       r.pdUnitPrice()};
}

}  // namespace

TEST(OrderRow, RequestRecordUnderEitherSeparator) {
  clsEtarifOrderRowItem r = filledRow();
  {
    ScopedUserLocale loc(kComma);
    EXPECT_EQ(u"3|M1|T1|E1|2,5!", r.psParamRequery());
    // An empty tariff code keeps its place between two bars, unlike an empty maker or element,
    // which empties the whole record.
    r.psTarifCode(u"");
    EXPECT_EQ(u"3|M1||E1|2,5!", r.psParamRequery());
    // The sum is stored as 0.30000000000000004, and rounding to fifteen significant digits brings
    // it back to 0,3.
    r.pdQty(0.1 + 0.2);  // fifteen significant digits
    EXPECT_EQ(u"3|M1||E1|0,3!", r.psParamRequery());
    r.pdQty(1234567.25);  // no grouping
    EXPECT_EQ(u"3|M1||E1|1234567,25!", r.psParamRequery());
  }
  {
    ScopedUserLocale loc(kDot);
    r.piRow(-12);
    r.pdQty(2.5);
    EXPECT_EQ(u"-12|M1||E1|2.5!", r.psParamRequery());
    r.pdQty(0);
    EXPECT_EQ(u"-12|M1||E1|0!", r.psParamRequery());
    // The maker's own bar and exclamation mark go into the record as they are, so a reader
    // splitting on them would see extra fields.
    r.psMakerId(u"a|b!");  // nothing escaped
    EXPECT_EQ(u"-12|a|b!||E1|0!", r.psParamRequery());
    EXPECT_EQ(Variant(u"-12|a|b!||E1|0!"), r.get(u"psParamRequery"));
  }
}

TEST(OrderRow, QuantityIsWrittenAsTheRuntimeWritesADouble) {
  // The record writes common quantities from their digits; whatever the value, the text must be the
  // runtime's own conversion of a Double.
  std::vector<double> values = {0.0,    -0.0,    1,      2.5,     -2.5,   0.1 + 0.2, 1.0 / 3, 1e-4,  9.99e-5,
                                1e-5,   0.000125, 123456.789, 99999.999999, 1e15 - 1, 1e15, 999999999999999.9,
                                1e20,   1e-20,   12345678901234.5, 0.1234565, 4.35, 1.005, 2.675,
                                std::numeric_limits<double>::max(), std::numeric_limits<double>::denorm_min(),
                                std::numeric_limits<double>::infinity(), std::nan("")};
  // The fixed seed makes each run draw the same values, so a failure can be repeated.
  std::mt19937_64 rng(31);
  for (int i = 0; i < 4000; ++i) {
    const int places = static_cast<int>(rng() % 9);
    // The number has at most fifteen digits and loses 0 to 49 low bits, which spreads the
    // magnitudes from 0 or 1 up to the full width. With digits 12345 and 2 places the value is
    // 123.45, made negative when i is odd.
    const auto digits = static_cast<int64_t>(rng() % 1000000000000000ULL) >> (rng() % 50);
    values.push_back((i % 2 ? -1.0 : 1.0) * static_cast<double>(digits) / std::pow(10.0, places));
    // Any 64-bit pattern is allowed here, so NaN, infinities and subnormal values can occur as
    // well. The bytes are copied with memcpy because reading them through a cast pointer would
    // break the aliasing rules.
    uint64_t bits = rng();
    double any;
    std::memcpy(&any, &bits, sizeof any);
    values.push_back(any);
  }
  for (const auto& loc : {kComma, kDot}) {
    ScopedUserLocale scoped(loc);
    clsEtarifOrderRowItem r = filledRow();
    for (double v : values) {
      r.pdQty(v);
      // formatDouble runs under the same scoped locale as the row, so both sides use the same
      // decimal separator. The assertion ends the test at the first difference instead of
      // reporting thousands.
      ASSERT_EQ(u"3|M1|T1|E1|" + formatDouble(v) + u"!", r.psParamRequery()) << v;
    }
  }
}

TEST(OrderRow, RequestRecordIsEmptyWithoutMakerOrElement) {
  clsEtarifOrderRowItem noElem = filledRow();
  // One missing code is enough to drop the record, even though the other fields are filled.
  noElem.psElemCodeValdrin(u"");
  EXPECT_EQ(u"", noElem.psParamRequery());
  clsEtarifOrderRowItem noMaker = filledRow();
  noMaker.psMakerId(u"");
  EXPECT_EQ(u"", noMaker.psParamRequery());
}

TEST(OrderRow, ReadsAnAnswerLine) {
  for (const auto& loc : {kComma, kDot}) {
    ScopedUserLocale scoped(loc);
    clsEtarifOrderRowItem r;
    // A designation is not part of an answer line, so this value must survive the reading.
    r.psDesignation(u"kept");
    // The price is written with the separator of the current locale, so 12.5 is expected in both
    // rounds.
    const String qty = loc.decimal == u',' ? u"12,5" : u"12.5";
    r.psParamRequery(u"x|7|M1|MC|E1|4|" + qty + u"|y|T9|note|extra|more");
    EXPECT_EQ(7, r.piRow());
    EXPECT_EQ(u"M1", r.psMakerId());
    EXPECT_EQ(u"MC", r.psMakerCode());
    EXPECT_EQ(u"E1", r.psElemCodeValdrin());
    EXPECT_DOUBLE_EQ(4, r.pdQty());
    EXPECT_DOUBLE_EQ(12.5, r.pdUnitPrice());
    EXPECT_EQ(u"T9", r.psTarifCode());
    EXPECT_EQ(u"note", r.psComment());
    EXPECT_EQ(u"MCE1", r.psElemCode());
    EXPECT_EQ(u"kept", r.psDesignation());
  }
}

TEST(OrderRow, ElementCodeIsTheFirst20CharactersOfMakerAndElementTogether) {
  struct Case {
    std::u16string_view maker, elem, expected;
  };
  // The cut is made after joining. Fifteen letters and ten digits give 25 characters, of which the
  // letters and 01234 remain; a maker of 25 letters leaves no room for the element.
  const Case cases[] = {
      {u"ABCDEFGHIJKLMNO", u"0123456789", u"ABCDEFGHIJKLMNO01234"},
      {u"ABCDEFGHIJKLMNOPQRSTUVWXY", u"E1", u"ABCDEFGHIJKLMNOPQRST"},
      {u"", u"E1", u"E1"},
      {u"M", u"", u"M"},
  };
  for (const auto& c : cases) {
    clsEtarifOrderRowItem r;
    // The value under test goes into field 3, the maker code. The maker id in field 2 is the fixed
    // "m" and plays no part in the element code.
    r.psParamRequery(u"|1|m|" + String(c.maker) + u"|" + String(c.elem) + u"|1|1||t|c");
    EXPECT_EQ(c.expected, r.psElemCode());
  }
}

TEST(OrderRow, ShortLinesStopAtTheFirstMissingFieldKeepingEarlierOnes) {
  const String full = u"x|7|M1|MC|E1|4|5|y|T9|note";
  // Fields in the order of assignment: 1 row, 2 maker, 3 maker code, 8 tariff, 4 element, 5, 6, 9.
  for (size_t fields = 0; fields < 10; ++fields) {
    // The loop copies the first fields of the full line. At most nine are taken, so a bar always
    // follows the copied field and find never fails.
    String line;
    size_t pos = 0;
    for (size_t k = 0; k < fields; ++k) {
      const size_t end = full.find(u'|', pos);
      line += (k ? u"|" : u"") + full.substr(pos, end - pos);
      pos = end + 1;
    }
    clsEtarifOrderRowItem r = filledRow();
    const Snapshot before = snap(r);
    // Every length from 0 to 9 fails, because even nine fields lack the comment in field 9.
    EXPECT_EQ(err::SubscriptOutOfRange, errorOf([&] { r.psParamRequery(line); })) << fields << " fields";
    Snapshot expected = before;
    if (fields >= 2) expected.row = 7;
    if (fields >= 3) expected.makerId = u"M1";
    if (fields >= 4) expected.makerCode = u"MC";
    // Field 8 is assigned before fields 4 to 6, so lines of five to eight fields change no more
    // than a line of four. With nine fields only the comment is missing, and the joined element
    // code is still the old one.
    if (fields >= 9) {
      expected.tarif = u"T9";
      expected.elem = u"E1";
      expected.qty = 4;
      expected.price = 5;
    }
    EXPECT_EQ(expected, snap(r)) << fields << " fields";
  }
}

TEST(OrderRow, RowNumberMustBeA16BitNumber) {
  ScopedUserLocale loc(kComma);
  struct Case {
    std::u16string_view field;
    int32_t error;
    int16_t row;
  };
  // The range is -32768 to 32767, and halves go to the even neighbour: 2,5 becomes 2 and 3,5
  // becomes 4. Surrounding spaces are accepted, but an empty field is a type mismatch, not 0.
  const Case cases[] = {
      {u"abc", err::TypeMismatch, 0}, {u"", err::TypeMismatch, 0},   {u"40000", err::Overflow, 0},
      {u"-32769", err::Overflow, 0},  {u"2,5", 0, 2},                 {u"3,5", 0, 4},
      {u"-32768", 0, -32768},         {u" 12 ", 0, 12},
  };
  for (const auto& c : cases) {
    clsEtarifOrderRowItem r = filledRow();
    const Snapshot before = snap(r);
    EXPECT_EQ(c.error, errorOf([&] { r.psParamRequery(u"x|" + String(c.field) + u"|M|MC|E|1|1|y|T|n"); }))
        << toUtf8(c.field);
    // The row number is the first field assigned, so when it fails the whole row must be as
    // before.
    if (c.error) EXPECT_EQ(before, snap(r)) << toUtf8(c.field);
    else EXPECT_EQ(c.row, r.piRow()) << toUtf8(c.field);
  }
}

TEST(OrderRow, QuantitiesThatAreNoNumbersGiveZero) {
  ScopedUserLocale loc(kComma);
  clsEtarifOrderRowItem r = filledRow();
  // Quantity and price are read leniently, unlike the row number. "abc" gives 0, and "3.5 EUR"
  // gives its leading number even though the locale expects a comma.
  r.psParamRequery(u"x|1|M|MC|E|abc|3.5 EUR|y|T|n");
  EXPECT_DOUBLE_EQ(0, r.pdQty());
  EXPECT_DOUBLE_EQ(3.5, r.pdUnitPrice());
}

TEST(OrderRow, ReadingItsOwnFieldIsSafe) {
  clsEtarifOrderRowItem r;
  r.psComment(u"x|9|A|B|C|1|2|y|T|Z");
  // The comment is both the source text and a field that the reading replaces with "Z", so the
  // other fields must not depend on the old text after that assignment.
  r.psParamRequery(r.psComment());
  EXPECT_EQ(9, r.piRow());
  EXPECT_EQ(u"Z", r.psComment());
  EXPECT_EQ(u"BC", r.psElemCode());
}

// The separators are found a block of units at a time: fields of every width put the separators at every
// place in a block, and fields past the tenth are left out.
TEST(OrderRow, FieldsAreFoundWhereverTheSeparatorsFall) {
  // Maker and element always total 18 characters, so the bars around MC move one place per round
  // while those after the element stay put. Width 0 also covers an empty maker.
  for (size_t width = 0; width <= 17; ++width) {
    const String maker(width, u'm');
    const String elem = String(u"E") + String(17 - width, u'e');
    clsEtarifOrderRowItem r;
    r.psParamRequery(u"x|12|" + maker + u"|MC|" + elem + u"|4|5||T9|note|extra|" + maker);
    EXPECT_EQ(12, r.piRow()) << width;
    EXPECT_EQ(maker, r.psMakerId()) << width;
    EXPECT_EQ(u"MC", r.psMakerCode()) << width;
    EXPECT_EQ(elem, r.psElemCodeValdrin()) << width;
    EXPECT_DOUBLE_EQ(4, r.pdQty()) << width;
    EXPECT_DOUBLE_EQ(5, r.pdUnitPrice()) << width;
    EXPECT_EQ(u"T9", r.psTarifCode()) << width;
    EXPECT_EQ(u"note", r.psComment()) << width;
  }
}

TEST(OrderRow, LateBindingStoresWhatItIsGiven) {
  ScopedUserLocale loc(kComma);
  clsEtarifOrderRowItem r;
  r.let(u"pdQty", Variant(u"2,5"));  // coerced under the user's locale
  EXPECT_EQ(Variant(2.5), r.get(u"pdQty"));
  r.let(u"piRow", Variant(int32_t{9}));
  EXPECT_EQ(Variant(int16_t{9}), r.get(u"piRow"));
  r.let(u"psParamRequery", Variant(u"x|1|M|MC|E|1|2|y|T|n"));
  EXPECT_EQ(Variant(u"MCE"), r.get(u"psElemCode"));
  // The coercion fails before anything is stored, so the row number keeps the 1 taken from the
  // answer line.
  EXPECT_EQ(err::TypeMismatch, errorOf([&] { r.let(u"piRow", Variant(u"abc")); }));
  EXPECT_EQ(Variant(int16_t{1}), r.get(u"piRow"));
}
