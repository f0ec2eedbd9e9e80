#include <morielcommuns14/DocFich.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <pugixml.hpp>

#include "frame/binding.h"
#include "frame/utf.h"

namespace MorielCommuns14 {

namespace {

constexpr std::u16string_view kEmptyList = u"<documents><donnees/></documents>";

// Comments and processing instructions are nodes like any other and travel with the entries. Neither
// the document type declaration nor the XML declaration is kept: the parser skips a DOCTYPE without
// reading it, so no entity it declares is ever expanded and no external one is fetched. A text that
// refers to such an entity is refused (see referenceLength), since it cannot be carried faithfully.
constexpr unsigned kParseOptions = pugi::parse_default | pugi::parse_comments | pugi::parse_pi;
constexpr unsigned kFormat = pugi::format_raw | pugi::format_no_declaration;

// The largest count of origin entries a folder takes: the entries are counted in 16 bits.
constexpr size_t kMaxEntries = 32767;

bool isXmlChar(char32_t c) {
  return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0x10FFFF && !utf::isSurrogate(c) && c != 0xFFFE &&
                                              c != 0xFFFF);
}

template <class C>
bool startsWith(const C* p, const C* end, std::string_view word) {
  if (static_cast<size_t>(end - p) < word.size()) return false;
  for (char w : word) {
    if (*p++ != static_cast<C>(w)) return false;
  }
  return true;
}

int digitValue(char32_t c, bool hex) {
  if (c >= '0' && c <= '9') return static_cast<int>(c - '0');
  if (hex && c >= 'a' && c <= 'f') return static_cast<int>(c - 'a' + 10);
  if (hex && c >= 'A' && c <= 'F') return static_cast<int>(c - 'A' + 10);
  return -1;
}

// The length of the reference that starts at p (on its "&") when XML allows it without a document
// type: one of the five predefined entities, or a character that XML text can hold. 0 otherwise: a
// bare "&", a reference to a declared (or undeclared) entity, or to a forbidden character such as
// &#0;, which the parser would silently drop, pass through or cut the text at.
template <class C>
size_t referenceLength(const C* p, const C* end) {
  for (std::string_view name : {"&amp;", "&lt;", "&gt;", "&quot;", "&apos;"}) {
    if (startsWith(p, end, name)) return name.size();
  }
  if (!startsWith(p, end, "&#")) return 0;
  const C* q = p + 2;
  const bool hex = q != end && *q == 'x';
  if (hex) ++q;
  const C* digits = q;
  char32_t value = 0;
  for (int d; q != end && (d = digitValue(static_cast<char32_t>(*q), hex)) >= 0; ++q) {
    value = value * (hex ? 16 : 10) + static_cast<char32_t>(d);
    if (value > 0x10FFFF) return 0;
  }
  if (q == digits || q == end || *q != ';' || !isXmlChar(value)) return 0;
  return static_cast<size_t>(q + 1 - p);
}

enum class Scan { Refused, Clean, CheckReferences };

// Moves p (and o, when given, writing the bytes) across the leading run of printable ASCII other than
// "&", the bulk of any list, sixteen units at a time; a few such units may be left for the caller.
void plainRun(const char16_t*& p, const char16_t* end, char*& o) {
#if defined(__SSE2__)
  const __m128i low = _mm_set1_epi16(0x20);
  const __m128i high = _mm_set1_epi16(static_cast<short>(0xFF80));
  const __m128i amp = _mm_set1_epi16(u'&');
  const __m128i zero = _mm_setzero_si128();
  // A block is written whole and its plain prefix kept: o has room for three bytes a remaining unit.
  while (end - p >= 16) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 8));
    // A unit is special past 0x7F, below 0x20 (signed comparison: 0x8000 and up read as negative) or "&".
    auto special = [&](__m128i x) {
      return _mm_or_si128(_mm_or_si128(_mm_cmplt_epi16(x, low), _mm_cmpeq_epi16(x, amp)),
                          _mm_xor_si128(_mm_cmpeq_epi16(_mm_and_si128(x, high), zero), _mm_set1_epi8(-1)));
    };
    const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_packs_epi16(special(a), special(b))));
    if (o) _mm_storeu_si128(reinterpret_cast<__m128i*>(o), _mm_packus_epi16(a, b));
    const int plain = mask == 0 ? 16 : __builtin_ctz(mask);
    p += plain;
    if (o) o += plain;
    if (plain < 16) return;
  }
#else
  while (end - p >= 16) {
    unsigned special = 0;
    for (int k = 0; k < 16; ++k) special |= (unsigned{p[k]} - 0x20u >= 0x60u) | (p[k] == u'&');
    if (special) break;
    if (o) {
      for (int k = 0; k < 16; ++k) o[k] = static_cast<char>(p[k]);
      o += 16;
    }
    p += 16;
  }
#endif
}

// Checks a text on the way to UTF-8 for the parser. Refuses characters that XML text cannot hold,
// which the parser would drop or pass through: NUL and the other C0 controls but TAB, LF and CR,
// unpaired surrogates, U+FFFE and U+FFFF. An "&" that does not start an allowed reference is no fault
// inside a comment, a CDATA section, a processing instruction or the DOCTYPE, so it only asks for the
// closer look of referencesAreAllowed. out, when given, receives the UTF-8 (three bytes a unit at most).
Scan scan(std::u16string_view s, char* out = nullptr, size_t* length = nullptr) {
  Scan result = Scan::Clean;
  const char16_t* p = s.data();
  const char16_t* const end = p + s.size();
  char* o = out;
  while (p != end) {
    plainRun(p, end, o);
    if (p == end) break;
    char32_t c = *p;
    if (c < 0x80) {
      if (c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') return Scan::Refused;
      if (c == u'&' && result == Scan::Clean && referenceLength(p, end) == 0) result = Scan::CheckReferences;
      if (o) *o++ = static_cast<char>(c);
      ++p;
      continue;
    }
    // An unpaired surrogate, U+FFFE and U+FFFF have no place in XML text: refused, not replaced.
    const char16_t* const at = p;
    c = utf::decodeUtf16(p, end);
    if ((c == utf::kReplacement && *at != utf::kReplacement) || c == 0xFFFE || c == 0xFFFF) return Scan::Refused;
    if (o) o = utf::encodeUtf8(c, o);
  }
  if (length) *length = static_cast<size_t>(o - out);
  return result;
}

bool allowedReferencesOnly(const char* s) {
  const char* const end = s + std::strlen(s);
  for (const char* p = std::strchr(s, '&'); p; p = std::strchr(p + 1, '&')) {
    if (referenceLength(p, end) == 0) return false;
  }
  return true;
}

// The references of element text and attribute values, read with the references left as written.
class ReferenceCheck final : public pugi::xml_tree_walker {
 public:
  bool for_each(pugi::xml_node& n) override {
    refused = n.type() == pugi::node_pcdata && !allowedReferencesOnly(n.value());
    for (pugi::xml_attribute a = n.first_attribute(); a && !refused; a = a.next_attribute()) {
      refused = !allowedReferencesOnly(a.value());
    }
    return !refused;
  }

  bool refused = false;
};

// The closer look: reads the UTF-8 text again without expanding references, and checks those of the
// element text and attribute values, which the parser would otherwise expand or keep as written.
bool referencesAreAllowed(const char* text, size_t size) {
  pugi::xml_document raw;
  if (!raw.load_buffer(text, size, kParseOptions & ~pugi::parse_escapes, pugi::encoding_utf8)) return false;
  ReferenceCheck check;
  raw.traverse(check);
  return !check.refused;
}

// A text as UTF-8 for the parser, or nothing when no conforming parser would take it or it refers to
// entities.
struct ParserText {
  std::unique_ptr<char[]> data;
  size_t size = 0;
  explicit operator bool() const { return data != nullptr; }
};

ParserText parserText(std::u16string_view text) {
  ParserText t{std::make_unique_for_overwrite<char[]>(text.size() * 3 + 1)};
  const Scan result = scan(text, t.data.get(), &t.size);
  if (result == Scan::Refused || (result == Scan::CheckReferences && !referencesAreAllowed(t.data.get(), t.size))) {
    t.data.reset();
  }
  return t;
}

bool badComment(const char* s) {
  const size_t n = std::strlen(s);
  return std::strstr(s, "--") != nullptr || (n > 0 && s[n - 1] == '-');
}

bool repeatsAnAttribute(pugi::xml_attribute first) {
  // A handful of attributes are compared pair by pair; more are sorted by name, so that an element with
  // thousands of them costs N log N rather than N squared.
  constexpr size_t kPairwise = 8;
  std::vector<std::string_view> names;
  for (pugi::xml_attribute a = first; a; a = a.next_attribute()) names.emplace_back(a.name());
  if (names.size() <= kPairwise) {
    for (size_t i = 0; i < names.size(); ++i)
      for (size_t k = i + 1; k < names.size(); ++k)
        if (names[i] == names[k]) return true;
    return false;
  }
  std::sort(names.begin(), names.end());
  return std::adjacent_find(names.begin(), names.end()) != names.end();
}

// Rejects what well-formed XML cannot hold but the parser lets through (an attribute given twice,
// "--" in a comment), so that a bad text is refused as a conforming parser refuses it rather than
// carried into the output; and finds the first `donnees` element in document order. The parser's own
// walk does not recurse, so deep nesting cannot exhaust the stack.
class TreeCheck final : public pugi::xml_tree_walker {
 public:
  bool for_each(pugi::xml_node& n) override {
    switch (n.type()) {
      case pugi::node_element: {
        if (!list && std::strcmp(n.name(), "donnees") == 0) list = n;
        const pugi::xml_attribute first = n.first_attribute();
        refused = first && first.next_attribute() && repeatsAnAttribute(first);
        break;
      }
      case pugi::node_comment:
        refused = badComment(n.value());
        break;
      default:
        break;
    }
    return !refused;
  }

  pugi::xml_node list;
  bool refused = false;
};

// The first `donnees` element under top, which must hold a single root element; an empty node when
// there is none or the tree is refused.
pugi::xml_node checkAndFindList(pugi::xml_node top) {
  size_t roots = 0;
  for (pugi::xml_node n = top.first_child(); n; n = n.next_sibling()) roots += n.type() == pugi::node_element;
  if (roots != 1) return {};
  TreeCheck check;
  top.traverse(check);
  return check.refused ? pugi::xml_node() : check.list;
}

// Collects the markup as printed, in the parser's own UTF-8: printing straight to UTF-16 would have the
// printer convert it piece by piece, several times slower than one conversion of the whole text.
class Utf8Writer final : public pugi::xml_writer {
 public:
  explicit Utf8Writer(size_t expected) { out_.reserve(expected); }
  void write(const void* data, size_t size) override { out_.append(static_cast<const char*>(data), size); }
  const std::string& text() const { return out_; }

 private:
  std::string out_;
};

// The printed markup as UTF-16. A CR in text can only come from a character reference (the parser turns
// raw ones into LF, the printer escapes those of attribute values), and the printer puts it out raw,
// where a parser would read it back as a line feed: it is written as the reference again.
String markupText(std::string_view utf8) {
  size_t crs = 0;
  for (const char* p = utf8.data(); (p = static_cast<const char*>(std::memchr(p, '\r', utf8.data() + utf8.size() - p)));
       ++p) {
    ++crs;
  }
  constexpr std::u16string_view kCr = u"&#13;";
  String out(utf::maxUtf16Units(utf8.size()) + crs * (kCr.size() - 1), u'\0');
  char16_t* o = out.data();
  for (;;) {
    const size_t at = utf8.find('\r');
    o = utf::utf8ToUtf16(utf8.substr(0, at), o);
    if (at == std::string_view::npos) break;
    o = std::copy(kCr.begin(), kCr.end(), o);
    utf8.remove_prefix(at + 1);
  }
  out.resize(static_cast<size_t>(o - out.data()));
  return out;
}

bool setAttribute(pugi::xml_node element, const char* name, const std::string& value) {
  pugi::xml_attribute a = element.append_attribute(name);
  return a && a.set_value(value.c_str());
}

}  // namespace

void DocFich::FusionneDocExt(const String& DocExtOrig, String& DocExtDest, const String& TypeDocOrig,
                             const String& CodeDocOrig, const String& sProv) const noexcept {
  if (DocExtOrig.empty()) return;
  // Every failure below returns before DocExtDest is written, so the caller keeps its text.
  try {
    // Values the output could not carry as XML would leave the destination unreadable.
    for (const String* value : {&TypeDocOrig, &CodeDocOrig, &sProv}) {
      if (scan(*value) == Scan::Refused) return;
    }
    const ParserText origText = parserText(DocExtOrig);
    if (!origText) return;

    // The destination's UTF-8 is parsed in place, so it lives as long as the tree.
    ParserText destText;
    pugi::xml_document dest;
    pugi::xml_node output;
    pugi::xml_node destList;
    if (DocExtDest.empty()) {
      output = dest.append_child("documents");
      destList = output.append_child("donnees");
    } else {
      destText = parserText(DocExtDest);
      if (!destText || !dest.load_buffer_inplace(destText.data.get(), destText.size, kParseOptions,
                                                 pugi::encoding_utf8) ||
          !checkAndFindList(dest)) {
        return;
      }
      output = dest.child("documents");
      destList = output.child("donnees");
    }
    if (!destList) return;

    // The origin is parsed into the destination's own tree, under a holder that is never printed, so
    // that its entries move across instead of being copied. Only a text with a DOCTYPE, which cannot
    // sit under an element, needs a document of its own and a copy.
    pugi::xml_node origTop = dest.append_child("origine");
    pugi::xml_document separate;
    const pugi::xml_parse_result parsed =
        origTop.append_buffer(origText.data.get(), origText.size, kParseOptions, pugi::encoding_utf8);
    if (!parsed) {
      if (parsed.status != pugi::status_bad_doctype ||
          !separate.load_buffer(origText.data.get(), origText.size, kParseOptions, pugi::encoding_utf8)) {
        return;
      }
      origTop = separate;
    }
    pugi::xml_node origList = checkAndFindList(origTop);
    if (!origList) return;
    size_t entries = 0;
    for (pugi::xml_node n = origList.first_child(); n; n = n.next_sibling()) {
      if (++entries > kMaxEntries) return;
    }

    pugi::xml_node folder = destList.append_child("dossier");
    if (!folder || !setAttribute(folder, "name", toUtf8(sProv + u" n°" + CodeDocOrig))) return;
    const bool sameTree = origTop != separate;
    for (pugi::xml_node n = origList.first_child(), next; n; n = next) {
      next = n.next_sibling();
      if (!(sameTree ? folder.append_move(n) : folder.append_copy(n))) return;
    }
    pugi::xml_node trf = folder.append_child("OrigineTrf");
    if (!trf || !setAttribute(trf, "Type", toUtf8(TypeDocOrig)) || !setAttribute(trf, "Code", toUtf8(CodeDocOrig))) {
      return;
    }

    Utf8Writer writer(origText.size + destText.size + 3 * (sProv.size() + 2 * CodeDocOrig.size() + TypeDocOrig.size()) +
                      64);
    output.print(writer, "", kFormat, pugi::encoding_utf8);
    String merged = markupText(writer.text());
    DocExtDest.swap(merged);
  } catch (...) {
    // Running out of memory is the only exception here; the destination stays as it was.
  }
}

bool DocFich::IsChaineDocVide(const String& Chaine) const {
  return Chaine.empty() || Chaine.find(kEmptyList) != String::npos;
}

const Members& DocFich::members() {
  static const Members m =
      ClassBuilder<DocFich>()
          .def<&DocFich::FusionneDocExt>("FusionneDocExt", arg("DocExtOrig"), arg("DocExtDest"), arg("TypeDocOrig"),
                                         arg("CodeDocOrig"), arg("sProv") = u"Document")
          .def<&DocFich::IsChaineDocVide>("IsChaineDocVide", arg("Chaine"))
          .build();
  return m;
}

}  // namespace MorielCommuns14
