// `mc14 demo`: a French sentence with two faults, checked word by word through MorielDico's late
// binding, as a client application drives it.
#include <filesystem>
#include <ostream>

#include <morielcommuns14/object.h>
#include <morielcommuns14/text.h>
#include <morielcommuns14/variant.h>

#include "verbs.h"

namespace {

using namespace MorielCommuns14;

// Path without extension: run adds ".dic" to test for the file, while SSCEVB_OpenLex receives the
// bare prefix.
constexpr const char* kFrench = "/usr/share/hunspell/fr";

void run(std::ostream& out) {
  if (!std::filesystem::exists(std::string(kFrench) + ".dic")) {
    out << "(the French dictionary is not installed: apt-get install hunspell-fr)\n";
    return;
  }
  ClientContext client;
  ObjectRef dico = client.global(u"MorielDico");
  // Takes the arguments by reference because the engine returns words, suggestions and scores
  // through them; callers read the vector again after the call.
  auto call = [&](std::u16string_view name, std::vector<Variant>& args) {
    return dico->Invoke(dico->GetIDsOfNames(name), InvokeKind::Method, args);
  };
  // The result codes are read from the object by name, as a client without the C header must do.
  // They are tested as bits, since one result can combine several.
  const int32_t endOfBlock = toLong(dico->get(u"SSCE_END_OF_BLOCK_RSLT"));
  const int32_t doubled = toLong(dico->get(u"SSCE_DOUBLED_WORD_RSLT"));

  std::vector<Variant> none;
  const Variant sid = call(u"SSCEVB_OpenSession", none);
  std::vector<Variant> lex{sid, String(fromUtf8(kFrench)), int32_t{0}};
  out << "SSCEVB_OpenLex(" << kFrench << ") = " << toLong(call(u"SSCEVB_OpenLex", lex)) << '\n';

  const String sentence = u"Le maçon a posé une fenetre dans la la cuisine.";
  out << "Text: " << toUtf8(sentence) << '\n';
  const auto len = static_cast<int32_t>(sentence.size());
  // Passes the length in UTF-16 units, then that length plus one, which leaves room for a
  // terminator.
  std::vector<Variant> open{sid, sentence, len, len + 1, int16_t{1}};
  const Variant blk = call(u"SSCEVB_OpenBlock", open);
  for (;;) {
    // Built anew for each word, so check[3] holds only what this call reported.
    std::vector<Variant> check{sid, blk, int32_t{0}, String(), String()};
    const int32_t flags = toLong(call(u"SSCEVB_CheckBlock", check));
    if (flags < 0 || (flags & endOfBlock) != 0) break;
    out << "  " << toUtf8(check[3].str()) << ": flags " << flags;
    if ((flags & doubled) != 0) {
      out << " (doubled word)";
    } else {
      Array sugg(VarType::String, {Bound{0, 3}}), scores(VarType::Integer, {Bound{0, 3}});
      // The vector holds its own variants for the arrays, so the results are read from s[3] and
      // s[4], not from sugg and scores. The print loop stops at 3 entries even if n is larger.
      std::vector<Variant> s{sid, check[3], dico->get(u"SSCE_AUTO_SEARCH_DEPTH"), sugg, scores, int16_t{3}};
      const int32_t n = toLong(call(u"SSCEVB_Suggest", s));
      out << ", suggestions:";
      for (int32_t i = 0; i < n && i < 3; ++i)
        out << ' ' << toUtf8(s[3].array().at(i).str()) << " (" << toLong(s[4].array().at(i)) << ')';
    }
    out << '\n';
    // Moves on from the word just reported; a nonzero answer ends the loop.
    std::vector<Variant> next{sid, blk};
    if (toLong(call(u"SSCEVB_NextBlockWord", next)) != 0) break;
  }
  std::vector<Variant> close{sid};
  call(u"SSCEVB_CloseSession", close);
}

mc14::DemoSection section({50, "Spelling", run});

}  // namespace
