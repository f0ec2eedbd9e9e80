#include <morielcommuns14/eTarifTools.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include <morielcommuns14/enums.h>
#include <morielcommuns14/error.h>

#include "etarif/text_rules.h"
#include "frame/binding.h"
#include "frame/class_registration.h"
#include "frame/number.h"

namespace MorielCommuns14 {

// ---- the shared rules ---------------------------------------------------------------

namespace etarif {

size_t tokenFind(std::u16string_view tmp, std::u16string_view search) {
  constexpr size_t kLastPosition = 32767;  // the search position is a 16-bit counter from 1
  if (tmp.empty()) return std::u16string_view::npos;
  if (search.empty()) return 0;
  if (search.size() > tmp.size()) return std::u16string_view::npos;
  // Knuth-Morris-Pratt over the case-folded letters: each character of tmp is looked at once, so a
  // search that nearly matches everywhere ("aaa...ab" in "aaaa...") stays linear.
  const String folded = foldCase(search);
  std::vector<size_t> fallback(folded.size(), 0);
  for (size_t i = 1, k = 0; i < folded.size(); ++i) {
    while (k > 0 && folded[i] != folded[k]) k = fallback[k - 1];
    if (folded[i] == folded[k]) ++k;
    fallback[i] = k;
  }
  for (size_t i = 0, k = 0; i < tmp.size(); ++i) {
    const char16_t c = foldCase(tmp[i]);
    while (k > 0 && c != folded[k]) k = fallback[k - 1];
    if (c == folded[k]) ++k;
    if (k == folded.size()) {
      const size_t at = i + 1 - folded.size();
      if (at + 1 > kLastPosition) raise(err::Overflow);
      return at;
    }
  }
  return std::u16string_view::npos;
}

std::u16string_view tokenCut(std::u16string_view& tmp, std::u16string_view search) {
  const size_t at = tokenFind(tmp, search);
  if (at == std::u16string_view::npos) {
    const std::u16string_view all = tmp;
    tmp = {};
    return all;
  }
  const std::u16string_view head = tmp.substr(0, at);
  tmp.remove_prefix(at + search.size());
  return head;
}

}  // namespace etarif

namespace {

bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Whole numbers after "&H" or "&O", typed as the locale conversion types them: up to four hexadecimal
// digits are a 16-bit value, longer ones a 32-bit value; beyond 32 bits there is no number.
bool radixValue(std::u16string_view digits, bool hex, double& out) {
  uint64_t v = 0;
  for (char16_t c : digits) {
    const int d = isDigit(c) ? c - u'0' : (c >= u'a' ? c - u'a' + 10 : c - u'A' + 10);
    v = v * (hex ? 16 : 8) + static_cast<uint64_t>(d);
    if (v > 0xFFFFFFFFu) return false;
  }
  if (hex && digits.size() <= 4) out = static_cast<int16_t>(static_cast<uint16_t>(v));
  else out = static_cast<int32_t>(static_cast<uint32_t>(v));
  return true;
}

// The plain reading of a text: blanks (space, TAB, line feed) skipped wherever they stand, then a sign,
// digits, "." and decimals, an exponent, or "&H"/"&O" and a whole number; reading stops at the first
// character that fits none of these. No digits give 0; a number beyond the Double range gives 0 too.
double plainReading(std::u16string_view s) {
  size_t i = 0;
  const size_t n = s.size();
  auto skip = [&] {
    while (i < n && (s[i] == u' ' || s[i] == u'\t' || s[i] == u'\n')) ++i;
  };
  skip();
  if (i < n && s[i] == u'&') {
    ++i;
    skip();
    if (i >= n) return 0;
    const bool hex = s[i] == u'H' || s[i] == u'h';
    if (!hex && s[i] != u'O' && s[i] != u'o') return 0;
    ++i;
    String digits;
    for (skip(); i < n; ++i, skip()) {
      const char16_t c = s[i];
      const bool ok = hex ? (isDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'))
                          : (c >= u'0' && c <= u'7');
      if (!ok) break;
      digits += c;
    }
    double v = 0;
    return radixValue(digits, hex, v) ? v : 0;
  }

  std::string ascii;
  if (i < n && (s[i] == u'+' || s[i] == u'-')) {
    if (s[i] == u'-') ascii += '-';
    ++i;
    skip();
  }
  bool digits = false;
  for (; i < n && isDigit(s[i]); ++i, skip()) {
    ascii += static_cast<char>(s[i]);
    digits = true;
  }
  if (i < n && s[i] == u'.') {
    ascii += '.';
    ++i;
    for (skip(); i < n && isDigit(s[i]); ++i, skip()) {
      ascii += static_cast<char>(s[i]);
      digits = true;
    }
  }
  if (!digits) return 0;
  if (i < n && (s[i] == u'E' || s[i] == u'e')) {
    std::string exponent = "e";
    ++i;
    skip();
    if (i < n && (s[i] == u'+' || s[i] == u'-')) {
      if (s[i] == u'-') exponent += '-';
      ++i;
      skip();
    }
    bool expDigits = false;
    for (; i < n && isDigit(s[i]); ++i, skip()) {
      exponent += static_cast<char>(s[i]);
      expDigits = true;
    }
    if (expDigits) ascii += exponent;
  }
  double v = 0;
  const auto res = std::from_chars(ascii.data(), ascii.data() + ascii.size(), v);
  if (res.ec != std::errc() || !std::isfinite(v)) return 0;
  return v;
}

// URL encoding: each Windows-1252 code's output, at most three characters.
struct Escapes {
  struct Entry {
    char16_t text[3];
    uint8_t length;
  };
  std::array<Entry, 256> byCode{};
  std::array<uint8_t, 256> codeOfUnit{};  // the code page's byte for the units below 256

  Escapes() {
    static constexpr char16_t kHex[] = u"0123456789ABCDEF";
    for (int b = 0; b < 256; ++b) {
      const bool plain = (b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z');
      if (plain) byCode[b] = {{static_cast<char16_t>(b), 0, 0}, 1};
      else byCode[b] = {{u'%', kHex[b >> 4], kHex[b & 15]}, 3};
      const char16_t unit = static_cast<char16_t>(b);
      codeOfUnit[b] = static_cast<uint8_t>(toNarrow(std::u16string_view(&unit, 1))[0]);
    }
  }
  uint8_t code(char16_t unit) const {
    if (unit < 256) return codeOfUnit[unit];
    return static_cast<uint8_t>(toNarrow(std::u16string_view(&unit, 1))[0]);
  }
};

const Escapes& escapes() {
  static const Escapes table;
  return table;
}

}  // namespace

// ---- eTarifTools ----------------------------------------------------------------------

Array eTarifTools::GetDataArray(std::u16string_view p_sData, std::u16string_view p_sDelim) const {
  try {
    // One block holds a copy of the whole text and every long piece points into it: a piece is then
    // a reference, not an allocation of its own, and the array's memory is a few allocations whatever
    // the count of pieces. The text is copied piece by piece as the search passes, while it is in the
    // cache; the pieces are found first so that the elements are made in place.
    struct Hold {  // the maker's reference until the pieces take it
      VString::Block* block;
      ~Hold() {
        if (block) block->release();
      }
    } hold{VString::Block::make(p_sData.size())};
    char16_t* const copy = hold.block->fill();
    const char16_t* const source = p_sData.data();
    size_t copied = 0;
    std::vector<std::u16string_view> views;
    etarif::forEachPiece(p_sData, p_sDelim, [&](std::u16string_view p) {
      const size_t end = static_cast<size_t>(p.data() - source) + p.size();
      std::memcpy(copy + copied, source + copied, (end - copied) * sizeof(char16_t));
      copied = end;
      views.push_back({copy + (p.data() - source), p.size()});
    });
    // An array counts its elements in 32 bits; a text with more pieces gives the documented empty result.
    if (views.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) views.clear();
    std::vector<Variant> pieces;
    pieces.reserve(views.size());
    if (!views.empty()) {
      // One reference per piece, taken at once; a piece short enough to sit in place gives its own back.
      VString::Block* const block = std::exchange(hold.block, nullptr);
      block->retain(views.size() - 1);
      for (const std::u16string_view p : views) pieces.emplace_back(VString(block, p));
    }
    return Array::of(VarType::String, 0, std::move(pieces));
  } catch (const AutomationError&) {
    return Array::of(VarType::String, 0, {});
  }
}

double eTarifTools::Vdbl(const Variant& x) const { return etarif::vdbl(x); }

double etarif::vdbl(const Variant& x) {
  if (x.vt() == VarType::String) return vdbl(x.str(), userLocale());
  try {
    return toDouble(x);
  } catch (const AutomationError&) {
  }
  try {
    return plainReading(toString(x));
  } catch (const AutomationError&) {
    return 0;  // no text form: Null, an object, an array
  }
}

double etarif::vdbl(std::u16string_view text, const UserLocale& locale) {
  // A text's conversion to Double is the locale reading, which either gives the number, finds none or
  // overflows: the plain reading takes the last two.
  try {
    double d = 0;
    if (parseNumberIn(text, d, locale)) return d;
  } catch (const AutomationError&) {
  }
  return plainReading(text);
}

String eTarifTools::Token(String& Tmp, std::u16string_view Search) const {
  const size_t at = etarif::tokenFind(Tmp, Search);
  if (at == std::u16string_view::npos) {
    String all = std::move(Tmp);
    Tmp.clear();
    return all;
  }
  String head = Tmp.substr(0, at);
  Tmp.erase(0, at + Search.size());
  return head;
}

std::optional<std::vector<std::u16string_view>> eTarifTools::GetListArray(std::u16string_view record,
                                                                          int32_t field) const {
  if (field < 0) return std::nullopt;
  std::optional<std::u16string_view> wanted;
  int32_t index = 0;
  etarif::forEachPiece(record, u"\t", [&](std::u16string_view f) {
    if (index++ == field) wanted = f;
  });
  if (!wanted) return std::nullopt;
  std::vector<std::u16string_view> entries;
  etarif::forEachPiece(*wanted, pc_sPipe, [&](std::u16string_view e) { entries.push_back(e); });
  return entries;
}

int32_t eTarifTools::FindListIndex(std::u16string_view record, int32_t field, std::u16string_view value) const {
  const auto list = GetListArray(record, field);
  if (!list) raise(err::SubscriptOutOfRange);
  for (size_t i = 0; i < list->size(); ++i)
    if ((*list)[i] == value) return static_cast<int32_t>(i);
  return -1;
}

String eTarifTools::GetListItem(std::u16string_view record, int32_t field, int32_t index) const {
  if (index < 0) return {};
  const auto list = GetListArray(record, field);
  if (!list) raise(err::SubscriptOutOfRange);
  if (static_cast<size_t>(index) < list->size()) return String((*list)[static_cast<size_t>(index)]);
  return {};
}

double eTarifTools::GetSpecificPrice(std::u16string_view sDatas, std::u16string_view sCodeRetailor) const {
  if (etarif::trimSpaces(sDatas).empty() || etarif::trimSpaces(sCodeRetailor).empty()) return -1;
  const int32_t i = FindListIndex(sDatas, static_cast<int32_t>(eIndArtReturn::CodeFourList), sCodeRetailor);
  if (i < 0) return -1;
  const String price = GetListItem(sDatas, static_cast<int32_t>(eIndArtReturn::PrixTransactionList), i);
  if (price.empty()) return -1;
  const double v = Vdbl(Variant(price));
  return v > 0 ? v : -1;
}

String eTarifTools::URLEncode(std::u16string_view StringToEncode, bool UsePlusRatherThanHexForSpace) const {
  // The walk counts characters in 16 bits: the counter overflows on a text of 32,767 characters.
  if (StringToEncode.size() >= 32767) raise(err::Overflow);
  const Escapes& table = escapes();
  String out(StringToEncode.size() * 3, u'\0');
  char16_t* w = out.data();
  for (const char16_t unit : StringToEncode) {
    const uint8_t code = table.code(unit);
    if (code == ' ' && UsePlusRatherThanHexForSpace) {
      *w++ = u'+';
      continue;
    }
    const auto& e = table.byCode[code];
    w[0] = e.text[0];
    w[1] = e.text[1];
    w[2] = e.text[2];
    w += e.length;
  }
  out.resize(static_cast<size_t>(w - out.data()));
  return out;
}

const Members& eTarifTools::members() {
  using T = eTarifTools;
  static const Members m =
      ClassBuilder<T>()
          .def_readwrite<&T::C_VALDRIN>("C_VALDRIN")
          .def_readwrite<&T::PC_RES_BMP_ETARIF>("PC_RES_BMP_ETARIF")
          .def_readwrite<&T::PC_RES_BMP_ETARIF32>("PC_RES_BMP_ETARIF32")
          .def_readwrite<&T::PC_RES_BMP_ETARIFOK20>("PC_RES_BMP_ETARIFOK20")
          .def_readwrite<&T::PC_RES_BMP_ETARIFNOK20>("PC_RES_BMP_ETARIFNOK20")
          .def_readwrite<&T::PC_RES_BMP_ETARIFOK32>("PC_RES_BMP_ETARIFOK32")
          .def_readwrite<&T::PC_RES_BMP_ETARIFNOK32>("PC_RES_BMP_ETARIFNOK32")
          .def_readwrite<&T::pc_sExclMark>("pc_sExclMark")
          .def_readwrite<&T::pc_sPipe>("pc_sPipe")
          .def_property_readonly<&T::P_PrefEtarif_UpdTarifMsg_Numbered>("P_PrefEtarif_UpdTarifMsg_Numbered")
          .def<&T::GetDataArray>("GetDataArray", arg("p_sData"), arg("p_sDelim") = String(etarif::kCrLf),
                                 As{types::arrayOf(VarType::String, "String()")}, Id{0x60030001})
          .def<&T::Vdbl>("Vdbl", arg("x"))
          .def<&T::Token>("Token", arg("Tmp"), arg("Search").byref())
          .def<&T::GetSpecificPrice>("GetSpecificPrice", arg("sDatas"), arg("sCodeRetailor"))
          .def<&T::URLEncode>("URLEncode", arg("StringToEncode").byref(),
                              arg("UsePlusRatherThanHexForSpace").byref() = false, Id{0x60030008})
          .build();
  return m;
}

MC14_REGISTER_CLASS(39, eTarifTools, Global, "{337B98EF-34E4-4A4C-AD0B-A431B987DF28}", "{7E2FD76B-0523-4201-9356-8EBAF4A3FB61}");

}  // namespace MorielCommuns14
