// Narrow text is Windows-1252, the Western European code page of the suite; dictionaries' encodings go
// through iconv.
#include <iconv.h>

#include <array>
#include <cerrno>

#include "codec/utf.h"
#include "platform/platform.h"

namespace MorielCommuns14::platform {

namespace {

// Windows-1252 bytes 0x80 to 0x9F; the five undefined ones map to the C1 control of the same value.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Bytes below 0x80 and from 0xA0 up equal their code points; the rest is looked up backwards in
// kHigh, so U+20AC at index 0 gives 0x80. A character the code page lacks becomes '?'.
char narrowOf(char16_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
  for (std::size_t i = 0; i < kHigh.size(); ++i)
    if (kHigh[i] == c) return static_cast<char>(0x80 + i);
  return '?';
}

iconv_t descriptor(void* state) { return static_cast<iconv_t>(state); }

}  // namespace

// A surrogate pair gives one '?': the high half finds no byte in narrowOf and the low half is
// skipped. An unpaired surrogate also gives one.
std::string toAnsi(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (utf::isHighSurrogate(c) && i + 1 < text.size() && utf::isLowSurrogate(text[i + 1])) ++i;
    out.push_back(narrowOf(c));
  }
  return out;
}

std::u16string fromAnsi(std::string_view text) {
  std::u16string out(text.size(), u'\0');
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto b = static_cast<unsigned char>(text[i]);
    out[i] = (b >= 0x80 && b < 0xA0) ? kHigh[b - 0x80] : static_cast<char16_t>(b);
  }
  return out;
}

std::string narrowPath(std::u16string_view path) {
  std::string out(utf::maxUtf8Bytes(path.size()), '\0');
  // The buffer starts at the worst-case length and is cut to the end pointer the encoder returns.
  out.resize(static_cast<std::size_t>(utf::utf16ToUtf8(path, out.data()) - out.data()));
  return out;
}

std::string pathFromNarrow(std::string_view path) { return std::string(path); }

std::string crtPath(const std::string& path) { return path; }

Recoder::Recoder(std::string_view from, std::string_view to) {
  // iconv_open takes the target encoding first, and the string copies supply the terminating null
  // a string_view may lack.
  const iconv_t cd = ::iconv_open(std::string(to).c_str(), std::string(from).c_str());
  // iconv_open reports failure as -1, not null; that value must not reach state_, since ok,
  // convert and the destructor take non-null as an open descriptor.
  if (cd != reinterpret_cast<iconv_t>(-1)) state_ = cd;
}

Recoder::~Recoder() {
  if (state_ != nullptr) ::iconv_close(descriptor(state_));
}

bool Recoder::ok() const { return state_ != nullptr; }

bool Recoder::convert(std::string_view in, std::string& out) {
  out.clear();
  if (state_ == nullptr) return false;
  // The descriptor outlives each call, so the call with null buffers returns it to its initial
  // state and nothing carries over from an earlier text.
  const iconv_t cd = descriptor(state_);
  ::iconv(cd, nullptr, nullptr, nullptr, nullptr);
  std::string input(in);
  char* src = input.data();
  std::size_t srcLeft = input.size();
  // A first guess at the size; E2BIG below doubles it as often as needed.
  out.resize(in.size() * 4 + 16);
  char* dst = out.data();
  std::size_t dstLeft = out.size();
  while (srcLeft > 0) {
    if (::iconv(cd, &src, &srcLeft, &dst, &dstLeft) == static_cast<std::size_t>(-1)) {
      if (errno != E2BIG) return false;
      // The bytes written are counted before the resize, which may move the buffer and leave dst
      // dangling. iconv has already advanced src, so the loop resumes where it stopped.
      const std::size_t used = out.size() - dstLeft;
      out.resize(out.size() * 2);
      dst = out.data() + used;
      dstLeft = out.size() - used;
    }
  }
  out.resize(out.size() - dstLeft);
  return true;
}

}  // namespace MorielCommuns14::platform
