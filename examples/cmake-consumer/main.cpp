// The library through its typed API and through late binding by name.
#include <iostream>

#include <morielcommuns14/morielcommuns14.h>
using namespace MorielCommuns14;

int main() {
  ClientContext client;                              // owns the predeclared instances of the global classes
  auto reg = client.global<VelaMorieliment>();       // typed API
  reg->InitSuivantGamme(true);                       // the Orvane range of document types
  std::cout << reg->G_ColDocument()->Count() << " document types\n";

  ObjectRef prefs = CreateObject(u"MorielCommuns14.Preferences");   // late binding, as an automation client
  Variant v = prefs->get(u"PC_PREF_GEN_MONNAIE_LIB");
  std::cout << toUtf8(toString(v)) << "\n";
}
