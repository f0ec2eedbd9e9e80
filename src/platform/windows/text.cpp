// Narrow text is the ANSI code page; dictionaries' encodings go through their Windows code pages.
#include <cctype>

#include "platform/platform.h"
#include "platform/windows/wide.h"

namespace MorielCommuns14::platform {

namespace {

std::wstring toWide(UINT codePage, DWORD flags, std::string_view in, bool& ok) {
  ok = true;
  if (in.empty()) return {};
  const int n = ::MultiByteToWideChar(codePage, flags, in.data(), static_cast<int>(in.size()), nullptr, 0);
  if (n <= 0) {
    ok = false;
    return {};
  }
  std::wstring out(static_cast<std::size_t>(n), L'\0');
  ::MultiByteToWideChar(codePage, flags, in.data(), static_cast<int>(in.size()), out.data(), n);
  return out;
}

// Code pages whose conversion takes neither a default character nor WC_NO_BEST_FIT_CHARS.
bool takesNoDefault(UINT codePage) {
  return codePage == CP_UTF8 || codePage == CP_UTF7 || codePage == 42 || (codePage >= 50220 && codePage <= 50229) ||
         (codePage >= 57002 && codePage <= 57011) || codePage == 54936;
}

// Out of UTF-16 into a code page; `exact` fails on a character the code page lacks instead of putting its
// default character.
bool fromWide(UINT codePage, std::wstring_view in, std::string& out, bool exact) {
  out.clear();
  if (in.empty()) return true;
  const bool plain = takesNoDefault(codePage);
  const DWORD flags = plain ? (codePage == CP_UTF8 ? WC_ERR_INVALID_CHARS : 0) : WC_NO_BEST_FIT_CHARS;
  const char* defaultChar = plain ? nullptr : "?";
  BOOL usedDefault = FALSE;
  BOOL* used = plain ? nullptr : &usedDefault;
  const int n = ::WideCharToMultiByte(codePage, flags, in.data(), static_cast<int>(in.size()), nullptr, 0, defaultChar, used);
  if (n <= 0) return false;
  out.resize(static_cast<std::size_t>(n));
  ::WideCharToMultiByte(codePage, flags, in.data(), static_cast<int>(in.size()), out.data(), n, defaultChar, used);
  return !(exact && usedDefault);
}

// A character set name as iconv spells it ("ISO8859-15", "ISO-8859-1", "CP1251", "KOI8-R", "UTF-8") to
// its Windows code page; 0 when there is none.
UINT codePageOf(std::string_view name) {
  std::string n;
  for (char c : name)
    if (c != '-' && c != '_' && c != ' ') n.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
  if (n == "UTF8") return CP_UTF8;
  if (n.rfind("ISO8859", 0) == 0) {
    const std::string part = n.substr(7);
    static constexpr struct { const char* part; UINT cp; } kIso[] = {
        {"1", 28591}, {"2", 28592}, {"3", 28593}, {"4", 28594}, {"5", 28595}, {"6", 28596},
        {"7", 28597}, {"8", 28598}, {"9", 28599}, {"13", 28603}, {"15", 28605}};
    for (const auto& k : kIso)
      if (part == k.part) return k.cp;
    return 0;
  }
  for (const char* prefix : {"CP", "WINDOWS"}) {
    const std::string p(prefix);
    if (n.rfind(p, 0) == 0 && n.size() > p.size() && n.find_first_not_of("0123456789", p.size()) == std::string::npos) {
      const unsigned long cp = std::stoul(n.substr(p.size()));
      return cp > 0 && cp < 65536 ? static_cast<UINT>(cp) : 0;
    }
  }
  if (n == "KOI8R") return 20866;
  if (n == "KOI8U") return 21866;
  if (n == "TIS620") return 874;
  if (n == "ISCIIDEVANAGARI") return 57002;
  return 0;
}

}  // namespace

std::string toAnsi(std::u16string_view text) {
  // A surrogate pair is one character the code page lacks, one '?'; an unpaired surrogate as well.
  std::wstring wide;
  wide.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      ++i;
      wide.push_back(L'\xFFFD');
    } else {
      wide.push_back(c >= 0xD800 && c <= 0xDFFF ? L'\xFFFD' : static_cast<wchar_t>(c));
    }
  }
  std::string out;
  if (!fromWide(CP_ACP, wide, out, false)) {
    // An ANSI code page that takes no default character (UTF-8): convert as it can.
    const int n = ::WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
    out.assign(static_cast<std::size_t>(n > 0 ? n : 0), '\0');
    if (n > 0) ::WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), out.data(), n, nullptr, nullptr);
  }
  return out;
}

std::u16string fromAnsi(std::string_view text) {
  bool ok = false;
  const std::wstring wide = toWide(CP_ACP, 0, text, ok);
  return std::u16string(wide.begin(), wide.end());
}

std::string narrowPath(std::u16string_view path) { return toAnsi(path); }

std::string pathFromNarrow(std::string_view path) {
  const std::u16string wide = fromAnsi(path);
  return win::narrowUtf8(std::wstring_view(reinterpret_cast<const wchar_t*>(wide.data()), wide.size()));
}

std::string crtPath(const std::string& path) {
  const std::wstring wide = win::widen(path);
  std::string ansi;
  if (fromWide(CP_ACP, wide, ansi, true)) return ansi;
  // The short name is made of characters every code page has, where the volume keeps short names.
  const DWORD n = ::GetShortPathNameW(wide.c_str(), nullptr, 0);
  if (n > 0) {
    std::wstring shortName(n, L'\0');
    const DWORD m = ::GetShortPathNameW(wide.c_str(), shortName.data(), n);
    shortName.resize(m < n ? m : 0);
    if (!shortName.empty() && fromWide(CP_ACP, shortName, ansi, true)) return ansi;
  }
  return path;
}

Recoder::Recoder(std::string_view from, std::string_view to) : from_(codePageOf(from)), to_(codePageOf(to)) {
  if (from_ != 0 && to_ != 0 && ::IsValidCodePage(from_) && ::IsValidCodePage(to_)) state_ = this;
}

Recoder::~Recoder() = default;

bool Recoder::ok() const { return state_ != nullptr; }

bool Recoder::convert(std::string_view in, std::string& out) {
  out.clear();
  if (state_ == nullptr) return false;
  bool ok = false;
  const std::wstring wide = toWide(from_, MB_ERR_INVALID_CHARS, in, ok);
  return ok && fromWide(to_, wide, out, true);
}

}  // namespace MorielCommuns14::platform
