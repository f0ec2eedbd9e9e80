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

#include "table_text.h"

namespace {

using coercion_table::number;


std::wstring fromUtf8(const std::string& s) {
  if (s.empty()) return {};
  const int n = MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), nullptr, 0);
  std::wstring w(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), w.data(), n);
  return w;
}

std::string toUtf8(const std::wstring& w) {
  if (w.empty()) return {};
  const int n = WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), nullptr, 0, nullptr, nullptr);
  std::string s(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), s.data(), n, nullptr, nullptr);
  return s;
}

// The table's text forms.
std::string escape(const std::wstring& s) { return toUtf8(coercion_table::escape(std::wstring_view(s))); }
std::wstring unescape(const std::wstring& s) { return coercion_table::unescape(std::wstring_view(s)); }
std::string scaled(LONGLONG v) { return coercion_table::scaled(v); }

// An object whose default member (DISPID_VALUE) is a String, as a form control's Value is.
class ValueObject final : public IDispatch {
 public:
  explicit ValueObject(const std::wstring& value) : value_(value) {}
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (iid == IID_IUnknown || iid == IID_IDispatch) {
      *out = static_cast<IDispatch*>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&refs_)); }
  ULONG STDMETHODCALLTYPE Release() override {
    const LONG n = InterlockedDecrement(&refs_);
    if (n == 0) delete this;
    return static_cast<ULONG>(n);
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* n) override {
    *n = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return DISP_E_UNKNOWNNAME; }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO*,
                                   UINT*) override {
    if (id != DISPID_VALUE) return DISP_E_MEMBERNOTFOUND;
    if (!(flags & (DISPATCH_PROPERTYGET | DISPATCH_METHOD))) return DISP_E_MEMBERNOTFOUND;
    if (params && params->cArgs != 0) return DISP_E_BADPARAMCOUNT;
    if (!result) return E_POINTER;
    V_VT(result) = VT_BSTR;
    V_BSTR(result) = SysAllocStringLen(value_.data(), static_cast<UINT>(value_.size()));
    return S_OK;
  }

 private:
  LONG refs_ = 1;
  std::wstring value_;
};

struct Input {
  std::string kind;  // as written, "BYREF:" included
  std::wstring text;
  bool noDate = false;  // its Date depends on the day the table is written (a day and month alone)
};

// Exact decimal text to a scaled 64-bit integer (Currency's four places).
bool scaledOf(const std::wstring& t, LONGLONG& out) {
  size_t i = 0;
  bool neg = false;
  if (i < t.size() && (t[i] == L'-' || t[i] == L'+')) neg = t[i++] == L'-';
  unsigned long long v = 0;
  int places = -1;
  for (; i < t.size(); ++i) {
    if (t[i] == L'.' && places < 0) {
      places = 0;
      continue;
    }
    if (t[i] < L'0' || t[i] > L'9' || places == 4) return false;
    v = v * 10 + static_cast<unsigned>(t[i] - L'0');
    if (places >= 0) ++places;
  }
  for (int p = places < 0 ? 0 : places; p < 4; ++p) v *= 10;
  out = neg ? static_cast<LONGLONG>(0 - v) : static_cast<LONGLONG>(v);
  return true;
}

// The input as the VARIANT it stands for; storage holds what a by-reference form points at.
bool make(const Input& in, VARIANT& v, VARIANT& storage) {
  std::string kind = in.kind;
  const bool byref = kind.rfind("BYREF:", 0) == 0;
  if (byref) kind = kind.substr(6);
  VARIANT& target = byref ? storage : v;
  VariantInit(&target);
  const std::wstring& t = in.text;
  const wchar_t* s = t.c_str();
  if (kind == "BSTR") {
    V_VT(&target) = VT_BSTR;
    V_BSTR(&target) = SysAllocStringLen(t.data(), static_cast<UINT>(t.size()));
  } else if (kind == "I1") V_VT(&target) = VT_I1, V_I1(&target) = static_cast<CHAR>(std::wcstol(s, nullptr, 10));
  else if (kind == "UI1") V_VT(&target) = VT_UI1, V_UI1(&target) = static_cast<BYTE>(std::wcstoul(s, nullptr, 10));
  else if (kind == "I2") V_VT(&target) = VT_I2, V_I2(&target) = static_cast<SHORT>(std::wcstol(s, nullptr, 10));
  else if (kind == "UI2") V_VT(&target) = VT_UI2, V_UI2(&target) = static_cast<USHORT>(std::wcstoul(s, nullptr, 10));
  else if (kind == "I4") V_VT(&target) = VT_I4, V_I4(&target) = static_cast<LONG>(std::wcstoll(s, nullptr, 10));
  else if (kind == "UI4") V_VT(&target) = VT_UI4, V_UI4(&target) = static_cast<ULONG>(std::wcstoull(s, nullptr, 10));
  else if (kind == "I8") V_VT(&target) = VT_I8, V_I8(&target) = std::wcstoll(s, nullptr, 10);
  else if (kind == "UI8") V_VT(&target) = VT_UI8, V_UI8(&target) = std::wcstoull(s, nullptr, 10);
  else if (kind == "INT") V_VT(&target) = VT_INT, V_INT(&target) = static_cast<INT>(std::wcstol(s, nullptr, 10));
  else if (kind == "UINT") V_VT(&target) = VT_UINT, V_UINT(&target) = static_cast<UINT>(std::wcstoul(s, nullptr, 10));
  else if (kind == "R4") V_VT(&target) = VT_R4, V_R4(&target) = std::wcstof(s, nullptr);
  else if (kind == "R8") V_VT(&target) = VT_R8, V_R8(&target) = std::wcstod(s, nullptr);
  else if (kind == "DATE") V_VT(&target) = VT_DATE, V_DATE(&target) = std::wcstod(s, nullptr);
  else if (kind == "BOOL") V_VT(&target) = VT_BOOL, V_BOOL(&target) = static_cast<VARIANT_BOOL>(std::wcstol(s, nullptr, 10));
  else if (kind == "ERROR") V_VT(&target) = VT_ERROR, V_ERROR(&target) = static_cast<SCODE>(std::wcstoll(s, nullptr, 10));
  else if (kind == "EMPTY") V_VT(&target) = VT_EMPTY;
  else if (kind == "NULL") V_VT(&target) = VT_NULL;
  else if (kind == "CY") {
    V_VT(&target) = VT_CY;
    if (!scaledOf(t, V_CY(&target).int64)) return false;
  } else if (kind == "DECIMAL") {
    // The invariant (English) form reads the decimal point.
    std::wstring text = t;
    if (FAILED(VarDecFromStr(text.data(), 0x0409, LOCALE_NOUSEROVERRIDE, &V_DECIMAL(&target)))) return false;
    V_VT(&target) = VT_DECIMAL;
  } else if (kind == "DISPATCH") {
    V_VT(&target) = VT_DISPATCH;
    V_DISPATCH(&target) = new ValueObject(t);
  } else if (kind == "NULLDISPATCH") {
    V_VT(&target) = VT_DISPATCH;
    V_DISPATCH(&target) = nullptr;
  } else {
    return false;
  }
  if (byref) {
    VariantInit(&v);
    V_VT(&v) = static_cast<VARTYPE>(V_VT(&storage) | VT_BYREF);
    V_BYREF(&v) = &V_NONE(&storage);  // the union's first byte: every member starts there
  }
  return true;
}

// The automation error that a failed coercion raises, or the HRESULT where there is none.
std::string failure(HRESULT hr) {
  if (hr == DISP_E_TYPEMISMATCH) return "error 13";
  if (hr == DISP_E_OVERFLOW) return "error 6";
  char buf[32];
  std::snprintf(buf, sizeof buf, "hresult 0x%08lX", static_cast<unsigned long>(hr));
  return buf;
}

std::string valueOf(const VARIANT& r) {
  switch (V_VT(&r)) {
    case VT_I2: return std::to_string(V_I2(&r));
    case VT_I4: return std::to_string(V_I4(&r));
    case VT_UI1: return std::to_string(V_UI1(&r));
    case VT_R4: return number(V_R4(&r), 9);
    case VT_R8: return number(V_R8(&r), 17);
    case VT_DATE: return number(V_DATE(&r), 17);
    case VT_CY: return scaled(V_CY(&r).int64);
    case VT_BOOL: return V_BOOL(&r) ? "True" : "False";
    case VT_BSTR: return "\"" + escape(std::wstring(V_BSTR(&r), SysStringLen(V_BSTR(&r)))) + "\"";
    default: return "vt " + std::to_string(V_VT(&r));
  }
}

}  // namespace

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
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    const size_t tab = line.find('\t');
    std::string value = tab == std::string::npos ? "" : line.substr(tab + 1);
    const size_t flags = value.find('\t');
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
        VariantInit(&result);
        // Flags 0: what ITypeInfo::Invoke passes for an argument of another type.
        const HRESULT hr = VariantChangeTypeEx(&result, &source, locale.lcid, 0, target.vt);
        std::fprintf(out, "%s\t%s\t%s\t%s\t%s\n", input.kind.c_str(), escape(input.text).c_str(), target.name, locale.name,
                     SUCCEEDED(hr) ? valueOf(result).c_str() : failure(hr).c_str());
        ++rows;
        VariantClear(&result);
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
