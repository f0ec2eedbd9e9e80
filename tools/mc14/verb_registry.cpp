// `mc14 registry [--base] [--json]`: builds the document-type registry for a product range and prints
// every descriptor with every field, read through late binding in the interface's slot order.
#include <iostream>
#include <string>

#include <nlohmann/json.hpp>

#include <morielcommuns14/error.h>
#include <morielcommuns14/morielcommuns14.h>

#include "cli.h"
#include "json_variant.h"
#include "verbs.h"

namespace {

using namespace MorielCommuns14;
using ordered_json = nlohmann::ordered_json;

// Strings quoted so that leading and trailing blanks show.
std::string readable(const Variant& v) {
  // Quotes inside the text are not escaped: this form is for reading, while --json gives output
  // that can be parsed.
  if (v.vt() == VarType::String) return "\"" + toUtf8(v.str()) + "\"";
  if (v.isEmpty()) return "(Empty)";
  // Booleans and Longs print bare; any other subtype has its type name added, so an Integer 3 and
  // a Long 3 look different.
  return mc14::displayText(v) + (v.vt() == VarType::Boolean || v.vt() == VarType::Long ? "" : " (" + std::string(typeName(v.vt())) + ")");
}

// Plain JSON for the typed fields; the Variant field keeps its subtype in the host's {"vt": ...} form.
ordered_json jsonField(const FuncDesc& f, const Variant& v, mc14::Handles& handles) {
  // This tests the declared type, not what the value holds: a Variant field holding True would
  // otherwise reach the Boolean case below and come out as a bare true, without its subtype.
  if (f.type.vt == VarType::Variant) return ordered_json(mc14::toJson(v, handles));
  switch (v.vt()) {
    case VarType::String: return toUtf8(v.str());
    case VarType::Long: return v.get<int32_t>();
    case VarType::Boolean: return v.get<bool>();
    default: return ordered_json(mc14::toJson(v, handles));
  }
}

int run(const std::vector<std::string>& args) {
  bool orvane = true, asJson = false;
  for (const auto& a : args) {
    if (a == "--base") {
      orvane = false;
    } else if (a == "--json") {
      asJson = true;
    } else {
      mc14::usageError("registry [--base] [--json]", (a.starts_with("-") ? "unknown option \"" : "unexpected argument \"") + a + "\"");
    }
  }
  // The range has to be set before the collection is read. `items` is a reference, not a copy, so
  // `reg` must stay alive and its collection unchanged until the loop ends.
  auto reg = std::make_shared<VelaMorieliment>();
  reg->InitSuivantGamme(orvane);
  const auto& items = reg->G_ColDocument()->items();
  mc14::Handles handles;

  // ordered_json prints keys in the order they are added; plain nlohmann::json would sort them by
  // name.
  ordered_json out;
  out["range"] = orvane ? "Orvane" : "base";
  out["C_TableElement"] = toUtf8(reg->C_TableElement);
  out["count"] = items.size();
  out["descriptors"] = ordered_json::array();
  if (!asJson)
    std::cout << "Document-type registry, " << (orvane ? "Orvane" : "base") << " range: " << items.size()
              << " descriptors, C_TableElement \"" << toUtf8(reg->C_TableElement) << "\"\n";

  int position = 0;
  for (const Variant& item : items) {
    ObjectRef doc = item.object();
    ++position;
    // The key is rebuilt from TypeDoc, not taken from the collection: a TypeDoc that converts to
    // "3" gives "X3".
    const std::string key = "X" + toUtf8(toString(doc->get(u"TypeDoc")));
    ordered_json fields;
    if (!asJson)
      std::cout << "\n" << key << "  (position " << position << ")  " << toUtf8(doc->get(u"LibelleDoc").str()) << "\n";
    for (const FuncDesc& f : *doc->classInfo().members) {
      // Entries of other kinds, such as methods and setters, are skipped, so listing the fields
      // never invokes them.
      if (f.kind != InvokeKind::Get) continue;
      std::vector<Variant> none;
      Variant v = doc->Invoke(f.dispid, InvokeKind::Get, none);
      if (asJson) {
        fields[std::string(f.name)] = jsonField(f, v, handles);
      } else {
        std::string name(f.name);
        // Values line up at 24 characters: a name of 8 gets 16 blanks. A name of 24 or more gets
        // one, because the unsigned subtraction would wrap round for a longer name.
        std::cout << "  " << name << std::string(name.size() < 24 ? 24 - name.size() : 1, ' ') << readable(v) << "\n";
      }
    }
    out["descriptors"].push_back({{"key", key}, {"position", position}, {"fields", fields}});
  }
  // JSON is written only once every field has been read, so an error on the way leaves no half
  // document on standard output.
  if (asJson) std::cout << out.dump(2) << "\n";
  return 0;
}

// The counts 17 and 8 in the help are plain text, to be kept in step with the registry by hand.
const mc14::Verb verb({"registry", "registry [--base] [--json]",
                       "build the document-type registry and print its descriptors",
                       "Builds the registry of commercial document types for the Orvane range (17 descriptors), or\n"
                       "for the base range with --base (8 descriptors), and prints every descriptor in the order of\n"
                       "the collection with all its fields, texts quoted so that their blanks show. --json prints\n"
                       "the same as one JSON document; the Variant field ValeurTypeAvoir keeps its subtype there\n"
                       "({\"vt\":\"Boolean\",\"v\":true}).",
                       run});

}  // namespace
