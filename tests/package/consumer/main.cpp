/*
 * Creates one object by name, then prints its class and the class count.
 */
#include <iostream>

#include <morielcommuns14/morielcommuns14.h>

int main() {
  using namespace MorielCommuns14;
  ObjectRef o = CreateObject(u"MorielCommuns14.Preferences");
  std::cout << o->classInfo().name << " " << classes().size() << "\n";
}
