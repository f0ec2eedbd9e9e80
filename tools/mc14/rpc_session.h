// One peer's session of the JSON-lines automation protocol: the objects it created, their handles and
// its client context, kept from one request to the next.
#pragma once
#include <memory>
#include <string>

namespace mc14 {

class RpcSession {
 public:
  RpcSession();
  ~RpcSession();
  RpcSession(const RpcSession&) = delete;
  RpcSession& operator=(const RpcSession&) = delete;

  // Answers one request line (a JSON object) with one JSON text, without its line end. Never throws for
  // a bad request: the answer carries the error.
  std::string answer(const std::string& line);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace mc14
