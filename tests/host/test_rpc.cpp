// The host's JSON-lines protocol, driven through a pipe as a peer drives it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/member_names.h"
#include "support/shell.h"

using nlohmann::json;

namespace {

// Runs `mc14 rpc` on the given lines and returns its answers, one per line.
std::vector<json> rpc(const std::vector<std::string>& lines) {
  // ctest runs each test in its own process, side by side: one input file per process and call.
  static int calls = 0;
  const std::string in =
      ::testing::TempDir() + "mc14_rpc_in_" + std::to_string(::getpid()) + "_" + std::to_string(++calls) + ".txt";
  {
    // The inner block closes the file, and so flushes it, before the shell opens it for reading.
    std::ofstream f(in);
    for (const auto& l : lines) f << l << "\n";
  }
  // With its input redirected from a file, the host meets end of input after the last request,
  // which lets the read loop below end. Each call starts a fresh host, so handles and the locale
  // start over.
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
  // pclose waits for the host and returns its wait status: 0 demands a normal exit with code 0,
  // even when requests were answered with errors.
  EXPECT_EQ(0, pclose(p));
  std::remove(in.c_str());
  return out;
}

// One host lists the type library, and the requests for a second host are built from that list, so
// a class added to the library is tried here without a change. Answers are matched to requests by
// position.
TEST(Rpc, CreatesEveryClassAndRefusesUnknownOnes) {
  auto lib = rpc({R"({"op":"typelib"})"})[0]["ok"];
  std::vector<std::string> lines;
  // Each class by its identifier and by the versioned one that registration writes beside it.
  for (const auto& c : lib["classes"]) {
    // Pushing the two forms together puts class i at answers 2*i and 2*i+1, which the checks below
    // rely on.
    lines.push_back(json{{"op", "create"}, {"progid", c["progid"]}}.dump());
    lines.push_back(json{{"op", "create"}, {"progid", c["progid"].get<std::string>() + ".1"}}.dump());
  }
  lines.push_back(R"({"id":"x","op":"create","progid":"MorielCommuns14.Nope"})");
  // Index 2 is tied to the last check of this test: the third class listed has to be MORIEL.
  lines.push_back(R"({"op":"create","clsid":")" + lib["classes"][2]["clsid"].get<std::string>() + R"("})");
  auto answers = rpc(lines);
  const size_t n = lib["classes"].size();
  // The n pairs are followed by the refused create and the one by clsid: 43 classes would give 88
  // answers, the refusal at 86 and the last at 87.
  ASSERT_EQ(2 * n + 2, answers.size());
  for (size_t i = 0; i < n; ++i) {
    EXPECT_EQ(lib["classes"][i]["name"], answers[2 * i]["ok"]["class"]);
    EXPECT_EQ(lib["classes"][i]["name"], answers[2 * i + 1]["ok"]["class"]);
  }
  EXPECT_EQ("x", answers[2 * n]["id"]);
  EXPECT_EQ(429, answers[2 * n]["err"]["number"]);
  EXPECT_EQ("ActiveX component can't create object: no class \"MorielCommuns14.Nope\"", answers[2 * n]["err"]["description"]);
  EXPECT_EQ("MORIEL", answers.back()["ok"]["class"]);
}

// The release requests name handles by number: the global has 1 and the created object 2. One
// release of handle 1 is enough, although it was asked for twice.
TEST(Rpc, GlobalGivesOneHandleAndUnloadWaitsForEveryRelease) {
  auto a = rpc({R"({"op":"global","class":"Preferences"})", R"({"op":"global","class":"Preferences"})",
                R"({"op":"create","progid":"MorielCommuns14.StructDoc"})", R"({"op":"canUnload"})",
                R"({"op":"release","h":1})", R"({"op":"canUnload"})", R"({"op":"release","h":2})",
                R"({"op":"canUnload"})", R"({"op":"release","h":2})"});
  EXPECT_EQ(a[0]["ok"]["h"], a[1]["ok"]["h"]);
  EXPECT_NE(a[0]["ok"]["h"], a[2]["ok"]["h"]);
  EXPECT_EQ(false, a[3]["ok"]["v"]);
  EXPECT_EQ(false, a[5]["ok"]["v"]);
  EXPECT_EQ(true, a[7]["ok"]["v"]);
  EXPECT_EQ(91, a[8]["err"]["number"]);  // a handle already let go
}

TEST(Rpc, AnswersBadLinesWithErrorsAndGoesOn) {
  auto a = rpc({"not json", R"([1,2])", R"({"id":7})", R"({"id":8,"op":"frob"})", R"({"op":"get","h":99,"name":"x"})",
                R"({"op":"global","class":"MORIEL"})", R"({"op":"get","h":1,"name":"NoSuchMember"})",
                R"({"op":"get","h":1,"name":"PC_MargeBas","args":[1]})", R"({"op":"get","h":1})",
                R"({"id":9,"op":"convert","value":"12","vt":"Integer"})"});
  ASSERT_EQ(10u, a.size());
  for (int i : {0, 1, 2, 3, 8}) EXPECT_EQ(5, a[i]["err"]["number"]) << i;
  EXPECT_EQ(7, a[2]["id"]);
  EXPECT_EQ(91, a[4]["err"]["number"]);
  // The global at index 5 was given handle 1, so these two errors concern the member: 438 for a
  // name that does not exist, 450 for an argument handed to a property that takes none.
  EXPECT_EQ(438, a[6]["err"]["number"]);
  EXPECT_EQ(450, a[7]["err"]["number"]);
  // The outer parentheses keep the macro from splitting its arguments at the commas inside the
  // braces. Comparing the whole object also fails on an extra key.
  EXPECT_EQ((json{{"id", 9}, {"ok", {{"vt", "Integer"}, {"v", 12}}}}), a[9]);
}

// The locale belongs to the running host: the one set by the first request governs those after it
// until the request at index 6 changes the decimal separator.
TEST(Rpc, ConvertsUnderTheLocaleItIsGiven) {
  auto a = rpc({R"({"op":"locale","decimal":",","group":" "})", R"({"op":"convert","value":"1 234,5","vt":"Double"})",
                R"({"op":"convert","value":{"vt":"Double","v":0.5},"vt":"String"})",
                R"({"op":"convert","value":"x","vt":"Long"})", R"({"op":"convert","value":70000,"vt":"Integer"})",
                R"({"op":"convert","value":{"vt":"Currency","v":"12.3400"},"vt":"Currency"})",
                R"({"op":"locale","decimal":"."})", R"({"op":"convert","value":true,"vt":"Integer"})"});
  EXPECT_EQ((json{{"decimal", ","}, {"group", " "}}), a[0]["ok"]);
  EXPECT_EQ(1234.5, a[1]["ok"]["v"]);
  EXPECT_EQ("0,5", a[2]["ok"]["v"]);
  EXPECT_EQ(13, a[3]["err"]["number"]);
  // 70000 is past 32767, the top of Integer, so this is an overflow (6), while the text above that
  // holds no number is a type mismatch (13).
  EXPECT_EQ(6, a[4]["err"]["number"]);
  // Currency travels as text with a point and four decimals, even though the decimal separator in
  // force here is a comma.
  EXPECT_EQ("12.3400", a[5]["ok"]["v"]);
  EXPECT_EQ(-1, a[7]["ok"]["v"]);
}

// A built-in locale by name: its dates and amounts, then a separator changed on top of it.
TEST(Rpc, NamedLocalesReadAndWriteTheirDates) {
  // The same text "1/2/2024" is read under both locales, so the two serials, 30 days apart, show
  // which part was taken for the month.
  auto a = rpc({R"({"op":"locale","name":"en-US"})", R"({"op":"convert","value":"1/2/2024","vt":"Date"})",
                R"({"op":"convert","value":{"vt":"Date","v":45293.5},"vt":"String"})",
                R"({"op":"locale","name":"fr-FR"})", R"({"op":"convert","value":"1/2/2024","vt":"Date"})",
                R"({"op":"convert","value":"12,34 €","vt":"Double"})", R"({"op":"locale","name":"de-DE"})",
                R"({"op":"locale","name":"en-US","decimal":","})", R"({"op":"convert","value":"1,5","vt":"Double"})"});
  EXPECT_EQ((json{{"decimal", "."}, {"group", ","}}), a[0]["ok"]);
  EXPECT_EQ(45293, a[1]["ok"]["v"]);  // 2 January
  EXPECT_EQ("1/2/2024 12:00:00 PM", a[2]["ok"]["v"]);
  EXPECT_EQ(45323, a[4]["ok"]["v"]);  // 1 February
  EXPECT_EQ(12.34, a[5]["ok"]["v"]);
  EXPECT_EQ(5, a[6]["err"]["number"]);
  // In en-US the comma separates groups, and here it is made the decimal separator too. The
  // decimal reading has to win: as a group separator it would give 15.
  EXPECT_EQ(1.5, a[8]["ok"]["v"]);
}

// The client's integer and decimal subtypes go through unchanged, 64-bit values and decimals as text
// with every digit.
TEST(Rpc, KeepsTheClientsIntegerAndDecimalSubtypes) {
  // Mostly the ends of each subtype's range. The 64-bit and Decimal values are text because a
  // reader that holds JSON numbers as doubles loses digits past 2^53.
  const json same[] = {
      {{"vt", "I8"}, {"v", "9223372036854775807"}},  {{"vt", "I8"}, {"v", "-9223372036854775808"}},
      {{"vt", "UI8"}, {"v", "18446744073709551615"}}, {{"vt", "Decimal"}, {"v", "-12.345"}},
      {{"vt", "Decimal"}, {"v", "79228162514264337593543950335"}},
      {{"vt", "I1"}, {"v", -128}},  {{"vt", "UI2"}, {"v", 65535}}, {{"vt", "UI4"}, {"v", 4294967295u}},
      {{"vt", "INT"}, {"v", -7}},   {{"vt", "UINT"}, {"v", 7}},
  };
  std::vector<std::string> lines;
  for (const json& v : same) lines.push_back(json{{"op", "convert"}, {"value", v}, {"vt", "Variant"}}.dump());
  // Each request is paired with the "ok" part it must produce. A Decimal may also come in as a
  // number, and 2.5 becomes 2 because a half rounds to the even neighbour; a UI2 sent as the text
  // "12" comes back as a number.
  const std::pair<std::string, json> converted[] = {
      {R"({"op":"convert","value":"9223372036854775807","vt":"I8"})", {{"vt", "I8"}, {"v", "9223372036854775807"}}},
      {R"({"op":"convert","value":{"vt":"I8","v":"9223372036854775807"},"vt":"String"})",
       {{"vt", "String"}, {"v", "9223372036854775807"}}},
      {R"({"op":"convert","value":{"vt":"Decimal","v":2.5},"vt":"Integer"})", {{"vt", "Integer"}, {"v", 2}}},
      {R"({"op":"convert","value":{"vt":"UI2","v":"12"},"vt":"Variant"})", {{"vt", "UI2"}, {"v", 12}}},
  };
  for (const auto& [line, answer] : converted) lines.push_back(line);
  lines.push_back(R"({"op":"convert","value":{"vt":"I8","v":"12x"},"vt":"Variant"})");
  lines.push_back(R"({"op":"convert","value":{"vt":"UI2","v":70000},"vt":"Variant"})");
  const auto a = rpc(lines);
  ASSERT_EQ(lines.size(), a.size());
  // One index runs through all the groups, so the checks have to keep the order in which the lines
  // were pushed.
  size_t i = 0;
  for (const json& v : same) EXPECT_EQ(v, a[i++]["ok"]) << v;
  for (const auto& [line, answer] : converted) EXPECT_EQ(answer, a[i++]["ok"]) << line;
  EXPECT_EQ(13, a[i++]["err"]["number"]);
  EXPECT_EQ(6, a[i++]["err"]["number"]);
}

// An array put into a Variant member comes back with its element type and lower bound, as it was given.
TEST(Rpc, AVariantMemberKeepsAnArraysElementType) {
  // The lower bounds 1, 0 and -2 would expose a bound reset to a default. All three arrays go into
  // the same member, so each has to replace the type and bound left by the one before.
  const json arrays[] = {
      {{"vt", "Array"}, {"of", "String"}, {"lbound", 1}, {"v", {{{"vt", "String"}, {"v", "a"}}, {{"vt", "String"}, {"v", ""}}}}},
      {{"vt", "Array"}, {"of", "Long"}, {"lbound", 0}, {"v", {{{"vt", "Long"}, {"v", -7}}}}},
      {{"vt", "Array"}, {"of", "Double"}, {"lbound", -2}, {"v", {{{"vt", "Double"}, {"v", 2.5}}}}},
  };
  std::vector<std::string> lines{R"({"op":"create","progid":"MorielCommuns14.StructVariable"})"};
  for (const json& a : arrays) {
    lines.push_back(json{{"op", "let"}, {"h", 1}, {"name", "Valeur"}, {"value", a}}.dump());
    lines.push_back(R"({"op":"get","h":1,"name":"Valeur"})");
  }
  const auto answers = rpc(lines);
  ASSERT_EQ(lines.size(), answers.size());
  // Answer 0 belongs to the create; array i has its let at 1 + 2*i and its get at 2 + 2*i. A
  // failure prints the let's answer, where a refusal would show.
  for (size_t i = 0; i < std::size(arrays); ++i) EXPECT_EQ(arrays[i], answers[2 + 2 * i]["ok"]) << answers[1 + 2 * i];
}

TEST(Rpc, TypeLibraryListsEveryClassRecordAndByReferenceParameter) {
  auto a = rpc({R"({"op":"typelib"})"});
  const auto& classes = a[0]["ok"]["classes"];
  ASSERT_EQ(43u, classes.size());
  EXPECT_EQ(31u, a[0]["ok"]["records"].size());
  bool sawByref = false;
  for (const auto& c : classes)
    for (const auto& f : c["interface"]["functions"])
      for (const auto& p : f["params"]) sawByref |= p["byref"].get<bool>();
  EXPECT_TRUE(sawByref);
}

TEST(Rpc, CallsWriteByReferenceArgumentsBack) {
  // Token takes the text before the separator off the front of its first argument.
  auto a = rpc({R"({"op":"global","class":"eTarifTools"})",
                R"({"op":"call","h":1,"name":"Token","args":["A;B;C",";"]})",
                R"({"op":"call","h":1,"name":"token","args":["A;B;C",""]})"});
  ASSERT_EQ(3u, a.size());
  EXPECT_EQ("A", a[1]["ok"]["v"]);
  const auto text = [](const char* v) { return json{{"vt", "String"}, {"v", v}}; };
  // "byref" lists both arguments in call order, including the separator that Token left unchanged.
  EXPECT_EQ((json{text("B;C"), text(";")}), a[1]["byref"]);
  // The lower-case name reaches the same method, and an empty separator takes nothing off the
  // text.
  EXPECT_EQ("", a[2]["ok"]["v"]);
  EXPECT_EQ((json{text("A;B;C"), text("")}), a[2]["byref"]);
}

// The table of names every face answers alike, through the protocol: "ids" by class, then a Get and a Let
// by name on an object of that class (handles are given out from 1 in order, one create a case).
TEST(Rpc, FindsMembersByNameAsEveryFaceDoes) {
  const auto cases = mc14test::readNameCases(MC14_TEST_DATA "/frame/member_names.tsv");
  // An empty table would let the loops below pass without checking anything.
  ASSERT_FALSE(cases.empty());
  std::vector<std::string> lines;
  for (size_t i = 0; i < cases.size(); ++i) {
    const auto& c = cases[i];
    const int h = static_cast<int>(i) + 1;
    lines.push_back(json{{"op", "create"}, {"progid", "MorielCommuns14." + c.className}}.dump());
    lines.push_back(json{{"op", "ids"}, {"class", c.className}, {"names", json::array({c.name})}}.dump());
    lines.push_back(json{{"op", "get"}, {"h", h}, {"name", c.name}}.dump());
    lines.push_back(json{{"op", "let"}, {"h", h}, {"name", c.name}, {"value", "7"}}.dump());
    lines.push_back(json{{"op", "get"}, {"h", h}, {"name", c.name}}.dump());
  }
  const auto a = rpc(lines);
  ASSERT_EQ(lines.size(), a.size());
  const std::string noMember = "Object doesn't support this property or method";
  for (size_t i = 0; i < cases.size(); ++i) {
    const auto& c = cases[i];
    SCOPED_TRACE(c.className + "." + c.name);
    // Five answers a case: create, ids, get, let, get again. The third case, i = 2, starts at
    // answer 10 and owns handle 3. The check on the handle confirms the number that was written
    // into the requests beforehand.
    const json* r = &a[5 * i];
    ASSERT_EQ(static_cast<int>(i) + 1, r[0]["ok"]["h"]);
    if (!c.found) {
      const std::string why = noMember + ": " + c.className + " has no member \"" + c.name + "\"";
      EXPECT_EQ(why, r[1]["err"]["description"]);
      for (int k = 1; k <= 4; ++k) EXPECT_EQ(438, r[k]["err"]["number"]) << k;
      EXPECT_EQ(why, r[2]["err"]["description"]);
      continue;
    }
    EXPECT_EQ(json::array({c.dispid}), r[1]["ok"]);
    if (c.use == "m") continue;  // a method is found, not called here
    EXPECT_TRUE(r[2].contains("ok")) << r[2];
    if (c.use == "rw") {
      EXPECT_TRUE(r[3].contains("ok")) << r[3];
      // The let sent the text "7", but the member may hold a string or a number, so both forms are
      // brought to text before comparing.
      EXPECT_EQ("7", r[4]["ok"]["v"].is_string() ? r[4]["ok"]["v"].get<std::string>() : r[4]["ok"]["v"].dump());
    } else {
      // The member exists but cannot be written: the number is the same 438 as for an unknown
      // name, yet the description stops short of naming class and member.
      EXPECT_EQ(438, r[3]["err"]["number"]);
      EXPECT_EQ(noMember, r[3]["err"]["description"]);
    }
  }
}

}  // namespace
