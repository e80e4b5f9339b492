/*
 * Assembles and splits integers by shifts, so the host's byte order does not matter. The readers
 * leave it to the caller that every byte from `at` on lies inside the span.
 */
#pragma once
// Little-endian integers in file formats (BMP, WAV).
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace tavo::le {

inline std::uint32_t readU32(std::span<const std::uint8_t> b, std::size_t at) {
  // The top byte is widened first: shifted as an int, 0x80 would run into the sign bit.
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
inline std::uint16_t readU16(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}
inline void putU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
inline void putU16(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

}  // namespace tavo::le
