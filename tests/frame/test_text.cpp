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

struct Utf8Case {
  std::string utf8;
  String utf16;
};

// Both ends of every encoding length, both sides of the surrogate block, and ASCII runs long enough to
// take the eight-at-a-time path with a wider character before, inside and after them.
TEST(Utf8, EveryEncodingLengthBothWays) {
  const Utf8Case cases[] = {
      {"", u""},
      {std::string("\0", 1), String(1, u'\0')},
      {"\x7F", u"\u007F"},
      {"\xC2\x80", u"\u0080"},
      {"\xDF\xBF", u"\u07FF"},
      {"\xE0\xA0\x80", u"\u0800"},
      {"\xED\x9F\xBF", u"\uD7FF"},
      {"\xEE\x80\x80", u"\uE000"},
      {"\xEF\xBF\xBD", u"\uFFFD"},
      {"\xEF\xBF\xBF", u"\uFFFF"},
      {"\xF0\x90\x80\x80", u"\U00010000"},
      {"\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
      {"Comptabilit\xC3\xA9 n\xC2\xB0 \xF0\x9F\x98\x80", u"Comptabilité n° \U0001F600"},
      {"abcdefgh\xC3\xA9ijklmnopq", u"abcdefghéijklmnopq"},
      {"\xE2\x82\xAC" "abcdefghijklmnop\xE2\x82\xAC", u"€abcdefghijklmnop€"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.utf8);
    EXPECT_EQ(c.utf8, toUtf8(c.utf16));
    EXPECT_EQ(c.utf16, fromUtf8(c.utf8));
  }
}

// Each maximal subpart of an ill-formed sequence becomes one U+FFFD, and reading goes on with the next
// byte that can start a character.
TEST(Utf8, IllFormedSequencesBecomeOneReplacementEach) {
  const Utf8Case cases[] = {
      {"\x80", u"\uFFFD"},                                   // stray continuation byte
      {"\xBF\x80", u"\uFFFD\uFFFD"},                         // two of them
      {"\xC0\x80", u"\uFFFD\uFFFD"},                         // overlong NUL: C0 never starts a character
      {"\xC1\xBF", u"\uFFFD\uFFFD"},                         // overlong two-byte form
      {"\xE0\x80\x80", u"\uFFFD\uFFFD\uFFFD"},               // overlong three-byte form
      {"\xE0\x9F\xBF", u"\uFFFD\uFFFD\uFFFD"},               // ... its largest
      {"\xF0\x80\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},     // overlong four-byte form
      {"\xF0\x8F\xBF\xBF", u"\uFFFD\uFFFD\uFFFD\uFFFD"},     // ... its largest
      {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},               // an encoded high surrogate
      {"\xED\xBF\xBF", u"\uFFFD\uFFFD\uFFFD"},               // an encoded low surrogate
      {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},     // past U+10FFFF
      {"\xF5\x80\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},     // a lead byte past F4
      {"\xFE\xFF", u"\uFFFD\uFFFD"},                         // bytes UTF-8 never uses
      {"\xC3", u"\uFFFD"},                                   // truncated at the end: two bytes
      {"\xE2\x82", u"\uFFFD"},                               // three bytes
      {"\xF0\x9F\x98", u"\uFFFD"},                           // four bytes
      {"a\xC3" "b", u"a\uFFFDb"},                             // truncated by ASCII
      {"\xF0\x9F\x98z", u"\uFFFDz"},
      {"\xE2\xC3\xA9", u"\uFFFD\u00E9"},                     // truncated by the start of a character
      {"abcdefgh\x80ijklmnop", u"abcdefgh\uFFFDijklmnop"},   // inside an ASCII run
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.utf8));
    EXPECT_EQ(c.utf16, fromUtf8(c.utf8));
  }
}

// An unpaired surrogate has no UTF-8 form: U+FFFD, and the text goes on.
TEST(Utf8, UnpairedSurrogatesBecomeReplacements) {
  const Utf8Case cases[] = {
      {"\xEF\xBF\xBD", String(1, char16_t(0xD800))},
      {"\xEF\xBF\xBD", String(1, char16_t(0xDC00))},
      {"\xEF\xBF\xBDx", String(1, char16_t(0xDBFF)) + u"x"},
      {"\xEF\xBF\xBD\xEF\xBF\xBD", String{char16_t(0xDC00), char16_t(0xD800)}},
      {"\xEF\xBF\xBD\xF0\x9F\x98\x80", String(1, char16_t(0xD800)) + u"\U0001F600"},
      {"abcd\xEF\xBF\xBD" "efgh", u"abcd" + String(1, char16_t(0xDFFF)) + u"efgh"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.utf8);
    EXPECT_EQ(c.utf8, toUtf8(c.utf16));
  }
}

TEST(CaseFolding, ComparesLettersWithoutRegardToCase) {
  const struct {
    std::u16string_view a, b;
    bool same;
  } cases[] = {
      {u"LS_Bt_CRÉER", u"ls_bt_créer", true},
      {u"ŒUVRE ŠKODA ŽELE Ÿ", u"œuvre škoda žele ÿ", true},
      {u"ÀÉÎÕÜÞ", u"àéîõüþ", true},
      {u"abc", u"abd", false},
      {u"×", u"÷", false},  // signs, not letters
      {u"ß", u"SS", false},
      {u"abc", u"abcd", false},
      {u"[@", u"{`", false},  // beside A and Z, not letters
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(toUtf8(c.a));
    EXPECT_EQ(c.same, equalsNoCase(c.a, c.b));
    EXPECT_EQ(c.same, foldCase(c.a) == foldCase(c.b));
  }
}
