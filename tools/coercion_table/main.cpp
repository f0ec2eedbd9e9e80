// Writes the platform's answers for the coercion table: every input of coercion_inputs.tsv converted by
// VariantChangeTypeEx into each automation type, in a French and an English locale. Run under Windows
// or Wine; the runtime's own coercion is tested against what it writes.
//   coercion_table INPUTS.tsv OUTPUT.tsv
#include <windows.h>
#include <oleauto.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "../../tests/support/coercion_table/table_variants.h"

using namespace coercion_table;

// Loads every input row into memory before the output file is opened, then converts each one for
// both locales and every target. An input gives 2 x 9 = 18 rows, or 16 when it is flagged to skip
// Date. A source that cannot be built ends the run with status 2, while a conversion the platform
// refuses is an ordinary row.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: coercion_table INPUTS.tsv OUTPUT.tsv\n", stderr);
    return 2;
  }
  if (FAILED(CoInitialize(nullptr))) return 2;
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "coercion_table: cannot read %s\n", argv[1]);
    return 2;
  }
  std::vector<Input> inputs;
  for (std::string line; std::getline(in, line);) {
    // The stream is binary and getline removes only the line feed, so the carriage return of a
    // CRLF file would otherwise stay in the last column and "nodate" would not match.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    const size_t tab = line.find('\t');
    std::string value = tab == std::string::npos ? "" : line.substr(tab + 1);
    const size_t flags = value.find('\t');
    // The flag has to be read before the resize below cuts it off: a value of "1,5", a tab and
    // "nodate" sets noDate and leaves "1,5". Columns are split on the raw text, so a tab that
    // unescape produces cannot be taken for a separator.
    const bool noDate = flags != std::string::npos && value.substr(flags + 1) == "nodate";
    if (flags != std::string::npos) value.resize(flags);
    inputs.push_back({line.substr(0, tab), unescape(fromUtf8(value)), noDate});
  }
  std::FILE* out = std::fopen(argv[2], "wb");
  if (!out) {
    std::fprintf(stderr, "coercion_table: cannot write %s\n", argv[2]);
    return 2;
  }
  static const struct {
    VARTYPE vt;
    const char* name;
  } kTargets[] = {{VT_I2, "Integer"}, {VT_I4, "Long"},    {VT_R4, "Single"},  {VT_R8, "Double"}, {VT_CY, "Currency"},
                  {VT_DATE, "Date"},  {VT_BSTR, "String"}, {VT_BOOL, "Boolean"}, {VT_UI1, "Byte"}};
  static const struct {
    LCID lcid;
    const char* name;
  } kLocales[] = {{0x040C, "fr"}, {0x0409, "en"}};
  std::fputs("# type\tinput\ttarget\tlocale\tresult\n", out);
  int rows = 0;
  for (const Input& input : inputs) {
    for (const auto& locale : kLocales) {
      for (const auto& target : kTargets) {
        if (input.noDate && target.vt == VT_DATE) continue;
        VARIANT source, storage, result;
        if (!make(input, source, storage)) {
          std::fprintf(stderr, "coercion_table: cannot make a %s of \"%s\"\n", input.kind.c_str(), escape(input.text).c_str());
          return 2;
        }
        // VariantChangeTypeEx clears what the destination already holds, so it must start as a
        // valid empty variant and not as stack garbage.
        VariantInit(&result);
        // Flags 0: what ITypeInfo::Invoke passes for an argument of another type.
        const HRESULT hr = VariantChangeTypeEx(&result, &source, locale.lcid, 0, target.vt);
        std::fprintf(out, "%s\t%s\t%s\t%s\t%s\n", input.kind.c_str(), escape(input.text).c_str(), target.name, locale.name,
                     SUCCEEDED(hr) ? valueOf(result).c_str() : failure(hr).c_str());
        ++rows;
        VariantClear(&result);
        // VariantClear on a by-reference variant does not free what it points to, so the value
        // behind it is released through storage.
        if (V_VT(&source) & VT_BYREF) VariantClear(&storage);
        else VariantClear(&source);
      }
    }
  }
  std::fclose(out);
  CoUninitialize();
  std::printf("coercion_table: %d rows\n", rows);
  return 0;
}
