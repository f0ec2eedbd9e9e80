// A program built with pkg-config's flags: the number of classes and a constant read by name.
#include <iostream>

#include <morielcommuns14/morielcommuns14.h>

int main() {
  using namespace MorielCommuns14;
  ClientContext client;
  std::cout << classes().size() << " classes; MORIEL.PC_MargeBas = "
            << toUtf8(toString(client.global(u"MORIEL")->get(u"PC_MargeBas"))) << "\n";
}
