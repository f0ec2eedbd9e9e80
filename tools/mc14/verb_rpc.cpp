// `mc14 rpc`: the JSON-lines automation host. One request a line in, one answer a line out, in order.
#include <iostream>
#include <string>
#include <vector>

#include "rpc_session.h"
#include "verbs.h"

namespace {

int runRpc(const std::vector<std::string>&) {
  mc14::RpcSession session;
  std::string line;
  for (mc14::LineRead r; (r = mc14::readRequestLine(std::cin, line)) != mc14::LineRead::End;) {
    if (r == mc14::LineRead::TooLong) {
      std::cout << mc14::RpcSession::tooLongAnswer() << "\n" << std::flush;
      continue;
    }
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    std::cout << session.answer(line) << "\n" << std::flush;
  }
  return 0;
}

const mc14::Verb rpc({"rpc", "rpc", "serve the JSON-lines automation protocol on standard input and output",
                      "Reads one JSON request a line and answers one JSON object a line, in order, flushing after each.\n"
                      "Requests (\"id\" is repeated in the answer):\n"
                      "  {\"op\":\"create\",\"progid\":\"MorielCommuns14.StructDoc\"}   or \"clsid\":\"{...}\"\n"
                      "  {\"op\":\"global\",\"class\":\"Preferences\"}              the client's predeclared instance\n"
                      "  {\"op\":\"get\",\"h\":1,\"name\":\"X\"[,\"args\":[...]]}       or \"dispid\" in place of \"name\"\n"
                      "  {\"op\":\"let\",\"h\":1,\"name\":\"X\",\"value\":v[,\"args\":[...]]}\n"
                      "  {\"op\":\"call\",\"h\":1,\"name\":\"M\",\"args\":[...]}       the answer carries \"byref\"\n"
                      "  {\"op\":\"ids\",\"h\":1 or \"class\":\"X\",\"names\":[...]}\n"
                      "  {\"op\":\"release\",\"h\":1}  {\"op\":\"convert\",\"value\":v,\"vt\":\"Integer\"}\n"
                      "  {\"op\":\"locale\"[,\"decimal\":\",\",\"group\":\" \"]}  {\"op\":\"typelib\"}  {\"op\":\"canUnload\"}\n"
                      "Values: {\"vt\":\"Integer\",\"v\":-1}, {\"vt\":\"String\",\"v\":\"x\"}, {\"vt\":\"Missing\"}, ...;\n"
                      "a bare string is a String, true/false a Boolean, a whole number a Long, another number a Double.\n"
                      "Answers: {\"id\":..,\"ok\":value} or {\"id\":..,\"err\":{\"number\":9,\"description\":\"...\"}}.\n"
                      "Limits (error 5): a line of at most 16 MiB, JSON nested at most 100 levels, values nested at\n"
                      "most 32 levels; an array has at most 60 dimensions and exactly the elements its bounds describe (error 9).",
                      runRpc});

}  // namespace
