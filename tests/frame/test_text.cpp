#include <gtest/gtest.h>

#include <morielcommuns14/text.h>

using namespace MorielCommuns14;

TEST(Narrow, Windows1252BothWays) {
  EXPECT_EQ(std::string("caf\xE9 \x80 \x9C \x92"), toNarrow(u"café € œ ’"));
  EXPECT_EQ(u"café € œ ’", fromNarrow("caf\xE9 \x80 \x9C \x92"));
  // Characters the code page lacks become '?', one per character (a surrogate pair is one).
  EXPECT_EQ(std::string("a?b?c"), toNarrow(u"a\u0416b\U0001F600c"));
  for (int b = 0; b < 256; ++b) {
    std::string one(1, static_cast<char>(b));
    EXPECT_EQ(one, toNarrow(fromNarrow(one))) << b;
  }
}

TEST(Utf8, RoundTripsAndReplacesInvalidSequences) {
  const String s = u"Comptabilité n° \U0001F600";
  EXPECT_EQ(s, fromUtf8(toUtf8(s)));
  EXPECT_EQ(u"a\uFFFDb", fromUtf8("a\xC3" "b"));
}

TEST(CaseFolding, ComparesLettersWithoutRegardToCase) {
  EXPECT_TRUE(equalsNoCase(u"LS_Bt_CRÉER", u"ls_bt_créer"));
  EXPECT_FALSE(equalsNoCase(u"abc", u"abd"));
}
