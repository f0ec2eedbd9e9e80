// The JSON-lines automation protocol: one request line in, its answer line out, over one session's
// objects. `mc14 rpc` feeds it standard input; the fuzz target calls it in-process.
#include "rpc_session.h"

#include "cli.h"

#include <string>
#include <vector>

#include <morielcommuns14/entry.h>
#include <morielcommuns14/error.h>
#include <morielcommuns14/lookup.h>
#include <morielcommuns14/locale.h>
#include <morielcommuns14/morielcommuns14.h>

#include "json_variant.h"

namespace mc14 {
namespace {

using namespace MorielCommuns14;

// Does not return, so callers may use a checked value straight after it. The message reads as the
// standard description, a colon and the reason.
[[noreturn]] void badRequest(const std::string& why) {
  throw AutomationError(err::InvalidProcedureCall, std::string(standardDescription(err::InvalidProcedureCall)) + ": " + why);
}

// Returns a reference into req, valid as long as req lives. The contains test must come first: the
// const operator[] used below has no defined result for a key that is absent.
const json& field(const json& req, const char* name) {
  if (!req.contains(name)) badRequest(std::string("the request lacks \"") + name + "\"");
  return req[name];
}

std::string text(const json& req, const char* name) {
  const json& f = field(req, name);
  if (!f.is_string()) badRequest(std::string("\"") + name + "\" must be a string");
  return f.get<std::string>();
}

// Runs f; an automation error it raises is told again with `what` (the name at fault) after its text.
template <class F>
auto named(F&& f, const std::string& what) {
  // The error number is kept and only the description grows, so a peer can still branch on the
  // number while a person reads which name was at fault.
  try {
    return f();
  } catch (const AutomationError& e) {
    throw AutomationError(e.number(), std::string(e.description()) + ": " + what);
  }
}

class Session {
 public:
  json handle(const json& req) {
    const std::string op = text(req, "op");
    if (op == "create") {
      // progid wins when both keys are present; clsid is read, and required, only when progid is
      // absent. Either text goes to CreateObject unchanged.
      const std::string id = req.contains("progid") ? text(req, "progid") : text(req, "clsid");
      return mc14::toJson(named([&] { return CreateObject(fromUtf8(id)); }, "no class \"" + id + "\""), handles_);
    }
    if (op == "global") {
      const std::string name = text(req, "class");
      return mc14::toJson(named([&] { return client_.global(fromUtf8(name)); }, "no global class \"" + name + "\""),
                          handles_);
    }
    if (op == "get" || op == "let" || op == "call") return invoke(op, req);
    if (op == "ids") return ids(req);
    if (op == "release") {
      const json& h = field(req, "h");
      if (!h.is_number_integer()) badRequest("\"h\" must be a whole number");
      // Receives the table's reference, which keeps the object alive until forget has been given
      // its address.
      ObjectRef released;
      if (!handles_.release(h.get<int64_t>(), &released)) handles_.object(h.get<int64_t>());  // says why
      client_.forget(released.get());
      return mc14::toJson(Variant(), handles_);
    }
    if (op == "convert") {
      Variant v = mc14::fromJson(field(req, "value"), handles_);
      return mc14::toJson(coerce(v, mc14::varTypeByName(text(req, "vt"))), handles_);
    }
    if (op == "locale") {
      // A built-in locale by name first, then its separators changed one by one.
      if (req.contains("name")) {
        // badText is declared to return a string only so that both branches of the conditional
        // have one type; it throws instead of returning. The local `named` hides the function
        // template of that name inside this block.
        const auto named = namedLocale(req["name"].is_string() ? req["name"].get<std::string>() : badText("name"));
        if (!named) badRequest("\"name\" is fr-FR or en-US");
        setUserLocale(*named);
      }
      // Read after the named locale is set, so a request with both \"name\" and \"decimal\" starts
      // from that locale and changes just the one separator.
      UserLocale l = userLocale();
      auto sep = [&](const char* name, char16_t& out) {
        if (!req.contains(name)) return;
        String s = fromUtf8(req[name].is_string() ? req[name].get<std::string>() : badText(name));
        if (s.size() > 1) badRequest(std::string("\"") + name + "\" is one character or none");
        // Zero stands for no separator. For example \"group\": \"\" stores 0, and the answer below
        // turns that 0 back into an empty text by building a string of length 0.
        out = s.empty() ? 0 : s[0];
      };
      sep("decimal", l.decimal);
      sep("group", l.group);
      // Tested before setUserLocale, so an empty decimal separator is refused without being
      // stored.
      if (l.decimal == 0) badRequest("the decimal separator cannot be empty");
      if (req.contains("decimal") || req.contains("group")) setUserLocale(l);
      const UserLocale now = userLocale();
      return json{{"decimal", toUtf8(String(now.decimal ? 1 : 0, now.decimal))},
                  {"group", toUtf8(String(now.group ? 1 : 0, now.group))}};
    }
    if (op == "typelib") return mc14::typeLibraryJson();
    if (op == "canUnload") return mc14::toJson(Variant(DllCanUnloadNow() == hr::Ok), handles_);
    badRequest("unknown op \"" + op + "\"");
  }

  // Null means the request was not a call. A call sets an array, empty when no by-reference
  // argument was passed, and RpcSession::answer copies whatever is not null into the answer.
  json byref;  // the arguments after a call, for its answer

 private:
  static std::string badText(const char* name) { badRequest(std::string("\"") + name + "\" must be a string"); }


  ObjectRef target(const json& req) {
    const json& h = field(req, "h");
    if (!h.is_number_integer()) badRequest("\"h\" must be a whole number");
    return handles_.object(h.get<int64_t>());
  }

  // A numeric dispid skips the name lookup and takes precedence over \"name\"; it is not checked
  // here against the object's class.
  int32_t dispidOf(const Object& o, const json& req) {
    if (req.contains("dispid")) {
      if (!req["dispid"].is_number_integer()) badRequest("\"dispid\" must be a whole number");
      return static_cast<int32_t>(req["dispid"].get<int64_t>());
    }
    const std::string name = text(req, "name");
    return named([&] { return o.GetIDsOfNames(fromUtf8(name)); },
                 std::string(o.classInfo().name) + " has no member \"" + name + "\"");
  }

  json invoke(const std::string& op, const json& req) {
    ObjectRef o = target(req);
    const int32_t dispid = dispidOf(*o, req);
    std::vector<Variant> args;
    if (req.contains("args")) {
      if (!req["args"].is_array()) badRequest("\"args\" must be an array");
      for (const auto& a : req["args"]) args.push_back(mc14::fromJson(a, handles_));
    }
    if (op == "let") {
      // The assigned value goes last, after any index arguments: args [3] with value \"x\" invokes
      // with [3, \"x\"].
      args.push_back(mc14::fromJson(field(req, "value"), handles_));
      o->Invoke(dispid, InvokeKind::Let, args);
      return mc14::toJson(Variant(), handles_);
    }
    const InvokeKind kind = op == "get" ? InvokeKind::Get : InvokeKind::Method;
    Variant r = o->Invoke(dispid, kind, args);
    if (op == "call") {
      // The by-reference arguments after the call, in parameter order; the others are not echoed.
      byref = json::array();
      // Invoke works on the same args vector, so by-reference results are read back from it. The
      // second bound covers a call with fewer arguments than parameters: with parameters a, byref
      // b, byref c and two arguments, only b is echoed.
      if (const FuncDesc* f = findFunction(o->classInfo(), dispid, kind))
        for (size_t i = 0; i < f->params.size() && i < args.size(); ++i)
          if (f->params[i].byref) byref.push_back(mc14::toJson(args[i], handles_));
    }
    return mc14::toJson(r, handles_);
  }

  // Looks names up in the class of a live object when \"h\" is given, otherwise in a class found
  // by name, which needs no instance. The result has one identifier per name, in request order;
  // the first unknown name fails the whole request.
  json ids(const json& req) {
    const ClassInfo* c = nullptr;
    if (req.contains("h")) {
      c = &target(req)->classInfo();
    } else {
      const std::string name = text(req, "class");
      c = findClass(fromUtf8(name));
      if (c == nullptr)
        throw AutomationError(err::CannotCreateObject,
                              std::string(standardDescription(err::CannotCreateObject)) + ": no class \"" + name + "\"");
    }
    const json& names = field(req, "names");
    if (!names.is_array()) badRequest("\"names\" must be an array");
    json out = json::array();
    for (const auto& n : names) {
      if (!n.is_string()) badRequest("\"names\" holds strings");
      const FuncDesc* found = findMember(*c, fromUtf8(n.get<std::string>()));
      if (found == nullptr)
        throw AutomationError(err::NoSuchMember, std::string(standardDescription(err::NoSuchMember)) + ": " +
                                                     std::string(c->name) + " has no member \"" + n.get<std::string>() + "\"");
      out.push_back(found->dispid);
    }
    return out;
  }

  // The handle table is declared before the client so that held objects go first.
  ClientContext client_;
  // Members are destroyed in reverse order of declaration, so this table goes before client_.
  // Swapping the two lines would reverse that.
  mc14::Handles handles_;
};

}  // namespace

struct RpcSession::Impl {
  Session session;
};

RpcSession::RpcSession() : impl_(std::make_unique<Impl>()) {}
// Defaulted here, where Impl is a complete type, because unique_ptr needs that to delete it; the
// header only declares Impl.
RpcSession::~RpcSession() = default;

namespace {

// Keeps the id already placed in the answer and removes results, so an answer carries either
// \"ok\" or \"err\", not both.
json errorAnswer(json answer, const AutomationError& e) {
  answer.erase("ok");
  answer.erase("byref");
  answer["err"] = {{"number", e.number()}, {"description", e.description()}};
  return answer;
}

// Indent -1 keeps the text on one line, as the protocol needs. Bytes that are not valid UTF-8
// become replacement characters, where the default handler would throw.
std::string lineOf(const json& answer) { return answer.dump(-1, ' ', false, json::error_handler_t::replace); }

}  // namespace

std::string RpcSession::tooLongAnswer() {
  // Throws and catches at once so that the text and number are built exactly as for other bad
  // requests. The id is null because the line was not kept.
  try {
    badRequest("the line is longer than " + std::to_string(kMaxRequestBytes) + " bytes");
  } catch (const AutomationError& e) {
    return lineOf(errorAnswer(json{{"id", nullptr}}, e));
  }
}

std::string RpcSession::answer(const std::string& line) {
  Session& session = impl_->session;
  json answer = json::object();
  // The parser itself does not recurse, but copying, printing and reading a value do: anything nested
  // deeper than the limit is dropped while parsing and the request refused.
  bool tooDeep = false;
  // Depth counts the containers already open, so the outermost has depth 0. With a limit of 100,
  // depths 0 to 99 pass and the 101st nested container is refused.
  const json::parser_callback_t depthLimit = [&tooDeep](int depth, json::parse_event_t event, json&) {
    if ((event == json::parse_event_t::object_start || event == json::parse_event_t::array_start) &&
        depth >= kMaxRequestDepth) {
      tooDeep = true;
      return false;
    }
    return !tooDeep;
  };
  // With exceptions off, a syntax error gives a discarded value, which is tested below.
  json req = json::parse(line, depthLimit, false);
  // A request's id comes back in its answer; an answer to a line whose id cannot be read says so.
  if (!tooDeep && req.is_object()) {
    if (req.contains("id")) answer["id"] = req["id"];
  } else {
    answer["id"] = nullptr;
  }
  try {
    if (req.is_discarded() && !tooDeep) badRequest("the line is not valid JSON");
    if (tooDeep) badRequest("the request nests deeper than " + std::to_string(kMaxRequestDepth) + " levels");
    if (!req.is_object()) badRequest("a request is a JSON object");
    // Cleared before each request, otherwise the by-reference values of an earlier call would
    // appear in this answer.
    session.byref = nullptr;
    answer["ok"] = session.handle(req);
    if (!session.byref.is_null()) answer["byref"] = session.byref;
  } catch (const AutomationError& e) {
    answer = errorAnswer(std::move(answer), e);
  } catch (const std::exception& e) {
    answer = errorAnswer(std::move(answer), AutomationError(err::InvalidProcedureCall, e.what()));
  }
  return lineOf(answer);
}

// Takes bytes straight from the stream buffer and sets eofbit itself. A final line without a line
// end is still returned as Line; the next call then gives End.
LineRead readRequestLine(std::istream& in, std::string& line, size_t limit) {
  line.clear();
  std::streambuf* buf = in.rdbuf();
  bool any = false, tooLong = false;
  for (;;) {
    const int c = buf->sbumpc();
    if (c == std::char_traits<char>::eof()) {
      in.setstate(std::ios::eofbit);
      break;
    }
    // Tells an empty line, which is a Line, from the end of input, where not one byte was read.
    any = true;
    if (c == '\n') break;
    if (tooLong) continue;
    // Tested before the byte is added, so exactly `limit` bytes are allowed. With limit 3, \"abc\"
    // is a Line and \"abcd\" is TooLong.
    if (line.size() == limit) {
      tooLong = true;
      line.clear();
      line.shrink_to_fit();
      continue;
    }
    line.push_back(static_cast<char>(c));
  }
  if (tooLong) return LineRead::TooLong;
  return any ? LineRead::Line : LineRead::End;
}

}  // namespace mc14
