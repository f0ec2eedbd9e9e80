// `mc14 get`, `mc14 call`, `mc14 typelib` and `mc14 register`: the library's frame for people.
#include <iostream>

#include <nlohmann/json.hpp>

#include <morielcommuns14/entry.h>
#include <morielcommuns14/error.h>
#include <morielcommuns14/morielcommuns14.h>

#include "json_variant.h"
#include "verbs.h"

namespace {

using namespace MorielCommuns14;

// "Class.Member" to the client's predeclared instance and the member name.
std::pair<ObjectRef, String> resolve(ClientContext& client, const std::string& path) {
  const auto dot = path.find('.');
  if (dot == std::string::npos || dot == 0 || dot + 1 == path.size())
    throw AutomationError(err::InvalidProcedureCall, "expected Class.Member, got \"" + path + "\"");
  return {client.global(fromUtf8(path.substr(0, dot))), fromUtf8(path.substr(dot + 1))};
}

// An argument on the command line: JSON when it reads as JSON (42, 1.5, true, "text", {"vt":...}),
// otherwise the text itself.
Variant argument(const std::string& a, const mc14::Handles& handles) {
  auto j = nlohmann::json::parse(a, nullptr, false);
  if (j.is_discarded()) return fromUtf8(a);
  return mc14::fromJson(j, handles);
}

const mc14::Verb get({"get", "get Class.Member [arg...]", "print a member of a global class's predeclared instance",
                      "Reads a member through late binding on the client's predeclared instance of a global class\n"
                      "and prints its value as text, for example `mc14 get Preferences.P_Societe`.",
                      [](const std::vector<std::string>& args) {
                        if (args.empty()) throw AutomationError(err::WrongArgumentCount);
                        ClientContext client;
                        mc14::Handles handles;
                        auto [o, name] = resolve(client, args[0]);
                        std::vector<Variant> rest;
                        for (size_t i = 1; i < args.size(); ++i) rest.push_back(argument(args[i], handles));
                        std::cout << mc14::displayText(o->get(name, rest)) << "\n";
                        return 0;
                      }});

const mc14::Verb call({"call", "call Class.Method [arg...]", "call a method of a global class and print its result",
                       "Calls a method through late binding on the client's predeclared instance of a global class.\n"
                       "Each argument is read as JSON when it is JSON (42, 1.5, true, \"text\", {\"vt\":\"Integer\",\"v\":3})\n"
                       "and as text otherwise. Prints the result, then each by-reference argument after the call.",
                       [](const std::vector<std::string>& args) {
                         if (args.empty()) throw AutomationError(err::WrongArgumentCount);
                         ClientContext client;
                         mc14::Handles handles;
                         auto [o, name] = resolve(client, args[0]);
                         std::vector<Variant> rest;
                         for (size_t i = 1; i < args.size(); ++i) rest.push_back(argument(args[i], handles));
                         const int32_t id = o->GetIDsOfNames(name);
                         Variant r = o->Invoke(id, InvokeKind::Method, rest);
                         std::cout << mc14::displayText(r) << "\n";
                         for (const auto& f : *o->classInfo().members) {
                           if (f.dispid != id || f.kind == InvokeKind::Let) continue;
                           for (size_t i = 0; i < f.params.size() && i < rest.size(); ++i)
                             if (f.params[i].byref)
                               std::cout << f.params[i].name << " = " << mc14::displayText(rest[i]) << "\n";
                           break;
                         }
                         return 0;
                       }});

const mc14::Verb typelib({"typelib", "typelib --json | --idl", "print the type library as JSON or as IDL text",
                          "Prints the whole type library: classes in catalogue order with their interfaces and\n"
                          "members, records and enumerations. --json (the default) prints JSON, --idl the IDL text.",
                          [](const std::vector<std::string>& args) {
                            const bool idl = !args.empty() && args[0] == "--idl";
                            if (!args.empty() && args[0] != "--idl" && args[0] != "--json")
                              throw AutomationError(err::InvalidProcedureCall, "expected --json or --idl");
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
                      "keeping the file's other entries; --unregister removes exactly those entries.",
                      [](const std::vector<std::string>& args) {
                        if (args.empty()) throw AutomationError(err::WrongArgumentCount);
                        DllSetRegistryStore(args[0].c_str());
                        const bool un = args.size() > 1 && args[1] == "--unregister";
                        const int32_t r = un ? DllUnregisterServer() : DllRegisterServer();
                        if (r != hr::Ok) {
                          std::cerr << "mc14 register: failed (0x" << std::hex << static_cast<uint32_t>(r) << ")\n";
                          return 1;
                        }
                        std::cout << (un ? "unregistered from " : "registered in ") << args[0] << "\n";
                        return 0;
                      }});

const mc14::DemoSection demoFrame({0, "The class catalogue", [](std::ostream& out) {
                                     size_t global = 0;
                                     for (const auto& c : classes()) global += c.kind == ClassKind::Global;
                                     out << classes().size() << " classes (" << global << " global, "
                                         << classes().size() - global << " data), " << records().size()
                                         << " records, " << enums().size() << " enumerations.\n";
                                     ClientContext client;
                                     ObjectRef doc = CreateObject(u"MorielCommuns14.StructDoc");
                                     out << "CreateObject(\"MorielCommuns14.StructDoc\") gives a "
                                         << doc->classInfo().name << " with " << doc->classInfo().members->size()
                                         << " interface functions; live objects: " << Object::liveCount() << ".\n";
                                   }});

}  // namespace
