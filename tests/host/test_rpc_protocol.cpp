// The rpc protocol's answers for a peer that gets things wrong or wants them easy: ids it can match, errors
// that name what is at fault, optional arguments, ISO dates, by-reference values only.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/shell.h"

using nlohmann::json;

namespace {

// Each call runs a host of its own, so the handles in a test count from 1. The answers come back
// in request order, and the host has to exit with 0.
std::vector<json> rpc(const std::vector<std::string>& lines) {
  static int calls = 0;
  const std::string in = ::testing::TempDir() + "mc14_rpc_protocol_" + std::to_string(::getpid()) + "_" +
                         std::to_string(++calls) + ".txt";
  {
    std::ofstream f(in);
    for (const auto& l : lines) f << l << "\n";
  }
  const std::string cmd = mc14test::hostCommand() + " rpc < " + mc14test::shellQuote(in);
  FILE* p = popen(cmd.c_str(), "r");
  EXPECT_NE(nullptr, p);
  std::vector<json> out;
  std::string line;
  for (int c; (c = fgetc(p)) != EOF;) {
    if (c != '\n') {
      line += static_cast<char>(c);
      continue;
    }
    out.push_back(json::parse(line));
    line.clear();
  }
  EXPECT_EQ(0, pclose(p));
  std::remove(in.c_str());
  return out;
}

TEST(RpcProtocol, AnswersToUnreadableLinesCarryANullId) {
  const auto a = rpc({"not json", "[1,2]", "\"text\"", R"({"id":7,"op":"nope"})", R"({"op":"canUnload"})",
                      std::string(200, '[')});
  ASSERT_EQ(6u, a.size());
  // These are text that is not JSON, an array, a bare string and 200 unclosed brackets: no request
  // object, hence no id to send back.
  for (size_t i : {0u, 1u, 2u, 5u}) {
    SCOPED_TRACE(i);
    // The vector is const, and reading a missing key of a const json object is undefined, so the
    // key has to be asserted first.
    ASSERT_TRUE(a[i].contains("id"));
    EXPECT_TRUE(a[i]["id"].is_null());
    EXPECT_EQ(5, a[i]["err"]["number"]);
  }
  EXPECT_EQ(7, a[3]["id"]);            // a readable id comes back even when the request fails
  EXPECT_FALSE(a[4].contains("id"));   // a request without id gets an answer without one, as before
}

TEST(RpcProtocol, ErrorsNameTheMemberClassOrHandleAtFault) {
  const auto a = rpc({
      R"({"op":"global","class":"MORIEL"})",
      R"({"op":"get","h":1,"name":"Nope"})",
      R"({"op":"let","h":1,"name":"Nada","value":1})",
      R"({"op":"call","h":1,"name":"Rien"})",
      R"({"op":"ids","h":1,"names":["PC_MargeBas","Zut"]})",
      R"({"op":"ids","class":"Absent","names":["X"]})",
      R"({"op":"create","progid":"MorielCommuns14.Absent"})",
      R"({"op":"global","class":"Absent"})",
      R"({"op":"release","h":1})",
      R"({"op":"get","h":1,"name":"PC_MargeBas"})",
      R"({"op":"release","h":1})",
      R"({"op":"get","h":42,"name":"PC_MargeBas"})",
  });
  ASSERT_EQ(12u, a.size());
  // Entry i belongs to answer i + 1, since answer 0 is the global that provides handle 1. The pair
  // with 0 is the release that succeeds; after it the same handle is reported as released, while
  // 42, which was not given out, has no object at all.
  const std::pair<int, std::string> expected[] = {
      {438, "MORIEL has no member \"Nope\""},       {438, "MORIEL has no member \"Nada\""},
      {438, "MORIEL has no member \"Rien\""},       {438, "MORIEL has no member \"Zut\""},
      {429, "no class \"Absent\""},                 {429, "no class \"MorielCommuns14.Absent\""},
      {429, "no global class \"Absent\""},          {0, ""},
      {91, "handle 1 was released"},                {91, "handle 1 was released"},
      {91, "no object has handle 42"},
  };
  for (size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(a[i + 1].dump());
    const auto& [number, part] = expected[i];
    if (number == 0) {
      EXPECT_TRUE(a[i + 1].contains("ok"));
      continue;
    }
    EXPECT_EQ(number, a[i + 1]["err"]["number"]);
    // The description opens with the general text of the error, so the part that names the culprit
    // is searched for, not compared whole.
    EXPECT_NE(std::string::npos, a[i + 1]["err"]["description"].get<std::string>().find(part));
  }
}

TEST(RpcProtocol, ArgumentsOptionalDatesAsIsoTextByrefOnlyForByReferenceParameters) {
  // Handles follow the order of the global requests: TimeTools has 1, MORIEL 2 and eTarifTools 3.
  // The convert requests between them take none.
  const auto a = rpc({
      R"({"op":"global","class":"TimeTools"})",
      R"({"op":"call","h":1,"name":"GetTimeStampUnix","args":[{"vt":"Date","v":"2020-01-01T12:00:00"}]})",
      R"({"op":"call","h":1,"name":"GetTimeStampUnix","args":[{"vt":"Date","v":43831.5}]})",
      R"({"op":"convert","value":{"vt":"Date","v":"1899-12-29 06:00"},"vt":"Date"})",
      R"({"op":"convert","value":{"vt":"Date","v":"2024-02-29T23:59:59.5"},"vt":"Date"})",
      R"({"op":"convert","value":{"vt":"Date","v":"2023-02-29"},"vt":"Date"})",
      R"({"op":"global","class":"MORIEL"})",
      R"({"op":"call","h":2,"name":"PC_MargeBas"})",
      R"({"op":"global","class":"eTarifTools"})",
      R"({"op":"call","h":3,"name":"Token","args":["a;b",";"]})",
      R"({"op":"call","h":3,"name":"GetDataArray","args":["a;b",";"]})",
  });
  ASSERT_EQ(11u, a.size());
  // 1 January 2020 starts at 1577836800 in Unix time, and noon adds 43200. The ISO text and the
  // serial 43831.5 name the same moment, so their answers must agree.
  EXPECT_EQ(1577880000, a[1]["ok"]["v"]);
  EXPECT_EQ(a[1]["ok"], a[2]["ok"]);
  // Day 0 is 30 December 1899. Before it the whole part counts days backwards while the fraction
  // still adds time of day, so 06:00 on the 29th is -1 and a quarter, written -1.25 and not -0.75.
  EXPECT_EQ((json{{"vt", "Date"}, {"v", -1.25}, {"iso", "1899-12-29T06:00:00"}}), a[3]["ok"]);
  EXPECT_EQ("2024-03-01T00:00:00", a[4]["ok"]["iso"]);  // half a second rounds up, across the day
  EXPECT_EQ(13, a[5]["err"]["number"]);                 // not a calendar day, and not a number either
  EXPECT_EQ(10, a[7]["ok"]["v"]);                       // a call without "args"
  // A call without arguments still carries "byref", as an empty array.
  EXPECT_EQ(json::array(), a[7]["byref"]);
  EXPECT_EQ((json{{{"vt", "String"}, {"v", "b"}}, {{"vt", "String"}, {"v", ";"}}}), a[9]["byref"]);
  EXPECT_EQ(json::array(), a[10]["byref"]);  // GetDataArray takes its arguments by value
}

}  // namespace
