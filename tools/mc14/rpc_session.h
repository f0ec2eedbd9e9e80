// One peer's session of the JSON-lines automation protocol: the objects it created, their handles and
// its client context, kept from one request to the next.
#pragma once
#include <cstddef>
#include <istream>
#include <memory>
#include <string>

namespace mc14 {

// Limits of one request: its line (bytes, line end excluded) and the nesting of its JSON arrays and
// objects. Both are answered with error 5; the session goes on with the next line.
inline constexpr size_t kMaxRequestBytes = size_t{16} << 20;
inline constexpr int kMaxRequestDepth = 100;

enum class LineRead { Line, TooLong, End };

// Reads the next line of `in` into `line` without its line end. A line longer than `limit` is read to
// its end without being kept (TooLong), so a peer cannot make the host buffer it whole.
LineRead readRequestLine(std::istream& in, std::string& line, size_t limit = kMaxRequestBytes);

class RpcSession {
 public:
  RpcSession();
  ~RpcSession();
  RpcSession(const RpcSession&) = delete;
  RpcSession& operator=(const RpcSession&) = delete;

  // Answers one request line (a JSON object) with one JSON text, without its line end. Never throws for
  // a bad request: the answer carries the error.
  std::string answer(const std::string& line);
  // The answer to a line that readRequestLine found too long.
  static std::string tooLongAnswer();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace mc14
