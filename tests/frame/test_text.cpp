#include <gtest/gtest.h>

#include <morielcommuns14/text.h>

#include "codec/utf.h"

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

// Both conversions take ASCII a block at a time: a character that ends the run, well-formed or not, is
// found in every place of a block, with the whole blocks before and after it kept.
TEST(Utf8, EveryPlaceOfABlockBothWays) {
  const Utf8Case characters[] = {
      {"\xC3\xA9", u"é"},
      {"\xC3\xBF", u"\u00FF"},
      {"\xE2\x82\xAC", u"€"},
      {"\xE8\x80\x80", u"\u8000"},
      {"\xF0\x9F\x98\x80", u"\U0001F600"},
      {std::string(1, '\0'), String(1, u'\0')},
      {"\x7F", u"\u007F"},
  };
  for (const auto& c : characters) {
    for (size_t at = 0; at <= 40; ++at) {
      SCOPED_TRACE(testing::PrintToString(c.utf8) + " at " + std::to_string(at));
      const std::string ascii = "<documents name=\"a&b\">0123456789abcdefghijklm";
      const std::string utf8 = ascii.substr(0, at) + c.utf8 + ascii.substr(at);
      const String utf16 = fromUtf8(ascii.substr(0, at)) + c.utf16 + fromUtf8(ascii.substr(at));
      EXPECT_EQ(utf8, toUtf8(utf16));
      EXPECT_EQ(utf16, fromUtf8(utf8));
    }
  }
  for (size_t at = 0; at <= 40; ++at) {
    SCOPED_TRACE(at);
    const String run(41, u'x');
    EXPECT_EQ(std::string(at, 'x') + "\xEF\xBF\xBD" + std::string(41 - at, 'x'),
              toUtf8(run.substr(0, at) + char16_t(0xDC00) + run.substr(at)));
    EXPECT_EQ(run.substr(0, at) + u"\uFFFD" + run.substr(at), fromUtf8(std::string(at, 'x') + "\xE2\x82" +
                                                                     std::string(41 - at, 'x')));
  }
}

// The run of plain units stops, besides at every unit past ASCII, at the ASCII units the caller names.
TEST(Utf8, NarrowingStopsWhereTheCallerLooksCloser) {
  const String text = u"0123456789abcdefghijklmnopqrstuvwxyz0123456789";
  for (char16_t stop : {u'\0', u'\t', u'\x1F', u'&', u'\u00E9', u'\u00FF', u'\u0100', char16_t(0x7FFF),
                        char16_t(0x8000), char16_t(0xD800), u'\uFFFF'}) {
    for (size_t at = 0; at < text.size(); ++at) {
      SCOPED_TRACE(std::to_string(stop) + " at " + std::to_string(at));
      String s = text;
      s[at] = stop;
      const char16_t* p = s.data();
      char out[3 * 64];
      char* o = out;
      utf::narrowAscii(p, s.data() + s.size(), o, u' ', u'&');
      // The run never passes the unit; it stops on it, or on the last few units a little before it,
      // leaving them to the caller.
      EXPECT_LE(static_cast<size_t>(p - s.data()), at);
      EXPECT_GE(static_cast<size_t>(p - s.data()) + 4, std::min(at, s.size() - s.size() % 4));
      EXPECT_EQ(p - s.data(), o - out);
      EXPECT_EQ(toUtf8(s.substr(0, static_cast<size_t>(p - s.data()))), std::string(out, o));
    }
  }
}

// UTF-8 given in pieces, cut anywhere, converts as the whole text converts, ill-formed bytes included.
TEST(Utf8, PiecesCutAnywhereConvertAsTheWhole) {
  const std::string texts[] = {
      "n\xC2\xB0 \xE2\x82\xAC \xF0\x9F\x98\x80 caf\xC3\xA9",
      "\xE2\x82\xF0\x9F\x98z\x80\xBF\xC3",          // truncated by what follows, strays, truncated at the end
      "\xE0\x80\xAF\xED\xA0\x80\xF4\x90\x80\x80\xC0\xAF",  // overlong, a surrogate, past U+10FFFF
      "\xF0\x9F\x98\x80\x80\x80\x80\x80\xF0\x9F",
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(testing::PrintToString(text));
    const String whole = fromUtf8(text);
    for (size_t cut = 0; cut <= text.size(); ++cut) {
      String out = u"=";
      utf::Utf16Appender appender(out);
      appender.append(std::string_view(text).substr(0, cut));
      appender.append(std::string_view(text).substr(cut));
      appender.finish();
      EXPECT_EQ(u"=" + whole, out) << "cut at " << cut;
    }
    String out;
    utf::Utf16Appender appender(out);
    for (char b : text) appender.append(std::string_view(&b, 1));
    appender.finish();
    EXPECT_EQ(whole, out) << "a byte at a time";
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
