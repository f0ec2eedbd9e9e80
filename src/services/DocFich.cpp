#include <morielcommuns14/DocFich.h>

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "frame/binding.h"

namespace MorielCommuns14 {

namespace {

constexpr std::u16string_view kEmptyList = u"<documents><donnees/></documents>";

// Comments and processing instructions are nodes like any other and travel with the entries. Neither
// the document type declaration nor the XML declaration is kept: the parser skips a DOCTYPE without
// reading it, so no entity it declares is ever expanded and no external one is fetched; a reference
// to such an entity stays as the literal text it was.
constexpr unsigned kParseOptions = pugi::parse_default | pugi::parse_comments | pugi::parse_pi;
constexpr unsigned kFormat = pugi::format_raw | pugi::format_no_declaration;

// The largest count of origin entries a folder takes: the entries are counted in 16 bits.
constexpr size_t kMaxEntries = 32767;

bool isSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDFFF; }

// Characters that XML text cannot hold, and that the parser would silently drop or pass through:
// NUL and other C0 controls but TAB, LF and CR, unpaired surrogates, U+FFFE and U+FFFF.
bool holdsNonXmlChar(std::u16string_view s) {
  for (size_t i = 0; i < s.size(); ++i) {
    const char16_t c = s[i];
    if (c < 0x20) {
      if (c != u'\t' && c != u'\n' && c != u'\r') return true;
    } else if (isSurrogate(c)) {
      if (c >= 0xDC00 || i + 1 == s.size() || s[i + 1] < 0xDC00 || s[i + 1] > 0xDFFF) return true;
      ++i;
    } else if (c >= 0xFFFE) {
      return true;
    }
  }
  return false;
}

// The same test on the UTF-8 that the parser made, where character references have been replaced
// (&#1; or &#xD800; arrive here, not in the source text).
bool holdsNonXmlChar(const char* s) {
  for (auto p = reinterpret_cast<const unsigned char*>(s); *p; ++p) {
    const unsigned char c = *p;
    if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') return true;
    if (c == 0xED && p[1] >= 0xA0) return true;                                      // a surrogate
    if (c == 0xEF && p[1] == 0xBF && (p[2] == 0xBE || p[2] == 0xBF)) return true;  // U+FFFE, U+FFFF
  }
  return false;
}

bool badComment(const char* s) {
  const size_t n = std::strlen(s);
  return std::strstr(s, "--") != nullptr || (n > 0 && s[n - 1] == '-');
}

// Parses a text into doc. A text that does not parse leaves doc empty.
bool load(pugi::xml_document& doc, std::u16string_view text) {
  if (text.empty() || holdsNonXmlChar(text)) return false;
  if (!doc.load_buffer(text.data(), text.size() * sizeof(char16_t), kParseOptions, pugi::encoding_utf16)) {
    doc.reset();
    return false;
  }
  return true;
}

// Walks a parsed tree in document order, without recursion so that deep nesting cannot exhaust the
// stack. Rejects what well-formed XML cannot hold but the parser lets through (two root elements,
// an attribute given twice, a forbidden character from a reference, "--" in a comment), so that a
// bad text is refused as the platform's parser refuses it rather than carried into the output.
// Returns the first `donnees` element, or an empty node when there is none or the tree is refused.
pugi::xml_node checkAndFindList(const pugi::xml_document& doc) {
  size_t roots = 0;
  for (pugi::xml_node n = doc.first_child(); n; n = n.next_sibling()) roots += n.type() == pugi::node_element;
  if (roots != 1) return {};

  pugi::xml_node list;
  std::vector<std::string_view> names;
  const pugi::xml_node top = doc;
  for (pugi::xml_node n = doc.first_child(); n;) {
    switch (n.type()) {
      case pugi::node_element: {
        if (!list && std::strcmp(n.name(), "donnees") == 0) list = n;
        names.clear();
        for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute()) {
          if (holdsNonXmlChar(a.value())) return {};
          names.emplace_back(a.name());
        }
        if (names.size() > 1) {
          std::sort(names.begin(), names.end());
          if (std::adjacent_find(names.begin(), names.end()) != names.end()) return {};
        }
        break;
      }
      case pugi::node_pcdata:
      case pugi::node_cdata:
      case pugi::node_pi:
        if (holdsNonXmlChar(n.value())) return {};
        break;
      case pugi::node_comment:
        if (holdsNonXmlChar(n.value()) || badComment(n.value())) return {};
        break;
      default:
        break;
    }
    if (pugi::xml_node child = n.first_child()) {
      n = child;
      continue;
    }
    while (n && !n.next_sibling()) {
      n = n.parent();
      if (n == top) n = pugi::xml_node();
    }
    if (n) n = n.next_sibling();
  }
  return list;
}

// Collects the markup as UTF-16, straight from the writer's buffer.
class Utf16Writer final : public pugi::xml_writer {
 public:
  explicit Utf16Writer(size_t expected) { out_.reserve(expected); }

  void write(const void* data, size_t size) override {
    const size_t n = size / sizeof(char16_t);
    const size_t at = out_.size();
    out_.resize(at + n);
    std::memcpy(out_.data() + at, data, n * sizeof(char16_t));
    // A CR in text can only come from a character reference, and the writer puts it out raw, where a
    // parser would read it back as a line feed: write the reference again instead.
    if (std::find(out_.begin() + static_cast<std::ptrdiff_t>(at), out_.end(), u'\r') != out_.end()) {
      String tail = out_.substr(at);
      out_.resize(at);
      for (char16_t c : tail) {
        if (c == u'\r') out_ += u"&#13;";
        else out_ += c;
      }
    }
  }

  String& text() { return out_; }

 private:
  String out_;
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
    if (holdsNonXmlChar(TypeDocOrig) || holdsNonXmlChar(CodeDocOrig) || holdsNonXmlChar(sProv)) return;

    pugi::xml_document dest;
    pugi::xml_node output;
    pugi::xml_node destList;
    if (DocExtDest.empty()) {
      output = dest.append_child("documents");
      destList = output.append_child("donnees");
      if (!destList) return;
    } else {
      if (!load(dest, DocExtDest) || !checkAndFindList(dest)) return;
      output = dest.child("documents");
      destList = output.child("donnees");
      if (!destList) return;
    }

    pugi::xml_document origin;
    if (!load(origin, DocExtOrig)) return;
    const pugi::xml_node origList = checkAndFindList(origin);
    if (!origList) return;
    size_t entries = 0;
    for (pugi::xml_node n = origList.first_child(); n; n = n.next_sibling()) {
      if (++entries > kMaxEntries) return;
    }

    pugi::xml_node folder = destList.append_child("dossier");
    if (!folder || !setAttribute(folder, "name", toUtf8(sProv + u" n°" + CodeDocOrig))) return;
    // The two trees live in separate documents, so the entries are copied across and the origin
    // document, which nobody sees again, is dropped whole.
    for (pugi::xml_node n = origList.first_child(); n; n = n.next_sibling()) {
      if (!folder.append_copy(n)) return;
    }
    pugi::xml_node trf = folder.append_child("OrigineTrf");
    if (!trf || !setAttribute(trf, "Type", toUtf8(TypeDocOrig)) || !setAttribute(trf, "Code", toUtf8(CodeDocOrig))) {
      return;
    }

    Utf16Writer writer(DocExtDest.size() + DocExtOrig.size() + 128);
    output.print(writer, "", kFormat, pugi::encoding_utf16);
    DocExtDest.swap(writer.text());
  } catch (...) {
    // Running out of memory is the only exception here; the destination stays as it was.
  }
}

bool DocFich::IsChaineDocVide(const String& Chaine) const {
  return Chaine.empty() || Chaine.find(kEmptyList) != String::npos;
}

const Members& DocFich::members() {
  static const Members m = constantMembers(
      {}, {
              FuncDesc{"FusionneDocExt",
                       InvokeKind::Method,
                       0x60030000,
                       types::Void,
                       {ParamDesc{"DocExtOrig", types::String}, ParamDesc{"DocExtDest", types::String, true},
                        ParamDesc{"TypeDocOrig", types::String}, ParamDesc{"CodeDocOrig", types::String},
                        ParamDesc{"sProv", types::String, false, true, Variant(u"Document")}},
                       [](Object& o, std::span<Variant> a) -> Variant {
                         self<DocFich>(o).FusionneDocExt(a[0].str(), a[1].get<String>(), a[2].str(), a[3].str(),
                                                         a[4].str());
                         return {};
                       }},
              FuncDesc{"IsChaineDocVide",
                       InvokeKind::Method,
                       0x60030001,
                       types::Boolean,
                       {ParamDesc{"Chaine", types::String}},
                       [](Object& o, std::span<Variant> a) -> Variant {
                         return self<DocFich>(o).IsChaineDocVide(a[0].str());
                       }},
          });
  return m;
}

}  // namespace MorielCommuns14
