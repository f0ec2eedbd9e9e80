// The text of a String variant: in place when short, in a shared block when long, and in either case a
// value of its own whatever happens to the values and arrays it came from.
#include <gtest/gtest.h>

#include <morielcommuns14/eTarifTools.h>
#include <morielcommuns14/variant.h>

#include <optional>
#include <string>
#include <thread>
#include <vector>

using namespace MorielCommuns14;

namespace {

// Texts on both sides of the in-place limit, an embedded NUL and a surrogate pair.
const String kTexts[] = {
    String(),
    u"a",
    String(VString::kLocal, u'x'),
    String(VString::kLocal + 1, u'y'),
    String(u"ab\0cd\U0001F600efghij", 14),
    String(5000, u'\u00e9'),
};

}  // namespace

TEST(VariantText, EveryWayInKeepsTheText) {
  for (const String& t : kTexts) {
    String moved = t;
    const Variant fromMoved(std::move(moved)), fromCopy(t), fromView{std::u16string_view(t)};
    for (const Variant* v : {&fromMoved, &fromCopy, &fromView}) {
      ASSERT_EQ(VarType::String, v->vt());
      EXPECT_EQ(std::u16string_view(t), v->str()) << t.size();
      EXPECT_EQ(t, toString(*v));
    }
    EXPECT_EQ(fromMoved, fromView);
  }
}

TEST(VariantText, CopiesAndMovesStayIndependent) {
  for (const String& t : kTexts) {
    std::optional<Variant> source(t);
    Variant copy = *source;
    Variant assigned(u"before");
    assigned = copy;
    Variant moved = std::move(copy);
    Variant self = moved;
    self = *&self;  // no self-release
    source.reset();  // the first owner goes first
    EXPECT_EQ(std::u16string_view(t), assigned.str()) << t.size();
    EXPECT_EQ(std::u16string_view(t), moved.str());
    EXPECT_EQ(std::u16string_view(t), self.str());
    // Replacing one holder leaves the others as they were.
    assigned = Variant(u"other text, long enough for a block");
    EXPECT_EQ(std::u16string_view(t), moved.str());
    VString a{std::u16string_view(u"left, long enough for a block")}, b{std::u16string_view(t)};
    a.swap(b);
    EXPECT_EQ(std::u16string_view(t), a.view());
    EXPECT_EQ(u"left, long enough for a block", b.view());
  }
}

TEST(VariantText, PiecesOutliveTheirArray) {
  // Long pieces share one block; short ones sit in place; both kinds must survive the array.
  const String text = u"first piece, long enough|x||third piece, long enough as well|";
  std::vector<Variant> kept;
  Variant movedOut, keptArray;
  {
    eTarifTools t;
    Array a = t.GetDataArray(text, u"|");
    ASSERT_EQ(5u, a.size());
    kept.assign(a.elements().begin(), a.elements().end());
    movedOut = std::move(a.elements()[0]);
    keptArray = Variant(a);  // a second array sharing the same block
    a.elements()[2] = Variant(u"replaced in the array, long enough");
    a.set(3, u"also replaced");
  }
  const std::u16string_view expected[] = {u"first piece, long enough", u"x", u"", u"third piece, long enough as well",
                                          u""};
  for (size_t i = 0; i < kept.size(); ++i) EXPECT_EQ(expected[i], kept[i].str()) << i;
  EXPECT_EQ(expected[0], movedOut.str());
  kept.clear();
  ASSERT_EQ(5u, keptArray.array().size());
  for (int32_t i = 1; i < 5; ++i) EXPECT_EQ(expected[i], keptArray.array().at(i).str()) << i;
  Variant last = keptArray.array().at(3);
  keptArray = Variant();
  EXPECT_EQ(expected[3], last.str());
}

TEST(VariantText, ThreadsCopyOneSharedPieceAtOnce) {
  eTarifTools t;
  String text;
  for (int i = 0; i < 64; ++i) text += u"a piece long enough to share\r\n";
  std::optional<Array> a(t.GetDataArray(text));
  const Array& shared = *a;
  std::vector<std::vector<Variant>> taken(4);
  std::vector<std::thread> threads;
  for (auto& mine : taken)
    threads.emplace_back([&shared, &mine] {
      for (int round = 0; round < 200; ++round) {
        std::vector<Variant> copies(shared.elements().begin(), shared.elements().end());
        if (round == 199) mine = std::move(copies);
      }
    });
  for (auto& th : threads) th.join();
  a.reset();
  for (const auto& mine : taken) {
    ASSERT_EQ(65u, mine.size());
    EXPECT_EQ(u"a piece long enough to share", mine[0].str());
    EXPECT_EQ(u"", mine[64].str());
  }
}
