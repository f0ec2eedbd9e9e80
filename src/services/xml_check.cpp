#include "services/xml_check.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace MorielCommuns14::xmlcheck {

namespace {

bool badComment(const char* s) {
  const size_t n = std::strlen(s);
  return std::strstr(s, "--") != nullptr || (n > 0 && s[n - 1] == '-');
}

bool sameName(const char* a, const char* b) {
  for (; *a == *b; ++a, ++b) {
    if (*a == '\0') return true;
  }
  return false;
}

// Whether a list of attribute names, read one at a time from next() until it gives "" (a parsed name
// never is empty), gives a name twice.
template <class Next>
bool repeatsAName(Next next) {
  // A handful of attributes, the common case, are compared pair by pair as they are read; more are
  // sorted by name, so that an element with thousands of them costs N log N rather than N squared.
  constexpr size_t kPairwise = 8;
  const char* few[kPairwise];
  size_t count = 0;
  for (; count < kPairwise; ++count) {
    const char* name = next();
    if (*name == '\0') return false;
    for (size_t i = 0; i < count; ++i) {
      if (sameName(few[i], name)) return true;
    }
    few[count] = name;
  }
  std::vector<std::string_view> names(few, few + count);
  for (const char* name; *(name = next()) != '\0';) names.emplace_back(name);
  std::sort(names.begin(), names.end());
  return std::adjacent_find(names.begin(), names.end()) != names.end();
}

// Whether a node holds only what well-formed XML can: the parser lets through an attribute given twice
// and "--" in a comment, which are refused as a conforming parser refuses them rather than carried into
// the output. Through the parser's API; see acceptable below for the way usually taken.
bool acceptableByApi(pugi::xml_node n) {
  switch (n.type()) {
    case pugi::node_element: {
      pugi::xml_attribute a = n.first_attribute();
      return !repeatsAName([&a] {
        const char* name = a.name();
        a = a.next_attribute();
        return name;
      });
    }
    case pugi::node_comment:
      return !badComment(n.value());
    default:
      return true;
  }
}

// The parser's own records of a node and an attribute, as pugixml lays them out when built without
// its compact mode. Every call into its library costs more than the check it serves (one for each name,
// link and type), so the check reads them directly, but only once a probe document has shown that the
// library in use lays them out this way (allowedReading); otherwise it goes through the API. Both ways
// give the same answers.
struct RawAttribute {
  uintptr_t header;
  const char* name;
  const char* value;
  const RawAttribute* previous;
  const RawAttribute* next;
};

struct RawNode {
  uintptr_t header;  // the node type in its low bits
  const char* name;
  const char* value;
  const RawNode* parent;
  const RawNode* firstChild;
  const RawNode* previousSibling;
  const RawNode* nextSibling;
  const RawAttribute* firstAttribute;
};

constexpr uintptr_t kTypeBits = 15;

const RawNode* raw(pugi::xml_node n) { return reinterpret_cast<const RawNode*>(n.internal_object()); }
const RawAttribute* raw(pugi::xml_attribute a) {
  return reinterpret_cast<const RawAttribute*>(a.internal_object());
}

const char* orEmpty(const char* s) { return s ? s : ""; }

bool acceptable(const RawNode* n) {
  switch (n->header & kTypeBits) {
    case pugi::node_element: {
      const RawAttribute* a = n->firstAttribute;
      return !repeatsAName([&a] {
        if (!a) return "";
        const char* name = orEmpty(a->name);
        a = a->next;
        return name;
      });
    }
    case pugi::node_comment:
      return !badComment(orEmpty(n->value));
    default:
      return true;
  }
}

// A node and everything under it, in document order. A loop rather than a recursion, so that deep
// nesting cannot exhaust the stack.
bool wellFormed(const RawNode* top) {
  for (const RawNode* n = top;;) {
    if (!acceptable(n)) return false;
    if (n->firstChild) {
      n = n->firstChild;
      continue;
    }
    while (n != top && !n->nextSibling) n = n->parent;
    if (n == top) return true;
    n = n->nextSibling;
  }
}

// Whether the records read directly say what the API says, for a node, its attributes and its subtree.
bool sameText(const char* direct, const char* api) { return direct ? direct == api : *api == '\0'; }

bool readsAsTheApi(pugi::xml_node n) {
  const RawNode* r = raw(n);
  if ((r->header & kTypeBits) != static_cast<uintptr_t>(n.type()) || !sameText(r->name, n.name()) ||
      !sameText(r->value, n.value()) || r->parent != raw(n.parent()) || r->firstChild != raw(n.first_child()) ||
      r->nextSibling != raw(n.next_sibling()) || r->firstAttribute != raw(n.first_attribute())) {
    return false;
  }
  for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute()) {
    const RawAttribute* ra = raw(a);
    if (!sameText(ra->name, a.name()) || !sameText(ra->value, a.value()) || ra->next != raw(a.next_attribute())) {
      return false;
    }
  }
  for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling()) {
    if (!readsAsTheApi(c)) return false;
  }
  return true;
}

// Whether the library in use lays its records out as RawNode and RawAttribute say: a document with
// every kind of node, read both ways.
bool directReadingHolds() {
  static constexpr char kProbe[] =
      "<?xml version=\"1.0\"?><!DOCTYPE a><a x=\"1\" y=\"2\" z=\"\"><!--c--><?p q?>t<![CDATA[d]]>"
      "<b/><c w=\"v\">u</c></a>";
  pugi::xml_document probe;
  if (!probe.load_string(kProbe, pugi::parse_full)) return false;
  static_assert(pugi::node_doctype <= kTypeBits);
  return readsAsTheApi(probe);
}

class TreeCheck final : public pugi::xml_tree_walker {
 public:
  bool for_each(pugi::xml_node& n) override {
    refused = !acceptableByApi(n);
    return !refused;
  }

  bool refused = false;
};

}  // namespace

Reading allowedReading() {
  static const Reading known = directReadingHolds() ? Reading::Direct : Reading::Api;
  return known;
}

bool acceptable(pugi::xml_node n, Reading way) {
  return way == Reading::Direct ? acceptable(raw(n)) : acceptableByApi(n);
}

bool wellFormed(pugi::xml_node n, Reading way) {
  if (way == Reading::Direct) return wellFormed(raw(n));
  if (!acceptableByApi(n)) return false;
  // The parser's own walk does not recurse either.
  TreeCheck check;
  n.traverse(check);
  return !check.refused;
}

}  // namespace MorielCommuns14::xmlcheck
