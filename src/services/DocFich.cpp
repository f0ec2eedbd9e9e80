#include <morielcommuns14/DocFich.h>

#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "frame/binding.h"
#include "frame/class_registration.h"
#include "codec/utf.h"
#include "services/xml_check.h"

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

// Either way of reading the trees gives the same answers; the library in use decides which is taken.
bool acceptable(pugi::xml_node n) { return xmlcheck::acceptable(n, xmlcheck::allowedReading()); }
bool wellFormed(pugi::xml_node n) { return xmlcheck::wellFormed(n, xmlcheck::allowedReading()); }

bool oneRoot(pugi::xml_node top) {
  size_t roots = 0;
  for (pugi::xml_node n = top.first_child(); n; n = n.next_sibling()) roots += n.type() == pugi::node_element;
  return roots == 1;
}

bool isList(pugi::xml_node n) { return n.type() == pugi::node_element && std::strcmp(n.name(), "donnees") == 0; }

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

class Utf8Writer final : public pugi::xml_writer {
 public:
  void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
  std::string text;
};

// The start tag of an element, attributes and all, as the printer writes it: the element without its
// content prints as "<name ...></name>".
void printStartTag(pugi::xml_node e, pugi::xml_writer& writer) {
  pugi::xml_document scratch;
  pugi::xml_node shallow = scratch.append_child(e.name());
  for (pugi::xml_attribute a = e.first_attribute(); a; a = a.next_attribute()) shallow.append_copy(a);
  Utf8Writer tag;
  shallow.print(tag, "", kFormat | pugi::format_no_empty_element_tags, pugi::encoding_utf8);
  writer.write(tag.text.data(), tag.text.size() - std::strlen(e.name()) - 3);
}

void printEndTag(pugi::xml_node e, pugi::xml_writer& writer) {
  const std::string tag = std::string("</") + e.name() + ">";
  writer.write(tag.data(), tag.size());
}

// A node and its subtree, checked and then printed: the check walks each part of the tree just before
// the printer does, instead of in a pass of its own over both whole trees.
bool printChecked(pugi::xml_node n, pugi::xml_writer& writer) {
  if (!wellFormed(n)) return false;
  n.print(writer, "", kFormat, pugi::encoding_utf8);
  return true;
}

// The output goes in document order: the destination's output element up to its list's end, where the
// folder's entries come; then, once the origin is read, the rest. The elements on the way are printed
// tag by tag, the entries one by one, so that the entries print straight from the origin's own tree.
bool printHead(pugi::xml_node output, pugi::xml_node destList, pugi::xml_node folder, pugi::xml_writer& writer) {
  if (!acceptable(output) || !acceptable(destList)) return false;
  printStartTag(output, writer);
  for (pugi::xml_node n = output.first_child(); n != destList; n = n.next_sibling()) {
    if (!printChecked(n, writer)) return false;
  }
  printStartTag(destList, writer);
  for (pugi::xml_node entry = destList.first_child(); entry; entry = entry.next_sibling()) {
    if (!printChecked(entry, writer)) return false;
  }
  printStartTag(folder, writer);
  return true;
}

bool printTail(pugi::xml_node origList, pugi::xml_node folder, pugi::xml_node trf, pugi::xml_node destList,
               pugi::xml_node output, pugi::xml_writer& writer) {
  for (pugi::xml_node entry = origList.first_child(); entry; entry = entry.next_sibling()) {
    if (!printChecked(entry, writer)) return false;
  }
  trf.print(writer, "", kFormat, pugi::encoding_utf8);
  printEndTag(folder, writer);
  printEndTag(destList, writer);
  for (pugi::xml_node n = destList.next_sibling(); n; n = n.next_sibling()) {
    if (!printChecked(n, writer)) return false;
  }
  printEndTag(output, writer);
  return true;
}

// What lies around an element: each of its ancestors with its attributes, and everything beside it and
// beside each ancestor. A walk up, so that an element nested deep cannot exhaust the stack.
bool wellFormedAround(pugi::xml_node element) {
  for (pugi::xml_node on = element; on.parent(); on = on.parent()) {
    if (!acceptable(on)) return false;
    for (pugi::xml_node n = on.parent().first_child(); n; n = n.next_sibling()) {
      if (n != on && !wellFormed(n)) return false;
    }
  }
  return true;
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
    // What the merge adds: the folder, which holds the origin's entries, and its OrigineTrf.
    pugi::xml_document added;
    const pugi::xml_node folder = added.append_child("dossier");
    const pugi::xml_node trf = added.append_child("OrigineTrf");
    if (!setAttribute(folder, "name", provenance + " n\u00b0" + code) || !setAttribute(trf, "Type", type) ||
        !setAttribute(trf, "Code", code)) {
      return;
    }

    // Both texts are parsed in place, so their UTF-8 lives as long as the trees. Their entries are checked
    // as they are printed, what lies around them as they are read. The output is printed into a text of
    // its own, which only replaces the destination at the end.
    ParserText destText;
    pugi::xml_document dest;
    pugi::xml_node output;
    pugi::xml_node destList;
    if (DocExtDest.empty()) {
      output = dest.append_child("documents");
      destList = output.append_child("donnees");
    } else {
      destText = parserText(DocExtDest);
      if (!destText ||
          !dest.load_buffer_inplace(destText.data.get(), destText.size, kParseOptions, pugi::encoding_utf8) ||
          !oneRoot(dest)) {
        return;
      }
      output = dest.child("documents");
      destList = output.child("donnees");
      if (!destList || !wellFormedAround(output)) return;
    }
    // The output takes about as many units as the two texts.
    Utf16Writer writer(DocExtOrig.size() + DocExtDest.size() + provenance.size() + 2 * code.size() + type.size() + 64);
    if (!printHead(output, destList, folder, writer)) return;

    const ParserText origText = parserText(DocExtOrig);
    pugi::xml_document origin;
    if (!origText ||
        !origin.load_buffer_inplace(origText.data.get(), origText.size, kParseOptions, pugi::encoding_utf8) ||
        !oneRoot(origin)) {
      return;
    }
    // The origin's list is its first `donnees` element in document order.
    const pugi::xml_node origList = origin.find_node(isList);
    if (!origList || !wellFormedAround(origList)) return;
    size_t entries = 0;
    for (pugi::xml_node n = origList.first_child(); n; n = n.next_sibling()) {
      if (++entries > kMaxEntries) return;
    }
    if (!printTail(origList, folder, trf, destList, output, writer)) return;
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

MC14_REGISTER_CLASS(38, DocFich, Global, "{C8034507-EA5B-44D6-9F98-7956D3509593}", "{53B3D6EC-9538-4B6A-BDA6-B74E051D41C6}");

}  // namespace MorielCommuns14
