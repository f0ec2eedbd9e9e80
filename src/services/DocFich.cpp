#include <morielcommuns14/DocFich.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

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

// Checks a text on the way to UTF-8 for the parser. Refuses characters that XML text cannot hold,
// which the parser would drop or pass through: NUL and the other C0 controls but TAB, LF and CR,
// unpaired surrogates, U+FFFE and U+FFFF. An "&" that does not start an allowed reference is no fault
// inside a comment, a CDATA section, a processing instruction or the DOCTYPE, so it only asks for the
// closer look of referencesAreAllowed. out receives the UTF-8 (room for utf::maxUtf8Bytes), length its
// size.
Scan scan(std::u16string_view s, char* out, size_t& length) {
  Scan result = Scan::Clean;
  const char16_t* p = s.data();
  const char16_t* const end = p + s.size();
  char* o = out;
  while (p != end) {
    // The bulk of any text: printable ASCII but "&", a block at a time.
    utf::narrowAscii(p, end, o, u' ', u'&');
    if (p == end) break;
    char32_t c = *p;
    if (c < 0x80) {
      if (c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') return Scan::Refused;
      if (c == u'&' && result == Scan::Clean && referenceLength(p, end) == 0) result = Scan::CheckReferences;
      *o++ = static_cast<char>(c);
      ++p;
      continue;
    }
    // An unpaired surrogate, U+FFFE and U+FFFF have no place in XML text: refused, not replaced.
    const char16_t* const at = p;
    c = utf::decodeUtf16(p, end);
    if ((c == utf::kReplacement && *at != utf::kReplacement) || c == 0xFFFE || c == 0xFFFF) return Scan::Refused;
    o = utf::encodeUtf8(c, o);
  }
  length = static_cast<size_t>(o - out);
  return result;
}

// A value for an attribute of the output as UTF-8, or false when XML text cannot hold it.
bool attributeValue(std::u16string_view value, std::string& utf8) {
  utf8.resize(utf::maxUtf8Bytes(value.size()));
  size_t length = 0;
  if (scan(value, utf8.data(), length) == Scan::Refused) return false;
  utf8.resize(length);
  return true;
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
  ParserText t{std::make_unique_for_overwrite<char[]>(utf::maxUtf8Bytes(text.size()) + 1)};
  const Scan result = scan(text, t.data.get(), t.size);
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
  // A handful of attributes, the common case, are compared pair by pair where they are; more are sorted
  // by name, so that an element with thousands of them costs N log N rather than N squared.
  constexpr size_t kPairwise = 8;
  const char* few[kPairwise];
  size_t count = 0;
  pugi::xml_attribute a = first;
  for (; a && count < kPairwise; a = a.next_attribute()) few[count++] = a.name();
  if (!a) {
    for (size_t i = 0; i < count; ++i)
      for (size_t k = i + 1; k < count; ++k)
        if (std::strcmp(few[i], few[k]) == 0) return true;
    return false;
  }
  std::vector<std::string_view> names(few, few + count);
  for (; a; a = a.next_attribute()) names.emplace_back(a.name());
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

// Prints straight into UTF-16: the printer's UTF-8, its own encoding, goes through the codec a piece at
// a time while the piece is still in cache, instead of being collected whole and converted afterwards.
// A CR in text can only come from a character reference (the parser turns raw ones into LF, the
// printer escapes those of attribute values), and the printer puts it out raw, where a parser would read
// it back as a line feed: it is written as the reference again.
class Utf16Writer final : public pugi::xml_writer {
 public:
  explicit Utf16Writer(size_t expected) : utf16_(out_) { out_.reserve(expected); }

  void write(const void* data, size_t size) override {
    std::string_view piece(static_cast<const char*>(data), size);
    for (size_t at; (at = piece.find('\r')) != std::string_view::npos; piece.remove_prefix(at + 1)) {
      utf16_.append(piece.substr(0, at));
      utf16_.append("&#13;");
    }
    utf16_.append(piece);
  }

  String& finish() {
    utf16_.finish();
    return out_;
  }

 private:
  String out_;
  utf::Utf16Appender utf16_;
};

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
    std::string type, code, provenance;
    if (!attributeValue(TypeDocOrig, type) || !attributeValue(CodeDocOrig, code) ||
        !attributeValue(sProv, provenance)) {
      return;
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
    if (!folder || !setAttribute(folder, "name", provenance + " n\u00b0" + code)) return;
    const bool sameTree = origTop != separate;
    for (pugi::xml_node n = origList.first_child(), next; n; n = next) {
      next = n.next_sibling();
      if (!(sameTree ? folder.append_move(n) : folder.append_copy(n))) return;
    }
    pugi::xml_node trf = folder.append_child("OrigineTrf");
    if (!trf || !setAttribute(trf, "Type", type) || !setAttribute(trf, "Code", code)) {
      return;
    }

    // UTF-16 takes no more units than UTF-8 takes bytes: the texts as read and the values added.
    Utf16Writer writer(origText.size + destText.size + provenance.size() + 2 * code.size() + type.size() + 64);
    output.print(writer, "", kFormat, pugi::encoding_utf8);
    DocExtDest.swap(writer.finish());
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
