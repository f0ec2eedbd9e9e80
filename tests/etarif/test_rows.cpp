// clsETarifOrderRows: positions, identity of the stored rows, joining requests and reading answer lines.
#include <gtest/gtest.h>

#include <morielcommuns14/clsETarifOrderRows.h>
#include <morielcommuns14/error.h>
#include <morielcommuns14/locale.h>

#include <functional>

#include "support/error_of.h"

using namespace MorielCommuns14;

namespace {

using mc14test::errorOf;

// The tariff code is derived from the maker: "M1" drops its first character and becomes "T1". The
// maker must not be empty, because substr(1) would then throw.
std::shared_ptr<clsEtarifOrderRowItem> row(int16_t n, std::u16string_view maker, std::u16string_view elem,
                                           double qty) {
  auto r = make<clsEtarifOrderRowItem>();
  r->piRow(n);
  r->psMakerId(String(maker));
  r->psTarifCode(u"T" + String(maker.substr(1)));
  r->psElemCodeValdrin(String(elem));
  r->pdQty(qty);
  return r;
}

}  // namespace

TEST(OrderRows, NewCollectionIsEmpty) {
  clsETarifOrderRows rows;
  EXPECT_EQ(0, rows.Count());
  EXPECT_EQ(u"", rows.psParamRequery());
  // Positions start at 1, so even the first one is out of range in an empty collection.
  EXPECT_EQ(err::SubscriptOutOfRange, errorOf([&] { rows.Item(1); }));
}

TEST(OrderRows, JoinsTheRequestRecordsOfItsRows) {
  clsETarifOrderRows rows;
  auto first = row(1, u"M1", u"E1", 2);
  EXPECT_EQ(1, rows.Add(first));
  EXPECT_EQ(2, rows.Add(row(2, u"M2", u"E2", 5)));
  EXPECT_EQ(u"1|M1|T1|E1|2!2|M2|T2|E2|5!", rows.psParamRequery());
  // The row stays in the collection, but without an element its record is empty and adds nothing
  // to the joined text, not even a closing mark.
  first->psElemCodeValdrin(u"");
  EXPECT_EQ(u"2|M2|T2|E2|5!", rows.psParamRequery());
}

TEST(OrderRows, HoldsTheRowsThemselves) {
  clsETarifOrderRows rows;
  auto mine = row(1, u"M1", u"E1", 2);
  rows.Add(mine);
  rows.Add(mine);  // the same row may come twice
  // The collection shares the row with the caller, so a change made on either side is seen through
  // both positions and through the caller's own pointer.
  mine->psComment(u"changed by the client");
  EXPECT_EQ(mine, rows.Item(1));
  EXPECT_EQ(mine, rows.Item(2));
  rows.Item(2)->pdQty(7);
  EXPECT_DOUBLE_EQ(7, mine->pdQty());

  // The two entries for the same row count separately, which makes the new row the third. Its row
  // number still starts at 0 and does not follow its position.
  EXPECT_EQ(3, rows.AddNew());
  auto fresh = rows.Item(3);
  EXPECT_EQ(0, fresh->piRow());
  EXPECT_EQ(u"", fresh->psMakerId());
  EXPECT_EQ(fresh, rows.Item(3));
  // Valid positions run from 1 to the count, here 3, so 0, 4 and -1 all fail.
  EXPECT_EQ(err::SubscriptOutOfRange, errorOf([&] { rows.Item(0); }));
  EXPECT_EQ(err::SubscriptOutOfRange, errorOf([&] { rows.Item(4); }));
  EXPECT_EQ(err::SubscriptOutOfRange, errorOf([&] { rows.Item(-1); }));
}

TEST(OrderRows, RowsOutliveTheCollectionWhileHeld) {
  std::shared_ptr<clsEtarifOrderRowItem> kept;
  {
    auto rows = make<clsETarifOrderRows>();
    rows->AddNew();
    // The pointer taken here shares ownership, so the row survives when the collection is released
    // at the end of the block.
    kept = rows->Item(1);
  }
  kept->psComment(u"still here");
  EXPECT_EQ(u"still here", kept->psComment());
}

TEST(OrderRows, AnswerLinesAddRowsAfterTheExistingOnes) {
  clsETarifOrderRows rows;
  rows.Add(row(1, u"M1", u"E1", 2));
  rows.Add(row(2, u"M2", u"E2", 5));
  // The row number in a line does not choose the position: number 10 lands at position 3, right
  // behind the two rows already held.
  rows.psParamRequery(u"a|10|A|MA|EA|1|0|x|TA|ca\r\nb|11|B|MB|EB|2|0|x|TB|cb\r\nc|12|C|MC|EC|3|0|x|TC|cc");
  ASSERT_EQ(5, rows.Count());
  EXPECT_EQ(1, rows.Item(1)->piRow());
  EXPECT_EQ(2, rows.Item(2)->piRow());
  EXPECT_EQ(10, rows.Item(3)->piRow());
  EXPECT_EQ(u"MBEB", rows.Item(4)->psElemCode());
  EXPECT_EQ(u"cc", rows.Item(5)->psComment());

  rows.psParamRequery(u"");  // no line, no row
  EXPECT_EQ(5, rows.Count());
}

TEST(OrderRows, AFailingLineStopsTheReadingAndStays) {
  struct Case {
    std::u16string_view text;
    int32_t error;
    int16_t count;  // rows held afterwards
  };
  // Each line adds its row before it is read, so the count includes the failing line and none
  // after it. In the second text the empty middle line is row 2 and line b is not reached; in the
  // third the short first line already stops the reading.
  const Case cases[] = {
      {u"a|1|A|MA|EA|1|0|x|TA|ca\r\n", err::SubscriptOutOfRange, 2},  // empty last line
      {u"a|1|A|MA|EA|1|0|x|TA|ca\r\n\r\nb|2|B|MB|EB|2|0|x|TB|cb", err::SubscriptOutOfRange, 2},
      {u"a|1|A|MA\r\nb|2|B|MB|EB|2|0|x|TB|cb", err::SubscriptOutOfRange, 1},
      {u"a|1|A|MA|EA|1|0|x|TA|ca\r\nb|zz|B|MB|EB|2|0|x|TB|cb\r\nc|3|C|MC|EC|3|0|x|TC|cc", err::TypeMismatch, 2},
      {u"a|1|A|MA|EA|1|0|x|TA|ca\nb|2|B|MB|EB|2|0|x|TB|cb", 0, 1},  // a bare line feed stays in the line
  };
  for (const auto& c : cases) {
    clsETarifOrderRows rows;
    EXPECT_EQ(c.error, errorOf([&] { rows.psParamRequery(c.text); })) << toUtf8(c.text);
    EXPECT_EQ(c.count, rows.Count()) << toUtf8(c.text);
  }
  // The failing row keeps the fields it had taken.
  clsETarifOrderRows rows;
  // The second line has only four fields. Row number, maker and maker code are taken before the
  // missing tariff code stops the reading, so the joined element code is not formed.
  EXPECT_EQ(err::SubscriptOutOfRange, errorOf([&] { rows.psParamRequery(u"a|1|A|MA|EA|1|0|x|TA|ca\r\nb|2|B|MB"); }));
  EXPECT_EQ(2, rows.Item(2)->piRow());
  EXPECT_EQ(u"MB", rows.Item(2)->psMakerCode());
  EXPECT_EQ(u"", rows.Item(2)->psElemCode());
}

TEST(OrderRows, CountOverflowsPast32767Rows) {
  clsETarifOrderRows rows;
  // Positions and counts are 16-bit numbers, so 32767 rows is the most that Count can report.
  for (int i = 0; i < 32767; ++i) rows.AddNew();
  EXPECT_EQ(32767, rows.Count());
  EXPECT_EQ(err::Overflow, errorOf([&] { rows.AddNew(); }));  // the row is added, its position is not a number
  // The failed AddNew left 32768 rows behind, so whatever needs the count now overflows as well,
  // including reading another answer.
  EXPECT_EQ(err::Overflow, errorOf([&] { rows.Count(); }));
  EXPECT_EQ(err::Overflow, errorOf([&] { rows.psParamRequery(); }));
  EXPECT_EQ(err::Overflow, errorOf([&] { rows.psParamRequery(u"x|1|M|MC|E|1|1|y|T|n"); }));
  // Access by position still works for every position that fits in 16 bits.
  EXPECT_NE(nullptr, rows.Item(32767));
}

TEST(OrderRows, LateBinding) {
  auto rows = make<clsETarifOrderRows>();
  auto r = row(4, u"M4", u"E4", 1);
  EXPECT_EQ(Variant(int16_t{1}), rows->call(u"Add", {Variant(r)}));
  EXPECT_EQ(Variant(int16_t{2}), rows->call(u"AddNew"));
  EXPECT_EQ(Variant(int16_t{2}), rows->get(u"Count"));
  // Item is read as a property with an argument, and it must return the row that was added, not a
  // copy.
  const Variant first = rows->get(u"Item", {Variant(int16_t{1})});
  EXPECT_EQ(ObjectRef(r), first.object());
  // Only a row goes in.
  EXPECT_EQ(err::TypeMismatch, errorOf([&] { rows->call(u"Add", {Variant(ObjectRef(make<clsETarifOrderRows>()))}); }));
  rows->let(u"psParamRequery", Variant(u"x|9|M|MC|E|1|1|y|T|n"));
  EXPECT_EQ(Variant(int16_t{3}), rows->get(u"Count"));
  // Rows added as objects and rows read from an answer end up in the same text, in order of
  // position.
  EXPECT_EQ(Variant(u"4|M4|T4|E4|1!9|M|T|E|1!"), rows->get(u"psParamRequery"));
}

TEST(OrderRows, AnEmptySlotIsReportedWhenTheRequestIsRead) {
  clsETarifOrderRows rows;
  // A null row is accepted and takes a position. Building the request is the step that reports it.
  EXPECT_EQ(1, rows.Add(nullptr));
  EXPECT_EQ(nullptr, rows.Item(1));
  EXPECT_EQ(err::ObjectVariableNotSet, errorOf([&] { rows.psParamRequery(); }));
}
