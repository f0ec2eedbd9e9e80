#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include <morielcommuns14/DocFich.h>
#include <morielcommuns14/text.h>

#include "services/xml_check.h"

using namespace MorielCommuns14;

namespace {

const DocFich docFich;

// The destination after a merge of utf-8 texts, as utf-8.
std::string mergeTexts(const std::string& orig, const std::string& dest, const std::string& type = "1",
                  const std::string& code = "D0012", const std::string& prov = "Devis") {
  String d = fromUtf8(dest);
  docFich.FusionneDocExt(fromUtf8(orig), d, fromUtf8(type), fromUtf8(code), fromUtf8(prov));
  return toUtf8(d);
}

// Reads a merged text back; fails the test when it is not well-formed.
void readBack(pugi::xml_document& doc, const std::string& text) {
  pugi::xml_parse_result r = doc.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_comments |
                                                                           pugi::parse_pi | pugi::parse_declaration);
  ASSERT_TRUE(r) << r.description() << " in " << text;
}

const std::string kEmpty = "<documents><donnees/></documents>";
const std::string kOneDoc = "<documents><donnees><doc/></donnees></documents>";
const std::string kWorkedResult =
    "<documents><donnees><dossier name=\"Devis n\u00b0D0012\"><doc/><OrigineTrf Type=\"1\" Code=\"D0012\"/>"
    "</dossier></donnees></documents>";

}  // namespace

TEST(FusionneDocExt, BuildsTheFolderIntoAnEmptyOrBlankDestination) {
  EXPECT_EQ(kWorkedResult, mergeTexts(kOneDoc, ""));
  EXPECT_EQ(kWorkedResult, mergeTexts(kOneDoc, kEmpty));
  EXPECT_EQ(kWorkedResult, mergeTexts(kOneDoc, "<documents><donnees></donnees></documents>"));
  // An origin whose list is empty still adds a folder.
  EXPECT_EQ("<documents><donnees><dossier name=\"Devis n\u00b0D0012\"><OrigineTrf Type=\"1\" Code=\"D0012\"/>"
            "</dossier></donnees></documents>",
            mergeTexts("<documents><donnees/></documents>", ""));
}

TEST(FusionneDocExt, KeepsExistingEntriesAndDropsWhatLiesOutsideTheRoot) {
  const std::string dest =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- before -->\n<documents>\n  <donnees>\n"
      "    <dossier name=\"Commande n\u00b01\"><f p=\"a.pdf\"/><OrigineTrf Type=\"2\" Code=\"1\"/></dossier>\n"
      "    <fichier p=\"b.doc\"/>\n  </donnees>\n  <donnees><other/></donnees>\n</documents>\n<?after x?>";
  EXPECT_EQ("<documents><donnees>"
            "<dossier name=\"Commande n\u00b01\"><f p=\"a.pdf\"/><OrigineTrf Type=\"2\" Code=\"1\"/></dossier>"
            "<fichier p=\"b.doc\"/>"
            "<dossier name=\"Devis n\u00b0D0012\"><doc/><OrigineTrf Type=\"1\" Code=\"D0012\"/></dossier>"
            "</donnees><donnees><other/></donnees></documents>",
            mergeTexts(kOneDoc, dest));
}

TEST(FusionneDocExt, CarriesEveryKindOfNodeOfTheFirstListInOrder) {
  const std::string orig =
      "<?xml version=\"1.0\"?><racine><x><donnees>texte &amp; suite<!-- note -->"
      "<dossier name=\"Avoir n\u00b07\"><f a=\"1\" b=\"&quot;2&quot;\">t</f><OrigineTrf Type=\"3\" Code=\"7\"/></dossier>"
      "<?cible donn\u00e9es?><![CDATA[<brut>]]><e/></donnees></x><donnees><ignored/></donnees></racine>";
  const std::string out = mergeTexts(orig, kEmpty, "5", "F&<\"1", "Facture");
  pugi::xml_document doc;
  readBack(doc, out);
  pugi::xml_node list = doc.child("documents").child("donnees");
  pugi::xml_node folder = list.child("dossier");
  ASSERT_TRUE(folder);
  EXPECT_FALSE(folder.next_sibling());
  EXPECT_STREQ("Facture n\u00b0F&<\"1", folder.attribute("name").value());

  std::vector<std::string> seen;
  for (pugi::xml_node n : folder.children()) {
    seen.push_back(std::to_string(n.type()) + ":" + n.name() + ":" + n.value());
  }
  const std::vector<std::string> expected = {
      std::to_string(pugi::node_pcdata) + "::texte & suite",
      std::to_string(pugi::node_comment) + ":: note ",
      std::to_string(pugi::node_element) + ":dossier:",
      std::to_string(pugi::node_pi) + ":cible:donn\u00e9es",
      std::to_string(pugi::node_cdata) + "::<brut>",
      std::to_string(pugi::node_element) + ":e:",
      std::to_string(pugi::node_element) + ":OrigineTrf:",
  };
  EXPECT_EQ(expected, seen);
  // The nested folder comes whole, attributes in their order.
  pugi::xml_node nested = folder.child("dossier");
  EXPECT_STREQ("Avoir n\u00b07", nested.attribute("name").value());
  EXPECT_STREQ("\"2\"", nested.child("f").attribute("b").value());
  EXPECT_STREQ("t", nested.child("f").text().get());
  pugi::xml_node trf = folder.last_child();
  EXPECT_STREQ("Type", trf.first_attribute().name());
  EXPECT_STREQ("5", trf.first_attribute().value());
  EXPECT_STREQ("Code", trf.last_attribute().name());
  EXPECT_STREQ("F&<\"1", trf.last_attribute().value());
  EXPECT_FALSE(trf.first_child());
}

TEST(FusionneDocExt, FoldersNestAcrossMerges) {
  std::string commande = mergeTexts(kOneDoc, "", "1", "D1", "Devis");
  std::string facture = mergeTexts(commande, "", "2", "C1", "Commande");
  pugi::xml_document doc;
  readBack(doc, facture);
  pugi::xml_node outer = doc.child("documents").child("donnees").child("dossier");
  EXPECT_STREQ("Commande n\u00b0C1", outer.attribute("name").value());
  pugi::xml_node inner = outer.child("dossier");
  EXPECT_STREQ("Devis n\u00b0D1", inner.attribute("name").value());
  EXPECT_TRUE(inner.child("doc"));
  EXPECT_STREQ("D1", inner.child("OrigineTrf").attribute("Code").value());
  EXPECT_STREQ("C1", outer.last_child().attribute("Code").value());
}

TEST(FusionneDocExt, ContentReadsBackTheSame) {
  // Characters that the markup must escape, a CR and a tab given by reference, text beyond the BMP.
  const std::string orig = "<documents><donnees><n a=\"&lt;&amp;&gt;&#9;x&#10;&#13;\">a&#13;b\tc &gt; ]]&gt; "
                           "\u00e9\u20ac\U0001F600</n></donnees></documents>";
  pugi::xml_document doc;
  readBack(doc, mergeTexts(orig, ""));
  pugi::xml_node n = doc.child("documents").child("donnees").child("dossier").child("n");
  EXPECT_STREQ("<&>\tx\n\r", n.attribute("a").value());
  EXPECT_STREQ("a\rb\tc > ]]> \u00e9\u20ac\U0001F600", n.text().get());
}

TEST(FusionneDocExt, ProvenanceDefaultsToDocumentThroughLateBinding) {
  auto obj = make<DocFich>();
  const int32_t id = obj->GetIDsOfNames(u"FusionneDocExt");
  EXPECT_EQ(0x60030000, id);

  std::vector<Variant> args{Variant(fromUtf8(kOneDoc)), Variant(u""), Variant(u"1"), Variant(u"X9")};
  obj->Invoke(id, InvokeKind::Method, args);
  EXPECT_EQ(String(u"<documents><donnees><dossier name=\"Document n°X9\"><doc/><OrigineTrf Type=\"1\" Code=\"X9\"/>"
                   u"</dossier></donnees></documents>"),
            args[1].str());

  std::vector<Variant> missing{Variant(fromUtf8(kOneDoc)), Variant(u""), Variant(u"1"), Variant(u"X9"),
                               Variant::missing()};
  obj->Invoke(id, InvokeKind::Method, missing);
  EXPECT_EQ(args[1], missing[1]);

  std::vector<Variant> blank{Variant(fromUtf8(kOneDoc)), Variant(u""), Variant(u"1"), Variant(u"X9"), Variant(u"")};
  obj->Invoke(id, InvokeKind::Method, blank);
  EXPECT_NE(String::npos, blank[1].str().find(u"<dossier name=\" n°X9\">"));
}

TEST(FusionneDocExt, LeavesTheDestinationUnchangedOnEveryFailure) {
  const std::string good = kOneDoc;
  std::string manyEntries = "<documents><donnees>";
  for (int i = 0; i < 32768; ++i) manyEntries += "<d/>";
  manyEntries += "</donnees></documents>";
  // Past a handful, attributes are checked by sorting their names: the repeat is far from its first.
  std::string manyAttributes = "<documents><donnees><f";
  for (int i = 0; i < 40; ++i) manyAttributes += " a" + std::to_string(i) + "=\"" + std::to_string(i) + "\"";
  const std::string manyDistinct = manyAttributes + "/></donnees></documents>";
  manyAttributes += " a0=\"again\"/></donnees></documents>";
  struct Case {
    const char* why;
    std::string orig;
    std::string dest;
    std::string code = "C";
  } cases[] = {
      {"empty origin", "", kEmpty},
      {"empty origin, any destination", "", "not xml at all"},
      {"destination does not parse", good, "<documents><donnees>"},
      {"destination is not xml", good, "plain text"},
      {"destination has another root", good, "<autres><donnees/></autres>"},
      {"destination root lacks the list", good, "<documents><liste/></documents>"},
      {"destination list is not a child of the root", good, "<documents><x><donnees/></x></documents>"},
      {"destination has two roots", good, kEmpty + kEmpty},
      {"destination repeats an attribute", good, "<documents><donnees><f a=\"1\" a=\"2\"/></donnees></documents>"},
      {"origin does not parse", "<documents><donnees><doc></donnees></documents>", kEmpty},
      {"origin has no list", "<documents><liste><doc/></liste></documents>", kEmpty},
      {"origin holds a forbidden character reference", "<documents><donnees>&#1;</donnees></documents>", kEmpty},
      {"origin holds a surrogate reference", "<documents><donnees>&#xD800;</donnees></documents>", kEmpty},
      {"origin holds U+FFFF", "<documents><donnees>\uffff</donnees></documents>", kEmpty},
      {"origin holds a control character", "<documents><donnees>a\x02</donnees></documents>", kEmpty},
      {"origin comment holds a double hyphen", "<documents><donnees><!-- a -- b --></donnees></documents>", kEmpty},
      {"origin repeats an attribute", "<documents><donnees><f a=\"1\" a=\"2\"/></donnees></documents>", kEmpty},
      {"origin repeats its first attribute as its 41st", manyAttributes, kEmpty},
      {"origin has two roots", "<a><donnees/></a><b/>", kEmpty},
      {"origin holds more entries than 16 bits count", manyEntries, kEmpty},
      {"code holds a control character", good, kEmpty, "C\x01"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.dest, mergeTexts(c.orig, c.dest, "1", c.code)) << c.why;
  }
  // At the limit the merge still takes place.
  std::string limit = "<documents><donnees>";
  for (int i = 0; i < 32767; ++i) limit += "<d/>";
  limit += "</donnees></documents>";
  EXPECT_NE(kEmpty, mergeTexts(limit, kEmpty));
  EXPECT_NE(kEmpty, mergeTexts(manyDistinct, kEmpty));
}

// Nodes the parser takes but well-formed XML does not: "--" in a comment, and a repeated attribute at
// every place of a list of attributes, short or long.
std::vector<std::string> malformedNodes() {
  std::vector<std::string> faults = {"<f a=\"1\" b=\"2\" a=\"3\"/>", "<!-- a--b -->", "<!--a--->"};
  for (int count = 2; count <= 12; ++count) {
    for (int again = 0; again < count - 1; ++again) {
      std::string f = "<f";
      for (int i = 0; i < count - 1; ++i) f += " a" + std::to_string(i) + "=\"\"";
      faults.push_back(f + " a" + std::to_string(again) + "=\"\"/>");
    }
  }
  return faults;
}

// Texts with "@" where a node goes: past the end of a deep branch, deep in the last entry, beside a list
// or one of its ancestors, or after the root. The last ones only fit an origin, whose list may lie deeper.
struct Place {
  std::string text;
  bool destinationToo;

  bool afterTheRoot() const { return text.find('@') + 1 == text.size(); }
  // After the root, only a comment goes.
  bool takes(const std::string& node) const { return !afterTheRoot() || node[1] == '!'; }
  std::string with(const std::string& node) const {
    const size_t at = text.find('@');
    return text.substr(0, at) + node + text.substr(at + 1);
  }
  // A node that is no fault there, so that the text itself merges.
  std::string harmless() const { return with(afterTheRoot() ? "<!-- c -->" : "<f a=\"1\" b=\"2\"/>"); }
};

const Place kPlaces[] = {
    {"<documents><donnees><e><g><h/></g>@</e><e/></donnees></documents>", true},
    {"<documents><donnees><e/><e><g><h>x@</h></g></e></donnees></documents>", true},
    {"<documents>@<donnees><e/></donnees></documents>", true},
    {"<documents><donnees><e/></donnees><x><y/>@</x></documents>", true},
    {"<documents><donnees><e/></donnees></documents>@", true},
    {"<r><p><donnees><e/></donnees></p><q>@</q></r>", false},
    {"<r><q><s/>@</q><p><donnees><e/></donnees></p></r>", false},
};

// Texts whose fault lies on an ancestor of the list, the list itself included.
const struct {
  std::string text;
  const char* faulty;  // the element
  bool destinationToo;
} kFaultyAncestors[] = {
    {"<documents a=\"1\" a=\"2\"><donnees/></documents>", "documents", true},
    {"<documents><donnees a=\"1\" b=\"\" a=\"2\"/></documents>", "donnees", true},
    {"<r><p a=\"\" a=\"\"><donnees><e/></donnees></p></r>", "p", false},
};

// Every node of both texts is checked, wherever it lies, the ancestors of either list too.
TEST(FusionneDocExt, FindsAMalformedNodeWhereverItLies) {
  const std::vector<std::string> faults = malformedNodes();
  for (const Place& place : kPlaces) {
    ASSERT_NE(kEmpty, mergeTexts(place.harmless(), kEmpty)) << place.text;
    if (place.destinationToo) {
      ASSERT_NE(place.harmless(), mergeTexts(kOneDoc, place.harmless())) << place.text;
    }
    for (const std::string& fault : faults) {
      if (!place.takes(fault)) continue;
      SCOPED_TRACE(place.text + " with " + fault);
      EXPECT_EQ(kEmpty, mergeTexts(place.with(fault), kEmpty));
      if (place.destinationToo) {
        EXPECT_EQ(place.with(fault), mergeTexts(kOneDoc, place.with(fault)));
      }
    }
  }
  for (const auto& ancestor : kFaultyAncestors) {
    EXPECT_EQ(kEmpty, mergeTexts(ancestor.text, kEmpty)) << ancestor.text;
    if (ancestor.destinationToo) {
      EXPECT_EQ(ancestor.text, mergeTexts(kOneDoc, ancestor.text));
    }
  }
  ASSERT_NE(kEmpty, mergeTexts("<r><p a=\"\" b=\"\"><donnees><e/></donnees></p></r>", kEmpty));
}

// The check reads the parser's tree either through its own records or through its API, whichever the
// pugixml in use allows; both ways must give the same verdicts on the same nodes.
class XmlCheck : public ::testing::Test {
 protected:
  static constexpr xmlcheck::Reading kWays[] = {xmlcheck::Reading::Direct, xmlcheck::Reading::Api};

  // Parses as the merge does: comments and processing instructions kept.
  static void parse(pugi::xml_document& doc, const std::string& text) {
    ASSERT_TRUE(doc.load_string(text.c_str(), pugi::parse_default | pugi::parse_comments | pugi::parse_pi))
        << text;
  }

  // The verdicts of both ways on a tree whose only fault, if any, is the node given: on the whole tree,
  // on the node with its subtree, on the node by itself and on its parent by itself, which the node's
  // fault does not reach.
  static void expectBothWays(pugi::xml_node top, pugi::xml_node node, bool wellFormed) {
    ASSERT_TRUE(node);
    for (const xmlcheck::Reading way : kWays) {
      SCOPED_TRACE(way == xmlcheck::Reading::Direct ? "read directly" : "read through the API");
      EXPECT_EQ(wellFormed, xmlcheck::wellFormed(top, way));
      EXPECT_EQ(wellFormed, xmlcheck::wellFormed(node, way));
      EXPECT_EQ(wellFormed, xmlcheck::acceptable(node, way));
      EXPECT_TRUE(xmlcheck::acceptable(node.parent(), way));
    }
  }
};

TEST_F(XmlCheck, TheDirectWayIsAllowedWithThisPugixml) {
  EXPECT_EQ(xmlcheck::Reading::Direct, xmlcheck::allowedReading());
}

TEST_F(XmlCheck, BothWaysFindAMalformedNodeWhereverItLies) {
  // The node put at the place is the only element named f or the only comment.
  const auto putNode = [](pugi::xml_node n) {
    return n.type() == pugi::node_comment || std::string_view(n.name()) == "f";
  };
  const std::vector<std::string> faults = malformedNodes();
  for (const Place& place : kPlaces) {
    SCOPED_TRACE(place.text);
    pugi::xml_document harmless;
    parse(harmless, place.harmless());
    expectBothWays(harmless, harmless.find_node(putNode), true);
    for (const std::string& fault : faults) {
      if (!place.takes(fault)) continue;
      SCOPED_TRACE(fault);
      pugi::xml_document doc;
      parse(doc, place.with(fault));
      expectBothWays(doc, doc.find_node(putNode), false);
    }
  }
  for (const auto& ancestor : kFaultyAncestors) {
    SCOPED_TRACE(ancestor.text);
    pugi::xml_document doc;
    parse(doc, ancestor.text);
    expectBothWays(doc, doc.find_node([&](pugi::xml_node n) { return std::string_view(n.name()) == ancestor.faulty; }),
                   false);
  }
}

// A fault at the bottom of a deep branch is found, and deep nesting exhausts the stack in neither way.
TEST_F(XmlCheck, BothWaysWalkDeepNestingWithoutRecursion) {
  constexpr int depth = 200000;
  for (const bool faulty : {false, true}) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += "<a>";
    text += faulty ? "<!--a--b-->" : "<!--ab-->";
    for (int i = 0; i < depth; ++i) text += "</a>";
    pugi::xml_document doc;
    parse(doc, text);
    for (const xmlcheck::Reading way : kWays) EXPECT_EQ(!faulty, xmlcheck::wellFormed(doc, way)) << faulty;
  }
}

// Trees built through the API rather than parsed, as the merge's own output elements are, leave some
// names and values unset, which the direct way reads as empty.
TEST_F(XmlCheck, BothWaysReadBuiltTreesAlike) {
  pugi::xml_document doc;
  pugi::xml_node e = doc.append_child("e");
  e.append_attribute("a");
  e.append_child(pugi::node_comment);
  e.append_child(pugi::node_pcdata);
  pugi::xml_node f = e.append_child("f");
  for (int i = 0; i < 10; ++i) f.append_attribute(("a" + std::to_string(i)).c_str()).set_value(i);
  expectBothWays(doc, f, true);
  f.append_attribute("a3");
  expectBothWays(doc, f, false);
}

TEST(FusionneDocExt, RefusesTextsThatAreNotProperUtf16) {
  String dest = fromUtf8(kEmpty);
  const String nul = String(u"<documents><donnees>a") + char16_t(0) + u"b</donnees></documents>";
  const String lone = String(u"<documents><donnees>a") + char16_t(0xD800) + u"</donnees></documents>";
  for (const String& orig : {nul, lone}) {
    docFich.FusionneDocExt(orig, dest, u"1", u"C");
    EXPECT_EQ(fromUtf8(kEmpty), dest);
  }
}

// Texts are checked a block of units at a time: a fault is found in every place of a block, and a
// reference allowed there is kept.
TEST(FusionneDocExt, FindsAFaultInEveryPlaceOfALongText) {
  const String plain = u"0123456789abcdefghijklmnopqrstuvwxyz0123456789";
  const String open = u"<documents><donnees><e>", close = u"</e></donnees></documents>";
  for (size_t at = 0; at <= plain.size(); ++at) {
    SCOPED_TRACE(at);
    for (const String& fault : {String(1, u'\x01'), String(u"&"), String(1, char16_t(0xDFFF)), String(u"\uFFFE")}) {
      String dest = fromUtf8(kEmpty);
      docFich.FusionneDocExt(open + plain.substr(0, at) + fault + plain.substr(at) + close, dest, u"1", u"C");
      EXPECT_EQ(fromUtf8(kEmpty), dest) << toUtf8(fault);
    }
    String dest;
    docFich.FusionneDocExt(open + plain.substr(0, at) + u"&amp;\u00e9\t" + plain.substr(at) + close, dest, u"1", u"C");
    EXPECT_NE(String::npos, dest.find(u"<e>" + plain.substr(0, at) + u"&amp;\u00e9\t" + plain.substr(at) + u"</e>"));
  }
}

// Entities are neither expanded nor fetched. A text that refers to one cannot be carried faithfully,
// so it is refused like a text that does not parse; a DOCTYPE that nothing refers to is skipped.
TEST(FusionneDocExt, RefusesEntityReferencesAndExpandsNothing) {
  const std::string secretPath = std::string(::testing::TempDir()) + "mc14_docfich_secret.txt";
  { std::ofstream(secretPath) << "TOP-SECRET"; }
  std::string laughs = "<!DOCTYPE documents [<!ENTITY lol \"lol\">";
  for (int i = 1; i <= 9; ++i) {
    laughs += "<!ENTITY lol" + std::to_string(i) + " \"";
    for (int j = 0; j < 10; ++j) laughs += "&lol" + (i == 1 ? std::string() : std::to_string(i - 1)) + ";";
    laughs += "\">";
  }
  laughs += "]>";
  const std::string external = "<!DOCTYPE documents [<!ENTITY xxe SYSTEM \"file://" + secretPath +
                               "\"><!ENTITY % p SYSTEM \"file://" + secretPath + "\"> %p;]>";
  const std::string laughsText = laughs + "<documents><donnees><e>&lol9;</e></donnees></documents>";
  const std::string laughsAttr = laughs + "<documents><donnees><e a=\"&lol9;\"/></donnees></documents>";
  const std::string xxe = external + "<documents><donnees><e>&xxe;</e></donnees></documents>";
  const std::string dest = "<documents><donnees><f/></donnees></documents>";
  struct Case {
    const char* why;
    std::string orig;
    std::string dest;
  } refused[] = {
      {"billion laughs in the origin's text", laughsText, dest},
      {"billion laughs in an origin attribute", laughsAttr, dest},
      {"external entity in the origin", xxe, dest},
      {"billion laughs in the destination", kOneDoc, laughsText},
      {"external entity in the destination", kOneDoc, xxe},
      {"undeclared entity", "<documents><donnees>&nbsp;</donnees></documents>", dest},
      {"bare ampersand", "<documents><donnees>a & b</donnees></documents>", dest},
      {"reference to NUL", "<documents><donnees>a&#0;b</donnees></documents>", dest},
      {"reference beyond Unicode", "<documents><donnees>&#x110000;</donnees></documents>", dest},
  };
  for (const auto& c : refused) EXPECT_EQ(c.dest, mergeTexts(c.orig, c.dest)) << c.why;

  // Entities declared but never referred to, and "&" where XML takes it as written, are no obstacle.
  const std::string quiet = external + "<documents><donnees><!-- &xxe; --><![CDATA[&lol9; & x]]>"
                                       "<?pi &y;?><e a=\"&amp;&#233;\">&lt;&#x1F600;</e></donnees></documents>";
  for (const auto& [orig, into] : {std::pair{quiet, dest}, std::pair{kOneDoc, external + dest}}) {
    const std::string out = mergeTexts(orig, into);
    ASSERT_NE(into, out);
    EXPECT_EQ(std::string::npos, out.find("SECRET"));
    EXPECT_EQ(std::string::npos, out.find("DOCTYPE"));
    pugi::xml_document doc;
    readBack(doc, out);
    EXPECT_TRUE(doc.child("documents").child("donnees").child("f"));
    EXPECT_TRUE(doc.child("documents").child("donnees").child("dossier"));
  }
  pugi::xml_document doc;
  readBack(doc, mergeTexts(quiet, dest));
  pugi::xml_node folder = doc.child("documents").child("donnees").child("dossier");
  EXPECT_STREQ(" &xxe; ", folder.first_child().value());
  EXPECT_STREQ("&lol9; & x", folder.first_child().next_sibling().value());
  EXPECT_STREQ("&\u00e9", folder.child("e").attribute("a").value());
  EXPECT_STREQ("<\U0001F600", folder.child("e").text().get());
  std::remove(secretPath.c_str());
}

TEST(FusionneDocExt, DeepNestingNeitherCrashesNorIsLost) {
  constexpr int depth = 200000;
  std::string nested;
  for (int i = 0; i < depth; ++i) nested += "<a>";
  nested += "x";
  for (int i = 0; i < depth; ++i) nested += "</a>";
  const std::string out = mergeTexts("<documents><donnees>" + nested + "</donnees></documents>", kEmpty);
  const std::string expected = "<documents><donnees><dossier name=\"Devis n\u00b0D0012\">" + nested +
                               "<OrigineTrf Type=\"1\" Code=\"D0012\"/></dossier></donnees></documents>";
  EXPECT_TRUE(expected == out) << out.substr(0, 200);
}

TEST(IsChaineDocVide, SearchesForTheEmptyListAsWritten) {
  struct Case {
    const char16_t* text;
    bool empty;
  } cases[] = {
      {u"", true},
      {u"<documents><donnees/></documents>", true},
      {u"<?xml version=\"1.0\"?><documents><donnees/></documents>", true},
      {u"x<documents><donnees/></documents>y", true},
      {u"<documents><donnees /></documents>", false},
      {u"<documents><donnees></donnees></documents>", false},
      {u"<Documents><donnees/></Documents>", false},
      {u"<documents><donnees><dossier name=\"a\"/></donnees></documents>", false},
      {u" ", false},
  };
  for (const auto& c : cases) EXPECT_EQ(c.empty, docFich.IsChaineDocVide(c.text)) << toUtf8(c.text);
  auto obj = make<DocFich>();
  EXPECT_EQ(Variant(true), obj->call(u"IsChaineDocVide", {Variant(u"")}));
  EXPECT_EQ(Variant(false), obj->call(u"IsChaineDocVide", {Variant(u"<documents/>")}));
}
