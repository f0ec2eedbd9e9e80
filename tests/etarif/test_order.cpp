// clsETarifOrder: the request text and every stop condition of the answer text.
#include <gtest/gtest.h>

#include <morielcommuns14/clsETarifOrder.h>
#include <morielcommuns14/error.h>
#include <morielcommuns14/locale.h>

#include <functional>

#include "support/error_of.h"

using namespace MorielCommuns14;

namespace {

using mc14test::errorOf;

// The first character is the decimal separator and the second the grouping one, so 2.5 is written
// 2,5 under kComma and 2.5 under kDot.
const UserLocale kComma{u',', u' '};
const UserLocale kDot{u'.', u','};

// The header line of an answer: 13 fields, or as many as asked.
String header(std::u16string_view platformCode = u"V77", std::u16string_view c10 = u"P1",
              std::u16string_view c12 = u"P2", int fields = 13) {
  // The array has 14 entries while 13 are written by default, so x13 appears only when fields is
  // 14, and a larger value would read past the end. Counting from 0, the platform code is field 9
  // and the two comment parts are fields 10 and 12.
  const String f[] = {u"C9",      u"R9", u"N9", u"A9", u"AC9", u"Z9", u"V9",
                      u"PAYS9",   u"x8", String(platformCode), String(c10), u"x11", String(c12), u"x13"};
  String out;
  for (int i = 0; i < fields; ++i) out += (i ? u"|" : u"") + f[i];
  return out;
}

// Counting from 0, an answer row holds the row number in field 1, maker in 2, maker code in 3,
// element in 4, quantity in 5, unit price in 6, tariff code in 8 and comment in 9.
const String kLine1 = u"a|1|M1|MC1|E1|2|10|x|T1|c1";
const String kLine2 = u"b|2|M2|MC2|E2|3|20|x|T2|c2";

// The order's visible state, to see that a reading changed nothing.
struct State {
  // state() fills these members by position. The seven strings could trade places without a
  // compile error, so both lists must keep the same order.
  String request, code, platform, comment, retailer, customer, tarif;
  bool enabled;
  int16_t rows;
  bool operator==(const State&) const = default;
};

// Delivery fields are compared only through the request text. Rows are compared through that text
// and their count, so a changed unit price or row comment would go unnoticed here.
State state(const clsETarifOrder& o) {
  return {o.psParamRequery(), o.psCode(),         o.psCodeValdrin(), o.psComment(), o.psRetailorCode(),
          o.psCustomerName(), o.psTarifCode(),    o.pbEnabled(),     o.Rows()->Count()};
}

// The order starts with one row and the comment "old", so a test can tell kept values from
// replaced ones and added rows from the existing one.
std::shared_ptr<clsETarifOrder> sampleOrder() {
  auto o = make<clsETarifOrder>();
  o->psCode(u"C1");
  o->psRetailorCode(u"R1");
  o->psCustomerName(u"N1");
  o->psTarifCode(u"TT");
  o->psComment(u"old");
  o->SetDelivery(u"A1", u"", u"Z1", u"V1");
  o->AddRow(1, u"M1", u"T1", u"E1", 2);
  return o;
}

}  // namespace

TEST(Order, NewOrderWritesEightEmptyFields) {
  clsETarifOrder o;
  // Eight empty fields need seven bars, and the exclamation mark closes the header even without
  // rows. The country is empty too, because FRANCE comes only from the default of SetDelivery.
  EXPECT_EQ(u"|||||||!", o.psParamRequery());
  EXPECT_FALSE(o.pbEnabled());
  EXPECT_EQ(0, o.Rows()->Count());
}

TEST(Order, RequestTextIsTheHeaderThenTheRows) {
  ScopedUserLocale loc(kComma);
  auto o = sampleOrder();
  EXPECT_EQ(u"C1|R1|N1|A1||Z1|V1|FRANCE!1|M1|T1|E1|2!", o->psParamRequery());
  // AddRow returns the position in the collection, not the row number it was given: both calls
  // pass 2 and get 2 and 3. The price 3 is stored but not written to the request.
  EXPECT_EQ(2, o->AddRow(2, u"M2", u"", u"E2", 0.5, 3));
  EXPECT_EQ(3, o->AddRow(2, u"", u"T3", u"E3", 1));  // no maker: left out of the text
  EXPECT_EQ(u"C1|R1|N1|A1||Z1|V1|FRANCE!1|M1|T1|E1|2!2|M2||E2|0,5!", o->psParamRequery());
  // A second SetDelivery replaces all five delivery fields and leaves the rows as they were.
  o->SetDelivery(u"a", u"b", u"c", u"d", u"ITALIA");
  EXPECT_EQ(u"C1|R1|N1|a|b|c|d|ITALIA!1|M1|T1|E1|2!2|M2||E2|0,5!", o->psParamRequery());
  EXPECT_DOUBLE_EQ(3, o->Rows()->Item(2)->pdUnitPrice());
  EXPECT_DOUBLE_EQ(0, o->Rows()->Item(3)->pdUnitPrice());
}

TEST(Order, LateBindingDefaultsAndTheSameRows) {
  ScopedUserLocale loc(kDot);
  auto o = make<clsETarifOrder>();
  // Four arguments are passed, so the country falls back to FRANCE just as in a direct call.
  o->call(u"SetDelivery", {Variant(u"A"), Variant(u"B"), Variant(u"Z"), Variant(u"V")});
  EXPECT_EQ(Variant(int16_t{1}), o->call(u"AddRow", {Variant(int16_t{5}), Variant(u"M"), Variant(u"T"),
                                                     Variant(u"E"), Variant(1.5)}));
  EXPECT_EQ(u"|||A|B|Z|V|FRANCE!5|M|T|E|1.5!", o->psParamRequery());
  const Variant rows1 = o->get(u"Rows");
  const Variant rows2 = o->get(u"Rows");
  // Both reads must return the one collection the order holds. A copy would have the same content
  // but fail this identity check.
  EXPECT_EQ(rows1.object(), rows2.object());
  EXPECT_EQ(ObjectRef(o->Rows()), rows1.object());
  EXPECT_DOUBLE_EQ(0, o->Rows()->Item(1)->pdUnitPrice());
  // The Integer -1 is coerced to the Boolean True when stored.
  o->let(u"pbEnabled", Variant(int16_t{-1}));
  EXPECT_EQ(Variant(true), o->get(u"pbEnabled"));
}

TEST(Order, ReadsTheHeaderAndAddsTheRows) {
  auto o = sampleOrder();
  o->psParamRequery(u"line zero is not read\r\n" + header() + u"\r\n" + kLine1 + u"\r\n" + kLine2);
  EXPECT_EQ(u"C9", o->psCode());
  EXPECT_EQ(u"R9", o->psRetailorCode());
  EXPECT_EQ(u"N9", o->psCustomerName());
  EXPECT_EQ(u"V77", o->psCodeValdrin());
  EXPECT_FALSE(o->pbEnabled());
  EXPECT_EQ(u"P1\r\nP2", o->psComment());
  EXPECT_EQ(u"TT", o->psTarifCode());  // never taken from an answer
  // One row was there before and two come from the answer, so reading appends and does not
  // replace.
  ASSERT_EQ(3, o->Rows()->Count());
  EXPECT_EQ(u"M1", o->Rows()->Item(1)->psMakerId());  // the existing row stays first
  EXPECT_EQ(u"MC1E1", o->Rows()->Item(2)->psElemCode());
  EXPECT_EQ(u"c2", o->Rows()->Item(3)->psComment());
  // The delivery fields went into the request header; the order's tariff code did not.
  EXPECT_EQ(0u, o->psParamRequery().find(u"C9|R9|N9|A9|AC9|Z9|V9|PAYS9!1|M1|T1|E1|2!1|M1|T1|E1|2!2|M2|T2|E2|3!"));
}

// An answer held in one of the order's own fields: those that the reading overwrites are read from a copy,
// the others in place.
TEST(Order, ReadsAnAnswerHeldInItsOwnFields) {
  // The header supplies a new comment before the rows are read. If the text were still read from
  // the comment field at that point, kLine1 would be gone and the row checks below would fail.
  const String answer = u"zero\r\n" + header() + u"\r\n" + kLine1;
  for (bool overwritten : {true, false}) {
    auto o = sampleOrder();
    if (overwritten) {
      o->psComment(answer);
      o->psParamRequery(o->psComment());
    } else {
      // The tariff code is not assigned by a reading, so the source text must still be whole
      // afterwards.
      o->psTarifCode(answer);
      o->psParamRequery(o->psTarifCode());
      EXPECT_EQ(answer, o->psTarifCode());
    }
    EXPECT_EQ(u"C9", o->psCode()) << overwritten;
    EXPECT_EQ(u"P1\r\nP2", o->psComment()) << overwritten;
    ASSERT_EQ(2, o->Rows()->Count()) << overwritten;
    EXPECT_EQ(u"MC1E1", o->Rows()->Item(2)->psElemCode()) << overwritten;
  }
}

TEST(Order, PlatformCodeAndCommentRules) {
  struct Case {
    std::u16string_view platform, c10, c12;
    bool enabled;
    std::u16string_view comment;
  };
  // An empty platform code enables the order. The comment is replaced when at least one part is
  // not blank, and the parts are then joined untrimmed with a line break, so an empty part and "
  // x" give a break followed by " x".
  const Case cases[] = {
      {u"", u"P1", u"P2", true, u"P1\r\nP2"},
      {u"V1", u"", u"", false, u"old"},
      {u"V1", u"  ", u" ", false, u"old"},  // blank: the comment stays
      {u"", u"", u" x", true, u"\r\n x"},
      {u"V1", u"\tx", u"", false, u"\tx\r\n"},
  };
  for (const auto& c : cases) {
    auto o = sampleOrder();
    // The closing line break supplies the third line that a reading requires, although that line
    // is empty.
    o->psParamRequery(u"0\r\n" + header(c.platform, c.c10, c.c12) + u"\r\n");
    EXPECT_EQ(c.enabled, o->pbEnabled());
    EXPECT_EQ(c.comment, o->psComment());
    EXPECT_EQ(1, o->Rows()->Count());  // an empty third line adds no row
  }
}

TEST(Order, AnswersThatStopWithoutAnyChange) {
  // A reading needs at least three lines separated by CR LF and 13 header fields. Each text here
  // misses one of these, and it must be noticed before the first field is assigned.
  const String stops[] = {
      u"",
      u"only one line",
      u"0\r\n" + header(),                               // two lines
      u"0\r\n" + header(u"V", u"P", u"Q", 12) + u"\r\n" + kLine1,  // twelve header fields
      u"0\n" + header() + u"\n" + kLine1,                // bare line feeds: one line
      u"0\r" + header() + u"\r" + kLine1,
  };
  for (const auto& text : stops) {
    auto o = sampleOrder();
    const State before = state(*o);
    o->psParamRequery(text);
    EXPECT_EQ(before, state(*o)) << toUtf8(text);
  }
}

TEST(Order, ATrailingLineBreakAddsAnEmptyRowThenFails) {
  auto o = sampleOrder();
  // The text after the header splits into three lines, the last one empty. Its row is added before
  // it is read, so the count is one old row plus three, and the fourth stays blank.
  EXPECT_EQ(err::SubscriptOutOfRange,
            errorOf([&] { o->psParamRequery(u"0\r\n" + header() + u"\r\n" + kLine1 + u"\r\n" + kLine2 + u"\r\n"); }));
  EXPECT_EQ(u"C9", o->psCode());
  ASSERT_EQ(4, o->Rows()->Count());
  EXPECT_EQ(u"", o->Rows()->Item(4)->psMakerId());
}

TEST(Order, ABadRowLineKeepsTheHeaderAndTheRowsBeforeIt) {
  auto o = sampleOrder();
  // The word "two" cannot become a row number. Reading stops there, so kLine2 gets no row, while
  // the header and the first answer row are not rolled back.
  EXPECT_EQ(err::TypeMismatch, errorOf([&] {
              o->psParamRequery(u"0\r\n" + header(u"") + u"\r\n" + kLine1 + u"\r\nb|two|M2|MC2|E2|3|20|x|T2|c2\r\n" + kLine2);
            }));
  EXPECT_TRUE(o->pbEnabled());
  EXPECT_EQ(u"N9", o->psCustomerName());
  ASSERT_EQ(3, o->Rows()->Count());
  EXPECT_EQ(1, o->Rows()->Item(2)->piRow());
  EXPECT_EQ(0, o->Rows()->Item(3)->piRow());  // the failing row, nothing taken
}

TEST(Order, LongFirstLinesOverflowAfterTheHeader) {
  struct Case {
    size_t line0, line1Padding;
    int32_t error;
  };
  const size_t headerLength = header().size();
  // The limit applies to each of the first two lines alone: 32766 characters pass and 32767
  // overflow. The header is 44 characters long, so a padding of 32722 is accepted and 32723 is
  // not.
  const Case cases[] = {
      {32766, 0, 0},
      {32767, 0, err::Overflow},
      {0, 32766 - headerLength, 0},
      {0, 32767 - headerLength, err::Overflow},
  };
  for (const auto& c : cases) {
    auto o = sampleOrder();
    const String text = String(c.line0, u'z') + u"\r\n" + header() + String(c.line1Padding, u'p') + u"\r\n" + kLine1;
    EXPECT_EQ(c.error, errorOf([&] { o->psParamRequery(text); })) << c.line0 << " " << c.line1Padding;
    EXPECT_EQ(u"C9", o->psCode());  // the header is taken first
    // An overflow comes before the rows are read, leaving just the sample row.
    EXPECT_EQ(c.error ? 1 : 2, o->Rows()->Count());
  }
}

TEST(Order, OwnRequestTextChangesNothing) {
  auto o = sampleOrder();
  const State before = state(*o);
  // The request text contains no CR LF, so it counts as a single line and the reading stops before
  // it changes a field.
  o->psParamRequery(o->psParamRequery());
  EXPECT_EQ(before, state(*o));
}

TEST(Order, RoundTripThroughLateBinding) {
  ScopedUserLocale loc(kComma);
  ObjectRef order = CreateObject(u"MorielCommuns14.clsETarifOrder");
  order->let(u"psCode", Variant(u"CMD-1"));
  // The quantity arrives as text and is read with the comma locale, giving 2.5, which the request
  // then writes as 2,5 again.
  order->call(u"AddRow", {Variant(int16_t{1}), Variant(u"SCH"), Variant(u""), Variant(u"A9"), Variant(u"2,5")});
  EXPECT_EQ(Variant(u"CMD-1|||||||!1|SCH||A9|2,5!"), order->get(u"psParamRequery"));
  order->let(u"psParamRequery", Variant(u"ok\r\n" + header(u"") + u"\r\n" + kLine1));
  EXPECT_EQ(Variant(u"C9"), order->get(u"psCode"));
  EXPECT_EQ(Variant(true), order->get(u"pbEnabled"));
  const ObjectRef rows = order->get(u"Rows").object();
  EXPECT_EQ(Variant(int16_t{2}), rows->get(u"Count"));
}
