// `mc14 get`, `mc14 call`, `mc14 typelib` and `mc14 register`: the library's frame for people.
#include <cstdio>
#include <iostream>

#include <nlohmann/json.hpp>

#include <morielcommuns14/entry.h>
#include <morielcommuns14/error.h>
#include <morielcommuns14/morielcommuns14.h>

#include "cli.h"
#include "json_variant.h"
#include "verbs.h"

namespace {

using namespace MorielCommuns14;

// What a late-bound call needs. Holding the object reference here keeps the instance alive between
// the name lookup and the Invoke that uses dispid.
struct Target {
  ObjectRef object;
  String member;
  int32_t dispid;
};

// "Class.Member" to the client's predeclared instance and the member's dispatch identifier; the class or
// member at fault is named in the error.
Target resolve(ClientContext& client, const std::string& path) {
  // Splits at the first dot, so \"A.B.C\" asks class A for a member called \"B.C\". A missing dot,
  // a leading one or one with nothing after it is refused before any lookup.
  const auto dot = path.find('.');
  if (dot == std::string::npos || dot == 0 || dot + 1 == path.size())
    throw AutomationError(err::InvalidProcedureCall, "expected Class.Member, got \"" + path + "\"");
  const std::string cls = path.substr(0, dot);
  Target t;
  // The class and the member are looked up in separate try blocks so that each failure keeps its
  // own number and names the part that was wrong.
  try {
    t.object = client.global(fromUtf8(cls));
  } catch (const AutomationError& e) {
    throw AutomationError(e.number(), std::string(e.description()) + ": no global class \"" + cls + "\"");
  }
  t.member = fromUtf8(path.substr(dot + 1));
  try {
    // The identifier belongs to this object's class, so it must be used with t.object and not with
    // another instance.
    t.dispid = t.object->GetIDsOfNames(t.member);
  } catch (const AutomationError& e) {
    throw AutomationError(e.number(), std::string(e.description()) + ": " + cls + " has no member \"" +
                                          path.substr(dot + 1) + "\"");
  }
  return t;
}

// An argument on the command line: JSON when it reads as JSON (42, 1.5, true, "text", {"vt":...}),
// otherwise the text itself.
Variant argument(const std::string& a, const mc14::Handles& handles) {
  // Parsing with exceptions off yields a discarded value for text that is not JSON. So 42 becomes
  // a number, hello stays text, and \"42\" with its quotes reaching the program becomes the text
  // 42.
  auto j = nlohmann::json::parse(a, nullptr, false);
  if (j.is_discarded()) return fromUtf8(a);
  // Valid JSON is converted by the same function that reads protocol values, so a typed form such
  // as {\"vt\":\"Integer\",\"v\":3} works here too.
  return mc14::fromJson(j, handles);
}

const mc14::Verb get({"get", "get Class.Member [arg...]", "print a member of a global class's predeclared instance",
                      "Reads a member through late binding on the client's predeclared instance of a global class\n"
                      "and prints its value as text, for example `mc14 get MORIEL.PC_MargeBas`.",
                      [](const std::vector<std::string>& args) {
                        if (args.empty()) mc14::usageError("get Class.Member [arg...]", "Class.Member is missing");
                        // Declared before the handles and the target so that it is destroyed last,
                        // after the references to its instance are gone.
                        ClientContext client;
                        mc14::Handles handles;
                        const Target t = resolve(client, args[0]);
                        // args[0] is the path, so the member's arguments start at index 1. For a
                        // property with parameters they serve as its indexes.
                        std::vector<Variant> rest;
                        for (size_t i = 1; i < args.size(); ++i) rest.push_back(argument(args[i], handles));
                        // InvokeKind::Get reads a property; the call verb passes Method instead.
                        // An error raised here prints nothing to standard output, as the value is
                        // computed before it is written.
                        std::cout << mc14::displayText(t.object->Invoke(t.dispid, InvokeKind::Get, rest)) << "\n";
                        return 0;
                      }});

const mc14::Verb call({"call", "call Class.Method [arg...]", "call a method of a global class and print its result",
                       "Calls a method through late binding on the client's predeclared instance of a global class.\n"
                       "Each argument is read as JSON when it is JSON (42, 1.5, true, \"text\", {\"vt\":\"Integer\",\"v\":3})\n"
                       "and as text otherwise. Prints the result, then each by-reference argument after the call.",
                       [](const std::vector<std::string>& args) {
                         if (args.empty()) mc14::usageError("get Class.Member [arg...]", "Class.Member is missing");
                         ClientContext client;
                         mc14::Handles handles;
                         const Target t = resolve(client, args[0]);
                         const ObjectRef& o = t.object;
                         const int32_t id = t.dispid;
                         // Kept in a named vector because Invoke may change by-reference elements
                         // in it, and these are printed after the result.
                         std::vector<Variant> rest;
                         for (size_t i = 1; i < args.size(); ++i) rest.push_back(argument(args[i], handles));
                         Variant r = o->Invoke(id, InvokeKind::Method, rest);
                         std::cout << mc14::displayText(r) << "\n";
                         // Finds the description of the member just called, to learn which
                         // parameters are by reference. Entries of kind Let are passed over since
                         // a property's assignment can share the identifier and has a different
                         // parameter list.
                         for (const auto& f : *o->classInfo().members) {
                           if (f.dispid != id || f.kind == InvokeKind::Let) continue;
                           // Stops at the shorter of the two lists, so a parameter that was given
                           // no argument is not printed. With three parameters and two arguments,
                           // only the first two are considered.
                           for (size_t i = 0; i < f.params.size() && i < rest.size(); ++i)
                             if (f.params[i].byref)
                               std::cout << f.params[i].name << " = " << mc14::displayText(rest[i]) << "\n";
                           // One matching entry is enough; going on could print the same arguments
                           // again for another entry with this identifier.
                           break;
                         }
                         return 0;
                       }});

const mc14::Verb typelib({"typelib", "typelib --json | --idl", "print the type library as JSON or as IDL text",
                          "Prints the whole type library: classes in catalogue order with their interfaces and\n"
                          "members, records and enumerations. --json (the default) prints JSON, --idl the IDL text.",
                          [](const std::vector<std::string>& args) {
                            // True only for an explicit --idl, so no argument at all falls to the
                            // JSON branch. The checks that follow have refused other words before
                            // anything is printed.
                            const bool idl = !args.empty() && args[0] == "--idl";
                            if (args.size() > 1) mc14::usageError("typelib --json | --idl", "unexpected argument \"" + args[1] + "\"");
                            if (!args.empty() && args[0] != "--idl" && args[0] != "--json")
                              mc14::usageError("typelib --json | --idl", "unknown option \"" + args[0] + "\"");
                            if (idl)
                              std::cout << typeLibraryIdl();
                            else
                              std::cout << mc14::typeLibraryJson().dump(1, ' ', false,
                                                                        nlohmann::json::error_handler_t::replace)
                                        << "\n";
                            return 0;
                          }});

const mc14::Verb reg({"register", "register STORE [--unregister]",
                      "register (or unregister) the library's classes in a registry store file",
                      "Writes the entries of the library's registration (programmatic identifiers, class identifiers,\n"
                      "server path, threading model, interfaces, type library) into the registry store file STORE,\n"
                      "keeping the file's other entries, and prints those entries; --unregister removes exactly them.",
                      [](const std::vector<std::string>& args) {
                        constexpr const char* usage = "register STORE [--unregister]";
                        if (args.empty()) mc14::usageError(usage, "the registry store file is missing");
                        if (args.size() > 2) mc14::usageError(usage, "unexpected argument \"" + args[2] + "\"");
                        if (args.size() == 2 && args[1] != "--unregister")
                          mc14::usageError(usage, "unknown option \"" + args[1] + "\"");
                        // Must come before the register and unregister calls: they take no path
                        // and work on the store chosen here.
                        DllSetRegistryStore(args[0].c_str());
                        const bool un = args.size() > 1;
                        const int32_t r = un ? DllUnregisterServer() : DllRegisterServer();
                        if (r != hr::Ok) {
                          // The text takes 10 characters, \"0x\" and eight digits, plus the
                          // terminator, so 16 is enough. The cast to unsigned shows a negative
                          // result by its bits: -1 prints as 0xFFFFFFFF.
                          char code[16];
                          std::snprintf(code, sizeof code, "0x%08X", static_cast<uint32_t>(r));
                          throw AutomationError(mc14::kPathAccessError, "Path/File access error: the registry store " +
                                                                            args[0] + " could not be written (" + code + ")");
                        }
                        std::cout << (un ? "unregistered from " : "registered in ") << args[0] << ":\n";
                        // Runs for both directions, so an unregistration also lists the entries
                        // concerned.
                        for (const auto& line : registryStoreLines()) std::cout << line << "\n";
                        return 0;
                      }});

const mc14::DemoSection demoFrame({0, "The class catalogue", [](std::ostream& out) {
                                     size_t global = 0;
                                     // Adds a bool, 1 for a global class and 0 for another. As the
                                     // count cannot exceed the number of classes, the unsigned
                                     // subtraction below does not wrap.
                                     for (const auto& c : classes()) global += c.kind == ClassKind::Global;
                                     out << classes().size() << " classes (" << global << " global, "
                                         << classes().size() - global << " data), " << records().size()
                                         << " records, " << enums().size() << " enumerations.\n";
                                     ClientContext client;
                                     // Held in a local so that the object still exists when
                                     // liveCount is read; the printed figure therefore includes
                                     // it, along with other objects alive at that moment.
                                     ObjectRef doc = CreateObject(u"MorielCommuns14.StructDoc");
                                     out << "CreateObject(\"MorielCommuns14.StructDoc\") gives a "
                                         << doc->classInfo().name << " with " << doc->classInfo().members->size()
                                         << " interface functions; live objects: " << Object::liveCount() << ".\n";
                                   }});

}  // namespace
