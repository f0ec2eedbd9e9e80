// libFuzzer target for the JSON-lines automation host, in-process: each line of the input is one request
// to a fresh session. Beyond not crashing: every answer is one JSON object that carries either "ok" or
// "err" with a positive automation error number and a description, and the session goes on.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "rpc_session.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  mc14::RpcSession session;
  int lines = 0;
  while (!input.empty() && lines++ < 64) {
    const size_t end = input.find('\n');
    const std::string line(input.substr(0, end));
    input = end == std::string_view::npos ? std::string_view{} : input.substr(end + 1);
    const nlohmann::json answer = nlohmann::json::parse(session.answer(line), nullptr, false);
    check(answer.is_object());
    check(answer.contains("ok") != answer.contains("err"));
    if (answer.contains("err")) {
      const auto& e = answer["err"];
      check(e["number"].is_number_integer() && e["number"].get<int64_t>() > 0);
      check(e["description"].is_string() && !e["description"].get<std::string>().empty());
    }
  }
  return 0;
}
