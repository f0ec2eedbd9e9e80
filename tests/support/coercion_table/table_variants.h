// The coercion table's values as VARIANTs, for the Windows programs that put them through the platform's
// coercion (coercion_table) and through the server's members (coercion_client).
#pragma once
#include <windows.h>
#include <oleauto.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "table_text.h"

namespace coercion_table {

// UTF-8 and UTF-16 (the table is UTF-8, the platform UTF-16).
inline std::wstring fromUtf8(const std::string& s) {
  if (s.empty()) return {};
  const int n = MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), nullptr, 0);
  std::wstring w(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), w.data(), n);
  return w;
}

inline std::string toUtf8(const std::wstring& w) {
  if (w.empty()) return {};
  const int n = WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), nullptr, 0, nullptr, nullptr);
  std::string s(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), s.data(), n, nullptr, nullptr);
  return s;
}

// The table's text forms.
inline std::string escape(const std::wstring& s) { return toUtf8(coercion_table::escape(std::wstring_view(s))); }
inline std::wstring unescape(const std::wstring& s) { return coercion_table::unescape(std::wstring_view(s)); }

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
inline bool scaledOf(const std::wstring& t, LONGLONG& out) {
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
inline bool make(const Input& in, VARIANT& v, VARIANT& storage) {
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
    // The union's first byte, where every member starts; a DECIMAL covers the whole VARIANT.
    V_BYREF(&v) = V_VT(&storage) == VT_DECIMAL ? static_cast<void*>(&V_DECIMAL(&storage)) : &V_NONE(&storage);
  }
  return true;
}

// The automation error that a failed coercion raises, or the HRESULT where there is none.
inline std::string failure(HRESULT hr) {
  if (hr == DISP_E_TYPEMISMATCH) return "error 13";
  if (hr == DISP_E_OVERFLOW) return "error 6";
  // An invalid argument is the runtime's error 5, as automation clients see it.
  if (hr == E_INVALIDARG) return "error 5";
  // A server's automation error: 0x800A0000 and its number.
  if ((static_cast<unsigned long>(hr) & 0xFFFF0000u) == 0x800A0000u) return "error " + std::to_string(hr & 0xFFFF);
  char buf[32];
  std::snprintf(buf, sizeof buf, "hresult 0x%08lX", static_cast<unsigned long>(hr));
  return buf;
}

inline std::string valueOf(const VARIANT& r) {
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

}  // namespace coercion_table
