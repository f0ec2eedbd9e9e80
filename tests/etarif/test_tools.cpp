// eTarifTools: split, forgiving number reading, token cut, retailer price, URL encoding.
#include <gtest/gtest.h>

#include <morielcommuns14/eTarifTools.h>
#include <morielcommuns14/error.h>
#include <morielcommuns14/locale.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "support/error_of.h"

using namespace MorielCommuns14;

namespace {

using mc14test::errorOf;

const UserLocale kComma{u',', u' '};
const UserLocale kDot{u'.', u','};

std::vector<String> strings(const Array& a) {
  std::vector<String> out;
  for (const auto& v : a.elements()) out.emplace_back(v.str());
  return out;
}

}  // namespace

// The values are ordinary members of each instance, so changing one in a must not reach b, and
// late binding must return the changed value.
TEST(eTarifTools, FixedMembersStartAtTheirValuesOnEveryInstance) {
  eTarifTools a;
  a.pc_sPipe = u";";
  eTarifTools b;
  EXPECT_EQ(u"|", b.pc_sPipe);
  EXPECT_EQ(u"!", b.pc_sExclMark);
  EXPECT_EQ(u"VALDRIN", b.C_VALDRIN);
  EXPECT_EQ(u"VALDRINNOK_32", b.PC_RES_BMP_ETARIFNOK32);
  EXPECT_FALSE(b.P_PrefEtarif_UpdTarifMsg_Numbered());
  EXPECT_EQ(Variant(false), b.get(u"P_PrefEtarif_UpdTarifMsg_Numbered"));
  EXPECT_EQ(Variant(u";"), a.get(u"pc_sPipe"));
}

TEST(eTarifTools, GetDataArraySplitsExactly) {
  struct Case {
    std::u16string_view text, delim;
    std::vector<String> pieces;
  };
  // An empty text gives no pieces at all, while a text without the delimiter gives one. Each
  // delimiter adds a piece, even an empty one at the end, and an empty delimiter leaves the text
  // whole.
  const Case cases[] = {
      {u"a|b||", u"|", {u"a", u"b", u"", u""}},
      {u"", u"|", {}},
      {u"abc", u"|", {u"abc"}},
      {u"|", u"|", {u"", u""}},
      {u"a\r\nb\nc\r\n", u"\r\n", {u"a", u"b\nc", u""}},
      {u"a|b", u"", {u"a|b"}},
      {u"aXbxc", u"x", {u"aXb", u"c"}},  // case matters
      {u"aabab", u"ab", {u"a", u"", u""}},
      {u"ééxé", u"x", {u"éé", u"é"}},
      // Pieces long enough to point into the array's shared copy of the text, beside short ones.
      {u"a long first piece\r\n\r\nmid\r\nthe last one, no delimiter", u"\r\n",
       {u"a long first piece", u"", u"mid", u"the last one, no delimiter"}},
      {u"<sep>one more long piece<sep>", u"<sep>", {u"", u"one more long piece", u""}},
  };
  eTarifTools t;
  for (const auto& c : cases) {
    const Array a = t.GetDataArray(c.text, c.delim);
    EXPECT_EQ(0, a.lbound()) << toUtf8(c.text);
    // The lower bound is 0, so the upper bound is the piece count minus one, which is -1 for an
    // empty text.
    EXPECT_EQ(static_cast<int32_t>(c.pieces.size()) - 1, a.ubound()) << toUtf8(c.text);
    EXPECT_EQ(VarType::String, a.elementType());
    EXPECT_EQ(c.pieces, strings(a)) << toUtf8(c.text);
  }
}

TEST(eTarifTools, GetDataArrayOfManyPiecesKeepsEachInPlace) {
  // Enough pieces that a slip in an offset or a reference count shows, long and short mixed.
  String text;
  constexpr int kPieces = 200000;
  // The delimiter goes before each piece but the first, so no empty piece follows the last one.
  // Every third piece is long and the others are short.
  for (int i = 0; i < kPieces; ++i) {
    if (i) text += u"\r\n";
    text += (i % 3 == 0) ? fromUtf8("row " + std::to_string(i) + " with a long tail") : fromUtf8(std::to_string(i));
  }
  eTarifTools t;
  Variant sample;
  {
    const Array a = t.GetDataArray(text);
    ASSERT_EQ(kPieces - 1, a.ubound());
    for (int i : {0, 1, 2, 3, 99999, kPieces - 2, kPieces - 1}) {
      const std::string want = (i % 3 == 0) ? "row " + std::to_string(i) + " with a long tail" : std::to_string(i);
      EXPECT_EQ(want, toUtf8(a.at(i).str())) << i;
    }
    // Piece 199998 is divisible by 3 and therefore a long one. It is read again after the array is
    // gone, so it must keep its text alive by itself.
    sample = a.at(kPieces - 2);
  }
  EXPECT_EQ(u"row 199998 with a long tail", sample.str());
}

TEST(eTarifTools, GetDataArrayDefaultsToCrLfThroughLateBinding) {
  eTarifTools t;
  // A missing argument and an omitted one both select the default delimiter CR LF, so the bare
  // line feed stays inside the second piece.
  const Variant r = t.call(u"GetDataArray", {Variant(u"x\r\ny\nz"), Variant::missing()});
  ASSERT_TRUE(r.isArray());
  EXPECT_EQ((std::vector<String>{u"x", u"y\nz"}), strings(r.array()));
  const Variant empty = t.call(u"GetDataArray", {Variant(u"")});
  EXPECT_EQ(-1, empty.array().ubound());
}

TEST(eTarifTools, VdblReadsTheLocaleFormThenThePlainFormThenZero) {
  struct Case {
    Variant x;
    double comma, dot;  // the result under each decimal separator
  };
  // The locale reading comes first. "12,5" is 12.5 with a decimal comma but 125 where the comma
  // only groups, and "12.5" under the comma locale is caught by the plain reading. Spaces between
  // digits are skipped, text after the number is ignored, and four hexadecimal digits are taken as
  // a signed 16-bit number, so FFFF is -1.
  const Case cases[] = {
      {Variant(u"12,5"), 12.5, 125},  // the dot locale groups with a comma
      {Variant(u"12.5"), 12.5, 12.5},
      {Variant(u"3 kg"), 3, 3},
      {Variant(u"abc"), 0, 0},
      {Variant(u""), 0, 0},
      {Variant(u" - 5x"), -5, -5},
      {Variant(u"1 2 3"), 123, 123},
      {Variant(u"\t1.5e3 m"), 1500, 1500},
      {Variant(u"2e"), 2, 2},
      {Variant(u"&H1Fz"), 31, 31},
      {Variant(u"&HFFFF!"), -1, -1},
      {Variant(u"&O17 "), 15, 15},
      {Variant(u"1e999"), 0, 0},  // beyond a Double
      {Variant(u"1e999x"), 0, 0},
      {Variant(2.25), 2.25, 2.25},
      {Variant(int16_t{-7}), -7, -7},
      {Variant(true), -1, -1},
      {Variant(), 0, 0},
      {Variant::null(), 0, 0},
      {Variant::nothing(), 0, 0},
      {Variant(Currency{123456}), 12.3456, 12.3456},
  };
  eTarifTools t;
  for (const auto& c : cases) {
    {
      ScopedUserLocale loc(kComma);
      // Only text values can be shown in the failure message, so other types appear as a question
      // mark.
      EXPECT_DOUBLE_EQ(c.comma, t.Vdbl(c.x)) << "comma, " << toUtf8(c.x.vt() == VarType::String ? c.x.str() : u"?");
    }
    {
      ScopedUserLocale loc(kDot);
      EXPECT_DOUBLE_EQ(c.dot, t.Vdbl(c.x)) << "dot, " << toUtf8(c.x.vt() == VarType::String ? c.x.str() : u"?");
    }
  }
}

TEST(eTarifTools, TokenTakesTheFrontOffTmp) {
  eTarifTools t;
  String tmp = u"A;B;C";
  EXPECT_EQ(u"A", t.Token(tmp, u";"));
  EXPECT_EQ(u"B;C", tmp);
  EXPECT_EQ(u"B", t.Token(tmp, u";"));
  // Without a separator left, the whole remainder is the token and tmp becomes empty, which is how
  // a loop over the tokens ends.
  EXPECT_EQ(u"C", t.Token(tmp, u";"));
  EXPECT_EQ(u"", tmp);

  tmp = u"abc";
  // An empty separator yields an empty token and leaves tmp alone, so a loop that waits for tmp to
  // become empty would not end with it.
  EXPECT_EQ(u"", t.Token(tmp, u""));
  EXPECT_EQ(u"abc", tmp);

  // The capital X is the first match for x, so the cut falls there and the later lowercase x stays
  // in the rest.
  tmp = u"1X2x3";  // letters compared without regard to case
  EXPECT_EQ(u"1", t.Token(tmp, u"x"));
  EXPECT_EQ(u"2x3", tmp);
  // Ignoring case also covers accented letters: ÉTÉ matches été, and the whole separator is
  // removed.
  tmp = u"àÉTÉb";
  EXPECT_EQ(u"à", t.Token(tmp, u"été"));
  EXPECT_EQ(u"b", tmp);

  tmp = u"key=>value";
  EXPECT_EQ(u"key", t.Token(tmp, u"=>"));
  EXPECT_EQ(u"value", tmp);
}

// In "xaaab" the attempt at index 1 matches "aa" and then fails on the third a. The search has to
// try index 2 next, where "aab" begins, which gives the token "xa" and an empty rest.
TEST(eTarifTools, TokenFindsSeparatorsThatOverlapThemselves) {
  // Separators whose start repeats inside them, where a search that resumes at the wrong place skips
  // the real occurrence.
  const struct {
    const char16_t* tmp;
    const char16_t* search;
    const char16_t* token;
    const char16_t* rest;
  } cases[] = {
      {u"xaaab", u"aab", u"xa", u""},
      {u"abaabab!", u"abab", u"aba", u"!"},
      {u"aabaabaaab-", u"aabaaab", u"aab", u"-"},
      {u"AaAAb", u"aab", u"Aa", u""},
      {u"ÉtÉtx", u"étx", u"Ét", u""},
      {u"ababa", u"abc", u"ababa", u""},
      {u"aaaa", u"aaaaa", u"aaaa", u""},
  };
  eTarifTools t;
  for (const auto& c : cases) {
    String tmp = c.tmp;
    // The token is checked before the rest because the call itself rewrites tmp.
    EXPECT_EQ(String(c.token), t.Token(tmp, c.search)) << toUtf8(c.tmp) << " / " << toUtf8(c.search);
    EXPECT_EQ(String(c.rest), tmp) << toUtf8(c.tmp) << " / " << toUtf8(c.search);
  }
}

TEST(eTarifTools, TokenOverflowsPastPosition32767AndLeavesTmp) {
  eTarifTools t;
  // Positions count from 1, so 32766 letters put the separator at 32767, the last position that
  // fits in 16 bits. One more letter makes it overflow.
  String atLimit = String(32766, u'a') + u";b";
  EXPECT_EQ(String(32766, u'a'), t.Token(atLimit, u";"));
  EXPECT_EQ(u"b", atLimit);

  const String past = String(32767, u'a') + u";b";
  String tmp = past;
  EXPECT_EQ(err::Overflow, errorOf([&] { t.Token(tmp, u";"); }));
  // The overflow is raised before tmp is written, so the caller still holds the full text.
  EXPECT_EQ(past, tmp);

  String absent = String(40000, u'a');  // no occurrence: no position to overflow
  EXPECT_EQ(40000u, t.Token(absent, u";").size());
  EXPECT_EQ(u"", absent);
}

TEST(eTarifTools, TokenWritesTmpBackThroughLateBinding) {
  eTarifTools t;
  const int32_t id = t.GetIDsOfNames(u"Token");
  std::vector<Variant> args{Variant(u"k:v"), Variant(u":")};
  // Token changes its first argument, so Invoke must store the shortened text back into args. The
  // separator comes back unchanged.
  EXPECT_EQ(Variant(u"k"), t.Invoke(id, InvokeKind::Method, args));
  EXPECT_EQ(Variant(u"v"), args[0]);
  EXPECT_EQ(Variant(u":"), args[1]);
}

namespace {

// An article record of 33 TAB-separated fields with the two parallel lists given.
String article(std::u16string_view retailers, std::u16string_view prices, size_t fields = 33) {
  String r;
  for (size_t i = 0; i < fields; ++i) {
    if (i) r += u'\t';
    if (i == 26) r += retailers;
    else if (i == 31) r += prices;
    else r += u"f" + String(1, static_cast<char16_t>(u'a' + i % 26));
  }
  return r;
}

}  // namespace

TEST(eTarifTools, GetSpecificPriceFindsTheRetailersPrice) {
  ScopedUserLocale loc(kComma);
  eTarifTools t;
  // A retailer's price sits at the same place in the second list as its name in the first. R1 gets
  // 10,5 and R3 gets 7, while the 0 of R2 counts as no price.
  const String rec = article(u"R1|R2|R3", u"10,5|0|7");
  EXPECT_DOUBLE_EQ(10.5, t.GetSpecificPrice(rec, u"R1"));
  EXPECT_DOUBLE_EQ(-1, t.GetSpecificPrice(rec, u"R2"));  // not above 0
  EXPECT_DOUBLE_EQ(7, t.GetSpecificPrice(rec, u"R3"));
  EXPECT_DOUBLE_EQ(-1, t.GetSpecificPrice(rec, u"r1"));  // letter case matters
  EXPECT_DOUBLE_EQ(-1, t.GetSpecificPrice(rec, u" R1"));  // compared untrimmed
  EXPECT_DOUBLE_EQ(-1, t.GetSpecificPrice(rec, u"R9"));
  // The third retailer has no counterpart in a list of one price, which gives -1 and not an error.
  EXPECT_DOUBLE_EQ(-1, t.GetSpecificPrice(article(u"R1|R2|R3", u"10"), u"R3"));
  EXPECT_DOUBLE_EQ(-1, t.GetSpecificPrice(article(u"R1|R2", u"|4"), u"R1"));  // empty price
  EXPECT_DOUBLE_EQ(-1, t.GetSpecificPrice(article(u"R1", u"-3"), u"R1"));
  EXPECT_DOUBLE_EQ(2.5, t.GetSpecificPrice(article(u"R1", u"2.5"), u"R1"));  // the plain reading
  // A blank retailer or record gives -1 before the record is read.
  EXPECT_DOUBLE_EQ(-1, t.GetSpecificPrice(u"short", u"   "));
  // -1 is the answer for all cases without a usable price, so a caller cannot tell a blank record
  // from an unlisted retailer.
  EXPECT_DOUBLE_EQ(-1, t.GetSpecificPrice(u"  ", u"R1"));
  EXPECT_DOUBLE_EQ(12.0, t.call(u"GetSpecificPrice", {Variant(article(u"A|B", u"1|12")), Variant(u"B")}).get<double>());
}

TEST(eTarifTools, GetSpecificPriceFailsOnAMissingListField) {
  eTarifTools t;
  // 26 fields: no supplier list at index 26.
  EXPECT_EQ(err::SubscriptOutOfRange, errorOf([&] { t.GetSpecificPrice(article(u"", u"", 26), u"R1"); }));
  // Field 26 present but no field 31: an error only when the retailer is listed.
  const String upTo30 = article(u"R1|R2", u"", 31);
  EXPECT_EQ(err::SubscriptOutOfRange, errorOf([&] { t.GetSpecificPrice(upTo30, u"R2"); }));
  // The price field is looked up only after a match, so an unlisted retailer hides the fact that
  // the field is absent.
  EXPECT_DOUBLE_EQ(-1, t.GetSpecificPrice(upTo30, u"R3"));
  // An empty supplier list is a list: no match.
  EXPECT_DOUBLE_EQ(-1, t.GetSpecificPrice(article(u"", u"5"), u"R1"));
}

namespace {

// An encoder of its own: the Windows-1252 bytes written out, not taken from the library.
std::string expectedUrl(std::u16string_view text, bool plus) {
  static const char16_t k80[32] = {0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                   0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x8D,   0x017D, 0x8F,
                                   0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                   0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};
  std::string out;
  for (char16_t c : text) {
    // The question mark stands for every character that neither the direct range nor the table
    // supplies.
    int b = '?';
    // ASCII and the units from A0 to FF have the same value in Windows-1252, so only the bytes 80
    // to 9F need the table.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) b = c;
    for (int i = 0; i < 32; ++i)
      if (k80[i] == c) b = 0x80 + i;
    // The bound on b keeps accented letters out, whatever isalnum says about them under the
    // current C locale.
    if (std::isalnum(b) && b < 0x80) out += static_cast<char>(b);
    else if (b == ' ' && plus) out += '+';
    else {
      static const char kDigits[] = "0123456789ABCDEF";
      out += '%';
      // The high half of the byte comes first: a hyphen is 2D and gives %2D.
      out += kDigits[(b >> 4) & 15];
      out += kDigits[b & 15];
    }
  }
  return out;
}

}  // namespace

TEST(eTarifTools, UrlEncodeCases) {
  eTarifTools t;
  // Letters and digits alone pass through. Hyphens are escaped as well, and a space becomes %20
  // unless the flag asks for a plus.
  EXPECT_EQ(u"a%20b%2Dc", t.URLEncode(u"a b-c"));
  EXPECT_EQ(u"a+b%2Dc", t.URLEncode(u"a b-c", true));
  EXPECT_EQ(u"%0A", t.URLEncode(u"\n"));
  EXPECT_EQ(u"", t.URLEncode(u""));
  // These four marks are often left as they are in URLs, but this encoder escapes them too.
  EXPECT_EQ(u"%2D%5F%2E%7E", t.URLEncode(u"-_.~"));
  EXPECT_EQ(u"caf%E9%20%80", t.URLEncode(u"café €"));
  EXPECT_EQ(u"%3F%3F", t.URLEncode(u"中\u0100"));        // not in the code page
  EXPECT_EQ(u"%3F%3F", t.URLEncode(u"\U0001F600"));      // each half of a pair is a character
  // The length is given explicitly because a view built from the bare literal would end at the
  // null character and be empty.
  EXPECT_EQ(u"%00", t.URLEncode(std::u16string_view(u"\0", 1)));
  // By-reference arguments are not changed; the flag is optional.
  const int32_t id = t.GetIDsOfNames(u"URLEncode");
  // The second argument is missing, so the space is written as %20. The first must come back
  // unencoded, unlike the text passed to Token.
  std::vector<Variant> args{Variant(u"x y"), Variant::missing()};
  EXPECT_EQ(Variant(u"x%20y"), t.Invoke(id, InvokeKind::Method, args));
  EXPECT_EQ(Variant(u"x y"), args[0]);
}

TEST(eTarifTools, UrlEncodeOverflowsAt32767Characters) {
  eTarifTools t;
  // The limit concerns the input, not the result: 32766 dots are accepted although they become
  // 98298 characters.
  EXPECT_EQ(32766u * 3, t.URLEncode(String(32766, u'.')).size());
  // Plain letters would not even grow when encoded, and still one more input character overflows.
  EXPECT_EQ(err::Overflow, errorOf([&] { t.URLEncode(String(32767, u'a')); }));
}

TEST(eTarifTools, UrlEncodeMatchesAnIndependentEncoderOnRandomTexts) {
  // The seed is fixed, so a failing round comes back on the next run with the same standard
  // library. The distributions may draw differently in another one.
  std::mt19937 rng(20240517);
  // Draw from ASCII, Latin-1, the code page's specials and its gaps, and characters it lacks.
  const std::vector<std::pair<char16_t, char16_t>> ranges = {
      {0x00, 0x7F}, {0x80, 0xFF}, {0x2010, 0x2030}, {0x0150, 0x0180}, {0x4E00, 0x4E10}, {0xD800, 0xDFFF}};
  eTarifTools t;
  for (int round = 0; round < 300; ++round) {
    String text(std::uniform_int_distribution<int>(0, 200)(rng), u' ');
    for (auto& c : text) {
      // A range is chosen first and a character inside it second, so narrow ranges are drawn as
      // often as wide ones. The last range holds surrogates, which appear here mostly without a
      // proper partner.
      const auto& r = ranges[std::uniform_int_distribution<size_t>(0, ranges.size() - 1)(rng)];
      // The draw is made as int because char16_t is not a type the standard allows for this
      // distribution.
      c = static_cast<char16_t>(std::uniform_int_distribution<int>(r.first, r.second)(rng));
    }
    // Even rounds write spaces as a plus and odd rounds as %20, so both forms are compared.
    const bool plus = round % 2 == 0;
    ASSERT_EQ(expectedUrl(text, plus), toUtf8(t.URLEncode(text, plus))) << "round " << round;
  }
}
