// The runtime's coercion against the platform's own answers (tests/data/frame/coercion.tsv, written by
// tools/coercion_table from VariantChangeTypeEx in a French and an English locale): every row whose
// input the runtime's Variant can hold must give the same value or the same error.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <morielcommuns14/error.h>
#include <morielcommuns14/locale.h>
#include <morielcommuns14/variant.h>

#include "support/coercion_table/table_text.h"

using namespace MorielCommuns14;

namespace {

using coercion_table::number;

// The table's text forms, from and to UTF-8.
String unescape(const std::string& s) { return coercion_table::unescape(std::u16string_view(fromUtf8(s))); }
std::string escape(std::u16string_view s) { return toUtf8(coercion_table::escape(s)); }

// Cuts at each tab and keeps empty fields, so "a\t\tb" gives "a", "" and "b". Columns are
// addressed by position, and dropping an empty one would shift those after it.
std::vector<std::string> split(const std::string& line) {
  std::vector<std::string> out;
  size_t start = 0;
  for (size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1) out.push_back(line.substr(start, tab - start));
  // The last field has no tab after it, so the loop never takes it. An empty line still yields one
  // empty field.
  out.push_back(line.substr(start));
  return out;
}

// The input as the runtime's Variant; false for a kind it has no subtype for.
bool make(const std::string& kind, const String& text, Variant& v) {
  const std::string t = toUtf8(text);
  // Text goes in as UTF-16, untouched; the numeric kinds below parse the UTF-8 copy with the C
  // functions, which do not consult the user locale under test.
  if (kind == "BSTR") v = Variant(text);
  else if (kind == "UI1") v = static_cast<uint8_t>(std::strtoul(t.c_str(), nullptr, 10));
  else if (kind == "I2") v = static_cast<int16_t>(std::strtol(t.c_str(), nullptr, 10));
  else if (kind == "I4") v = static_cast<int32_t>(std::strtoll(t.c_str(), nullptr, 10));
  else if (kind == "I1") v = static_cast<int8_t>(std::strtol(t.c_str(), nullptr, 10));
  else if (kind == "UI2") v = static_cast<uint16_t>(std::strtoul(t.c_str(), nullptr, 10));
  else if (kind == "UI4") v = static_cast<uint32_t>(std::strtoull(t.c_str(), nullptr, 10));
  else if (kind == "INT") v = IntValue{static_cast<int32_t>(std::strtoll(t.c_str(), nullptr, 10))};
  else if (kind == "UINT") v = UIntValue{static_cast<uint32_t>(std::strtoull(t.c_str(), nullptr, 10))};
  else if (kind == "I8") v = static_cast<int64_t>(std::strtoll(t.c_str(), nullptr, 10));
  else if (kind == "UI8") v = static_cast<uint64_t>(std::strtoull(t.c_str(), nullptr, 10));
  else if (kind == "DECIMAL") {
    Decimal d;
    if (!parseDecimal(t, d)) ADD_FAILURE() << "not a decimal: " << t;
    v = d;
  }
  else if (kind == "R4") v = std::strtof(t.c_str(), nullptr);
  else if (kind == "R8") v = std::strtod(t.c_str(), nullptr);
  else if (kind == "DATE") v = Date{std::strtod(t.c_str(), nullptr)};
  else if (kind == "CY") {
    // Four places read exactly: the text has no more, and the largest values need every digit.
    const size_t dot = t.find('.');
    // Dropping the point and padding to four places gives the scaled integer: "12.5" becomes "125"
    // with one place, then "125000". A minus sign stays in front, so "-0.0005" ends as -5.
    std::string digits = t.substr(0, dot) + (dot == std::string::npos ? "" : t.substr(dot + 1));
    const size_t places = dot == std::string::npos ? 0 : t.size() - dot - 1;
    // The count is unsigned, so this relies on there being at most four places.
    digits.append(4 - places, '0');
    v = Currency{std::strtoll(digits.c_str(), nullptr, 10)};
  } else if (kind == "BOOL") {
    v = BoolValue{static_cast<int16_t>(std::strtol(t.c_str(), nullptr, 10))};  // any bits, as a client gives them
  } else if (kind == "EMPTY") v = Variant();
  else if (kind == "NULL") v = Variant::null();
  else if (kind == "ERROR") v = ErrorValue{static_cast<int32_t>(std::strtoll(t.c_str(), nullptr, 10))};
  else return false;
  return true;
}

// Writes a result in the table's own spelling, so that the test compares plain text. The quotes
// keep the string "1" apart from the number 1, and a subtype without a case comes out as "vt" and
// its number, which shows up as a difference instead of passing unnoticed.
std::string valueOf(const Variant& r) {
  switch (r.vt()) {
    case VarType::Integer: return std::to_string(r.get<int16_t>());
    case VarType::Long: return std::to_string(r.get<int32_t>());
    case VarType::Byte: return std::to_string(r.get<uint8_t>());
    // Nine significant digits tell any two floats apart, and seventeen any two doubles.
    case VarType::Single: return number(r.get<float>(), 9);
    case VarType::Double: return number(r.get<double>(), 17);
    case VarType::Date: return number(r.get<Date>().value, 17);
    case VarType::Currency: return coercion_table::scaled(r.get<Currency>().scaled);
    // Any non-zero bits read as true, so a Boolean holding 1 and one holding -1 are both written
    // "True".
    case VarType::Boolean: return r.get<bool>() ? "True" : "False";
    case VarType::String: return "\"" + escape(r.str()) + "\"";
    default: return "vt " + std::to_string(static_cast<int>(r.vt()));
  }
}

const std::map<std::string, VarType> kTargets = {
    {"Integer", VarType::Integer}, {"Long", VarType::Long},   {"Single", VarType::Single},
    {"Double", VarType::Double},   {"Currency", VarType::Currency}, {"Date", VarType::Date},
    {"String", VarType::String},   {"Boolean", VarType::Boolean}, {"Byte", VarType::Byte}};

// The columns are input kind, input text, target, locale and expected result. An error is compared
// as "error" and its number, in the same way as a value.
TEST(CoercionTable, MatchesThePlatformInBothLocales) {
  const std::string path = MC14_TEST_DATA "/frame/coercion.tsv";
  // Going through u8string has the path read as UTF-8 whatever the system's narrow encoding, and
  // binary mode keeps line ends from being translated.
  std::ifstream in(std::filesystem::path(std::u8string(path.begin(), path.end())), std::ios::binary);
  ASSERT_TRUE(in) << path;
  int rows = 0, checked = 0, differ = 0;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    ++rows;
    const auto f = split(line);
    // Guards the indexing up to f[4]; a short row ends the test here.
    ASSERT_GE(f.size(), 5u) << line;
    Variant input;
    if (!make(f[0], unescape(f[1]), input)) continue;
    const UserLocale locale = f[3] == "fr" ? UserLocale::french() : UserLocale::english();
    std::string got;
    try {
      // A target name absent from kTargets makes at() throw std::out_of_range, which the handler
      // below does not catch, so it cannot pass for a coercion error.
      got = valueOf(coerce(input, kTargets.at(f[2]), locale));
    } catch (const AutomationError& e) {
      got = "error " + std::to_string(e.number());
    }
    ++checked;
    // A mismatch is recorded without stopping, so one run lists all the differing rows.
    if (got != f[4]) {
      ++differ;
      ADD_FAILURE() << f[0] << " " << f[1] << " -> " << f[2] << " (" << f[3] << "): platform " << f[4] << ", here " << got;
    }
  }
  // Without this floor, a nearly empty table, or a make() that refused most kinds, would pass with
  // hardly anything compared.
  EXPECT_GT(checked, 2000) << "of " << rows << " rows";
  std::printf("coercion: %d of %d cases match the platform (%d rows of kinds the runtime has no subtype for)\n",
              checked - differ, checked, rows - checked);
}

}  // namespace
