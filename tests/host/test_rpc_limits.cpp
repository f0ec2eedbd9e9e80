// What a hostile or careless peer can send the JSON-lines host: deep nesting, endless lines, arrays
// declared far larger than given, amounts past Currency's range. Each gets a clear error, never a
// crash, a wrong value or a huge allocation. Driven in-process through the session the host uses.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "rpc_session.h"

using nlohmann::json;

namespace {

// The largest single allocation made while `watching` is set: a request must not reserve memory in
// proportion to what it declares rather than what it sends.
std::atomic<bool> watching{false};
std::atomic<size_t> largest{0};

}  // namespace

// GCC pairs the inlined malloc with the free below and reports a mismatch that is not one: both halves
// of the replacement are here.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
// Replaces the allocator of the whole test program, so allocations inside the session and the JSON
// library are seen as well. It calls malloc directly and so does not call itself. A request for 0
// bytes asks for 1, since malloc(0) may return null and operator new must not.
void* operator new(size_t n) {
  if (watching.load(std::memory_order_relaxed) && n > largest.load(std::memory_order_relaxed)) largest = n;
  if (void* p = std::malloc(n == 0 ? 1 : n)) return p;
  throw std::bad_alloc();
}
// Memory from the operator new above comes from malloc, so both forms of delete have to hand it to
// free.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }

namespace {

// The session is passed by reference, so a locale set by one request still holds for the next. An
// answer that is not valid JSON throws and fails the test.
json ask(mc14::RpcSession& s, const std::string& line) { return json::parse(s.answer(line)); }

// For example, nested(2, "[", "1", "]") gives "[[1]]".
std::string nested(int levels, const std::string& open, const std::string& inner, const std::string& close) {
  std::string out;
  for (int i = 0; i < levels; ++i) out += open;
  out += inner;
  for (int i = 0; i < levels; ++i) out += close;
  return out;
}

TEST(RpcLimits, DeepNestingIsRefusedNotRecursedInto) {
  mc14::RpcSession s;
  const std::string strings = nested(20000, R"({"vt":"String","v":)", R"("x")", "}");
  const std::string arrays = nested(20000, "[", "1", "]");
  // Values nested 30 deep are answered and 40 deep refused, so the limit may move between the two
  // without breaking this test. The 20000-level inputs are there to exhaust the stack if they were
  // recursed into, whether they stand in the value, in the id or as the whole line.
  const struct {
    std::string line;
    int number;  // 0: answered with a value
  } cases[] = {
      {R"({"op":"convert","vt":"String","value":)" + strings + "}", 5},
      {R"({"op":"convert","vt":"String","value":)" + nested(40, R"({"vt":"String","v":)", R"("x")", "}") + "}", 5},
      {R"({"op":"convert","vt":"String","value":)" + nested(30, R"({"vt":"String","v":)", R"("x")", "}") + "}", 0},
      {R"({"op":"canUnload","id":)" + arrays + "}", 5},
      {arrays, 5},
      {R"({"op":"convert","vt":"Variant","value":)" +
           nested(40, R"({"vt":"Array","v":[)", "1", "]}") + "}", 5},
  };
  for (const auto& c : cases) {
    // All cases share one session, so a refused line must leave it able to answer the next.
    const json a = ask(s, c.line);
    if (c.number == 0) {
      EXPECT_EQ("x", a["ok"]["v"]) << a.dump().substr(0, 200);
    } else {
      EXPECT_EQ(c.number, a["err"]["number"]) << a.dump().substr(0, 200);
    }
  }
  // The session goes on.
  EXPECT_EQ(true, ask(s, R"({"op":"canUnload"})")["ok"]["v"]);
}

TEST(RpcLimits, CurrencyOutsideItsRangeIsAnOverflow) {
  mc14::RpcSession s;
  // Currency is a 64-bit integer counting ten-thousandths, so it ends at 922337203685477.5807 and
  // reaches one step further below zero, to .5808. 18446744073709551615 fits an unsigned 64-bit
  // integer and must not wrap to -1. In "0.00009" the digits past the fourth decimal are cut;
  // rounding would give 0.0001.
  const struct {
    std::string value;
    std::string text;  // empty: error 6
  } cases[] = {
      {"922337203685477", "922337203685477.0000"},
      {"-922337203685477", "-922337203685477.0000"},
      {"922337203685478", ""},
      {"9223372036854775807", ""},
      {"-9223372036854775808", ""},
      {"18446744073709551615", ""},
      {R"("922337203685477.5807")", "922337203685477.5807"},
      {R"("922337203685477.5808")", ""},
      {R"("-922337203685477.5808")", "-922337203685477.5808"},
      {R"("-922337203685477.5809")", ""},
      {R"("99999999999999999999999")", ""},
      {R"("0.00009")", "0.0000"},
  };
  for (const auto& c : cases) {
    // The value is spliced in as raw JSON: cases written with inner quotes arrive as text, the
    // others as numbers.
    const json a = ask(s, R"({"op":"convert","vt":"Currency","value":{"vt":"Currency","v":)" + c.value + "}}");
    if (c.text.empty()) {
      EXPECT_EQ(6, a["err"]["number"]) << c.value << " " << a.dump();
    } else {
      EXPECT_EQ(c.text, a["ok"]["v"]) << c.value << " " << a.dump();
    }
  }
}

TEST(RpcLimits, ArrayBoundsMustDescribeTheElementsGivenBeforeAnythingIsAllocated) {
  mc14::RpcSession s;
  // 61 dimensions of one element multiply to 1, which agrees with the single value given, so the
  // refusal can rest on nothing but the number of dimensions.
  std::string dims61 = R"({"vt":"Array","of":"Byte","v":[1],"bounds":[)";
  for (int i = 0; i < 61; ++i) dims61 += std::string(i ? "," : "") + R"({"lbound":0,"count":1})";
  dims61 += "]}";
  // Number 0 marks the accepted case, 2 by 3 for six elements. Four counts of 65536 multiply to
  // 2^64, which wraps to 0 in 64 bits and would then agree with the empty "v". A lower bound of
  // 2147483647 with two elements puts the upper bound past the range of Long.
  const struct {
    std::string value;
    int number;
  } cases[] = {
      {R"({"vt":"Array","of":"Variant","v":[],"bounds":[{"lbound":0,"count":50000000}]})", 9},
      {R"({"vt":"Array","of":"Byte","v":[],"bounds":[{"lbound":0,"count":65536},{"lbound":0,"count":65536},)"
       R"({"lbound":0,"count":65536},{"lbound":0,"count":65536}]})", 9},
      {R"({"vt":"Array","of":"Byte","v":[1],"bounds":[{"lbound":0,"count":-1}]})", 6},
      {R"({"vt":"Array","of":"Byte","v":[1],"bounds":[{"lbound":0,"count":3000000000}]})", 6},
      {R"({"vt":"Array","of":"Byte","v":[1],"bounds":[{"lbound":1e300,"count":1}]})", 13},
      {R"({"vt":"Array","of":"Byte","v":[1,2],"bounds":[{"lbound":2147483647,"count":2}]})", 6},
      {R"({"vt":"Array","of":"Byte","v":[1],"lbound":"a"})", 13},
      {R"({"vt":"Array","of":7,"v":[1]})", 13},
      {R"({"vt":"Array","of":"Byte","v":[1],"bounds":7})", 9},
      {dims61, 9},
      {R"({"vt":"Array","of":"Byte","v":[1,2,3,4,5,6],"bounds":[{"lbound":0,"count":2},{"lbound":1,"count":3}]})", 0},
  };
  for (const auto& c : cases) {
    // The peak is reset for each case and watched during the request alone, so building the inputs
    // does not count.
    largest = 0;
    watching = true;
    const json a = ask(s, R"({"op":"convert","vt":"Variant","value":)" + c.value + "}");
    watching = false;
    // The ceiling is 1 MiB for a single allocation; 50000000 elements would exceed it even at one
    // byte each.
    EXPECT_LT(largest.load(), size_t{1} << 20) << c.value;
    if (c.number == 0) {
      EXPECT_EQ(6u, a["ok"]["v"].size()) << a.dump();
    } else {
      EXPECT_EQ(c.number, a["err"]["number"]) << c.value << " " << a.dump();
    }
  }
}

TEST(RpcLimits, DatesWithoutACalendarDayHaveNoText) {
  mc14::RpcSession s;
  // 2958466 is the day after 31 December 9999, the last day with a text, as the final check of
  // this test shows.
  for (const char* v : {"1e308", "-1e300", "2958466"}) {
    const json a = ask(s, std::string(R"({"op":"convert","vt":"String","value":{"vt":"Date","v":)") + v + "}}");
    EXPECT_EQ(5, a["err"]["number"]) << v << " " << a.dump();
    EXPECT_EQ("Invalid procedure call or argument", a["err"]["description"]) << v;
  }
  ask(s, R"({"op":"locale","name":"fr-FR"})");
  EXPECT_EQ("31/12/9999", ask(s, R"({"op":"convert","vt":"String","value":{"vt":"Date","v":2958465}})")["ok"]["v"]);
}

TEST(RpcLimits, AnOverlongLineIsSkippedWithoutBeingKept) {
  std::istringstream in("short\n" + std::string(1000, 'x') + "\n{\"op\":1}\nlast");
  std::string line;
  EXPECT_EQ(mc14::LineRead::Line, mc14::readRequestLine(in, line, 16));
  EXPECT_EQ("short", line);
  // The long line is consumed up to its newline, so the next read starts at the request after it.
  // The small capacity checked below shows that its 1000 characters were not gathered first.
  EXPECT_EQ(mc14::LineRead::TooLong, mc14::readRequestLine(in, line, 16));
  EXPECT_LT(line.capacity(), 100u);
  EXPECT_EQ(mc14::LineRead::Line, mc14::readRequestLine(in, line, 16));
  EXPECT_EQ("{\"op\":1}", line);
  // The last line has no newline and still counts as a line; End comes with the read after it.
  EXPECT_EQ(mc14::LineRead::Line, mc14::readRequestLine(in, line, 16));
  EXPECT_EQ("last", line);
  EXPECT_EQ(mc14::LineRead::End, mc14::readRequestLine(in, line, 16));

  const json a = json::parse(mc14::RpcSession::tooLongAnswer());
  EXPECT_EQ(5, a["err"]["number"]);
  EXPECT_NE(std::string::npos, a["err"]["description"].get<std::string>().find("16777216"));
}

}  // namespace
