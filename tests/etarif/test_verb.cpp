// `mc14 etarif request` and `mc14 etarif answer`, run as a person runs them.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/shell.h"

using nlohmann::json;

namespace {

// Outcome of one run of the command. A status of -1 means that the shell did not exit normally, so
// it cannot be mistaken for a real exit code, 0 to 255.
struct VerbRun {
  int status;
  std::string out;
};

// Runs `mc14 etarif <args>` on a file holding `input` and returns its exit status and standard output.
VerbRun etarif(const std::string& verbArgs, const std::string& input) {
  static int calls = 0;
  // The process id keeps test processes running side by side apart, and the counter does the same
  // for calls within one process.
  const std::string file = ::testing::TempDir() + "mc14_etarif_" + std::to_string(::getpid()) + "_" +
                           std::to_string(++calls) + ".txt";
  // The unnamed stream closes at the end of this statement, so the text is on disk before the
  // command starts. Binary mode keeps each "\r\n" as given.
  std::ofstream(file, std::ios::binary) << input;
  const std::string cmd = mc14test::hostCommand() + " etarif " + verbArgs + " " + mc14test::shellQuote(file) + " 2>/dev/null";
  FILE* p = popen(cmd.c_str(), "r");
  EXPECT_NE(nullptr, p);
  VerbRun r{0, {}};
  // An int holds EOF apart from the byte 0xFF. Reading to the end before pclose keeps the command
  // from blocking on a full pipe.
  for (int c; (c = fgetc(p)) != EOF;) r.out += static_cast<char>(c);
  const int raw = pclose(p);
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  std::remove(file.c_str());
  return r;
}

}  // namespace

TEST(EtarifVerb, RequestWritesTheOrdersText) {
  // The tests run under C.UTF-8: "." is the decimal separator.
  const VerbRun r = etarif("request", R"({
    "code": "C1", "retailer": "R1", "customer": "Dupont & fils",
    "delivery": {"address": "12 rue Haute", "zip": "75001", "city": "Paris"},
    "rows": [{"row": 1, "maker": "M1", "tarif": "T1", "element": "E1", "qty": 2.5},
             {"row": 2, "element": "E2", "qty": 1},
             {"row": 3, "maker": "M3", "element": "É3", "qty": 0.75, "price": 9}]})");
  EXPECT_EQ(0, r.status);
  // Row 2, which has no maker, is left out, and row 3 keeps an empty field for its absent tarif.
  EXPECT_EQ("C1|R1|Dupont & fils|12 rue Haute||75001|Paris|FRANCE!1|M1|T1|E1|2.5!3|M3||É3|0.75!\n", r.out);

  // The country stays empty here, whereas the order with an address got FRANCE.
  EXPECT_EQ("|||||||!\n", etarif("request", "{}").out);
  EXPECT_EQ(2, etarif("request", R"({"rows": [{"row": 40000, "maker": "M", "element": "E"}]})").status);
  EXPECT_EQ(2, etarif("request", "{not json").status);
}

TEST(EtarifVerb, AnswerPrintsTheOrderRead) {
  const VerbRun r = etarif("answer",
                       "OK\r\nC9|R9|N9|A9|AC9|Z9|V9|PAYS9|x|V77|P1|x|P2\r\n"
                       "a|1|M1|MC1|E1|2|10.5|x|T1|c1\r\nb|2|M2|MC2|E2|3|20|x|T2|c2");
  // Stops here on failure, since json::parse throws on text that is not JSON.
  ASSERT_EQ(0, r.status) << r.out;
  const json j = json::parse(r.out);
  EXPECT_EQ("C9", j["code"]);
  EXPECT_EQ("PAYS9", j["delivery"]["country"]);
  EXPECT_EQ("V77", j["codeValdrin"]);
  // The filled V77 field goes with false; the next test leaves that field empty and expects true.
  EXPECT_EQ(false, j["enabled"]);
  EXPECT_EQ("P1\r\nP2", j["comment"]);
  ASSERT_EQ(2u, j["rows"].size());
  EXPECT_EQ("MC1E1", j["rows"][0]["elemCode"]);
  EXPECT_EQ(10.5, j["rows"][0]["unitPrice"]);
  EXPECT_EQ(2, j["rows"][1]["row"]);
  EXPECT_FALSE(j.contains("error"));
}

TEST(EtarifVerb, AFailingAnswerShowsTheErrorAndTheRowsReadSoFar) {
  const VerbRun r = etarif("answer",
                       "OK\r\nC9|R9|N9|A9|AC9|Z9|V9|PAYS9|x||P1|x|P2\r\n"
                       "a|1|M1|MC1|E1|2|10|x|T1|c1\r\nb|oops|M2|MC2|E2|3|20|x|T2|c2\r\nc|3|M3|MC3|E3|1|1|x|T3|c3");
  EXPECT_EQ(2, r.status);
  const json j = json::parse(r.out);
  // 13 is the type mismatch error, raised by "oops" where the row number belongs.
  EXPECT_EQ(13, j["error"]["number"]);
  EXPECT_EQ(true, j["enabled"]);
  ASSERT_EQ(2u, j["rows"].size());  // the good row, then the failing one with nothing taken
  EXPECT_EQ("M1", j["rows"][0]["makerId"]);
  EXPECT_EQ("", j["rows"][1]["makerId"]);
}
