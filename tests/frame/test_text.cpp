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

  struct Case {
    std::string utf8;
    String utf16;
  };
  const Case both[] = {{"", u""},
                       {"\x7F", u"\u007F"},
                       {"\xC2\x80\xDF\xBF", u"\u0080\u07FF"},
                       {"\xE0\xA0\x80\xEF\xBF\xBF", u"\u0800\uFFFF"},
                       {"\xF0\x90\x80\x80\xF4\x8F\xBF\xBF", u"\U00010000\U0010FFFF"}};
  for (const auto& c : both) {
    EXPECT_EQ(c.utf8, toUtf8(c.utf16));
    EXPECT_EQ(c.utf16, fromUtf8(c.utf8));
  }
  // What has no form on the other side becomes U+FFFD, one per bad sequence, and the text goes on.
  EXPECT_EQ("\xEF\xBF\xBDx\xEF\xBF\xBD", toUtf8(String(u"\xD800x") + char16_t(0xDC00)));
  const Case bad[] = {{"\xC0\x80", u"\uFFFD"},                 // overlong NUL
                      {"\xED\xA0\x80", u"\uFFFD"},             // an encoded surrogate
                      {"\xF4\x90\x80\x80", u"\uFFFD"},        // past U+10FFFF
                      {"\xE2\x82", u"\uFFFD\uFFFD"},           // cut short at the end
                      {"\x80z", u"\uFFFDz"}};
  for (const auto& c : bad) EXPECT_EQ(c.utf16, fromUtf8(c.utf8)) << c.utf8.size();
}

TEST(CaseFolding, ComparesLettersWithoutRegardToCase) {
  EXPECT_TRUE(equalsNoCase(u"LS_Bt_CRÉER", u"ls_bt_créer"));
  EXPECT_FALSE(equalsNoCase(u"abc", u"abd"));
}
