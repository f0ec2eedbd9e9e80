// `mc14 rpc`: the JSON-lines automation host. One request a line in, one answer a line out, in order.
#include <iostream>
#include <string>
#include <vector>

#include "rpc_session.h"
#include "verbs.h"

namespace {

// Arguments after the verb's name are ignored; everything the host does is asked for through
// standard input.
int runRpc(const std::vector<std::string>&) {
  // One session serves the whole run, so a handle given in one answer can be used by later
  // requests, as in the example session of the help text.
  mc14::RpcSession session;
  std::string line;
  // The read sits in the condition, so each `continue` below goes straight on to the next line.
  // `End` is the one result that leaves the loop; anything but `End` and `TooLong` means that
  // `line` holds a request to look at.
  for (mc14::LineRead r; (r = mc14::readRequestLine(std::cin, line)) != mc14::LineRead::End;) {
    // An oversized line gets an answer of its own and the loop goes on, so one bad request does
    // not end the session. The answer comes from a static function: neither the session nor `line`
    // is consulted.
    if (r == mc14::LineRead::TooLong) {
      // The flush matters when output goes to a pipe, where it is buffered: a client that waits
      // for this answer before sending its next request would otherwise wait forever, and so would
      // this loop.
      std::cout << mc14::RpcSession::tooLongAnswer() << "\n" << std::flush;
      continue;
    }
    // The carriage return counts as blank because a line sent with CR LF may keep its CR. Blank
    // lines get no answer at all, so a client that pairs answers with lines must not count them.
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    // The line break marks the end of an answer, so the text returned by answer() must not contain
    // one itself.
    std::cout << session.answer(line) << "\n" << std::flush;
  }
  // The status is 0 at the end of input even if some requests failed: their errors travel in the
  // answers.
  return 0;
}

// The limits and the example session are plain text and must be updated by hand when the protocol
// changes. In the examples "err" comes before "id" but "id" before "ok", so clients should find
// members by name, not by position.
const mc14::Verb rpc({"rpc", "rpc", "serve the JSON-lines automation protocol on standard input and output",
                      "Reads one JSON request a line and answers one JSON object a line, in order, flushing after each;\n"
                      "a blank line is skipped. A request's \"id\" (any JSON value) comes back in its answer; the answer\n"
                      "to a line that is not a JSON object carries \"id\": null.\n"
                      "Requests:\n"
                      "  {\"op\":\"create\",\"progid\":\"MorielCommuns14.StructDoc\"}   or \"clsid\":\"{...}\"\n"
                      "  {\"op\":\"global\",\"class\":\"Preferences\"}              the client's predeclared instance\n"
                      "  {\"op\":\"get\",\"h\":1,\"name\":\"X\"[,\"args\":[...]]}       or \"dispid\" in place of \"name\"\n"
                      "  {\"op\":\"let\",\"h\":1,\"name\":\"X\",\"value\":v[,\"args\":[...]]}\n"
                      "  {\"op\":\"call\",\"h\":1,\"name\":\"M\"[,\"args\":[...]]}     the answer's \"byref\" holds the values\n"
                      "                                                   of the by-reference arguments after the call\n"
                      "  {\"op\":\"ids\",\"h\":1 or \"class\":\"X\",\"names\":[...]}\n"
                      "  {\"op\":\"release\",\"h\":1}  {\"op\":\"convert\",\"value\":v,\"vt\":\"Integer\"}\n"
                      "  {\"op\":\"locale\"[,\"name\":\"fr-FR\"|\"en-US\"][,\"decimal\":\",\",\"group\":\" \"]}  {\"op\":\"typelib\"}  {\"op\":\"canUnload\"}\n"
                      "Values: {\"vt\":\"Integer\",\"v\":-1}, {\"vt\":\"String\",\"v\":\"x\"}, {\"vt\":\"Currency\",\"v\":\"12.3400\"},\n"
                      "{\"vt\":\"Date\",\"v\":45306.5} or {\"vt\":\"Date\",\"v\":\"2024-01-15T12:00:00\"} (answers carry both, as \"v\"\n"
                      "and \"iso\"), {\"vt\":\"Missing\"}, {\"vt\":\"Object\",\"h\":3}, ...; a bare string is a String, true/false\n"
                      "a Boolean, a whole number a Long, another number a Double, null a Null.\n"
                      "Answers: {\"id\":..,\"ok\":value} or {\"id\":..,\"err\":{\"number\":438,\"description\":\"...\"}}; the\n"
                      "description names the member, class or handle at fault (a released handle and one never given\n"
                      "are both error 91, told apart in the text).\n"
                      "Limits (error 5): a line of at most 16 MiB, JSON nested at most 100 levels, values nested at\n"
                      "most 32 levels; an array has at most 60 dimensions and exactly the elements its bounds describe (error 9).\n"
                      "\n"
                      "Example session (> request, < answer):\n"
                      "  > {\"id\":1,\"op\":\"global\",\"class\":\"MORIEL\"}\n"
                      "  < {\"id\":1,\"ok\":{\"class\":\"MORIEL\",\"h\":1,\"vt\":\"Object\"}}\n"
                      "  > {\"id\":2,\"op\":\"get\",\"h\":1,\"name\":\"PC_MargeBas\"}\n"
                      "  < {\"id\":2,\"ok\":{\"v\":10,\"vt\":\"Integer\"}}\n"
                      "  > {\"id\":3,\"op\":\"get\",\"h\":1,\"name\":\"Nope\"}\n"
                      "  < {\"err\":{\"description\":\"Object doesn't support this property or method: MORIEL has no member \\\"Nope\\\"\",\"number\":438},\"id\":3}\n"
                      "  > not json\n"
                      "  < {\"err\":{\"description\":\"Invalid procedure call or argument: the line is not valid JSON\",\"number\":5},\"id\":null}",
                      runRpc});

}  // namespace
