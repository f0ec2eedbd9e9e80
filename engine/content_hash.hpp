// A fast 64-bit hash of bytes, to tell a changed or damaged file from the one expected (not against
// tampering: the files it guards are the user's own).
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

namespace ssce {

inline std::uint64_t contentHash(std::string_view bytes, std::uint64_t seed = 0x6a09e667f3bcc909ULL) {
  std::uint64_t h = seed ^ (bytes.size() * 0x9E3779B97F4A7C15ULL);
  const char* p = bytes.data();
  std::size_t n = bytes.size();
  auto mix = [&](std::uint64_t w) {
    h ^= w * 0xC2B2AE3D27D4EB4FULL;
    h = ((h << 31) | (h >> 33)) * 0x9E3779B97F4A7C15ULL;
  };
  for (; n >= 8; n -= 8, p += 8) {
    std::uint64_t w = 0;
    std::memcpy(&w, p, 8);
    mix(w);
  }
  std::uint64_t tail = 0;
  std::memcpy(&tail, p, n);
  mix(tail ^ (static_cast<std::uint64_t>(n) << 56));
  h ^= h >> 29;
  h *= 0xBF58476D1CE4E5B9ULL;
  return h ^ (h >> 32);
}

}  // namespace ssce
