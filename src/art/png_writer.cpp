/*
 * Turns an RGBA pixel buffer into a complete PNG held in memory. encodePng rejects unusable sizes,
 * then appends the signature, header, image data and end marker to one growing vector. The pixels
 * pass through scanlines and deflated before putChunk adds their length and checksum. A failure
 * gives an empty vector, and only the CRC table outlives a call.
 */
#include "art/png_writer.h"

#include <algorithm>
#include <array>
#include <string_view>

#include <zlib.h>

namespace tavo::art {

namespace {

// Each entry is the remainder of one byte value, worked out from its low bit up, so crc32 can take
// a whole byte per step. Built once, on first use.
const std::array<std::uint32_t, 256>& crcTable() {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1U) ? 0xEDB88320U ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  return table;
}

void putBigEndian(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// The length counts the data alone but the checksum covers type and data, so start is taken after
// the length is written.
void putChunk(std::vector<std::uint8_t>& out, std::string_view type, std::span<const std::uint8_t> data) {
  putBigEndian(out, static_cast<std::uint32_t>(data.size()));
  const std::size_t start = out.size();
  out.insert(out.end(), type.begin(), type.end());
  out.insert(out.end(), data.begin(), data.end());
  putBigEndian(out, crc32(std::span(out).subspan(start)));
}

// The rows, each after its filter byte 0 (none).
std::vector<std::uint8_t> scanlines(const RgbaImage& image) {
  const std::size_t rowBytes = static_cast<std::size_t>(image.width) * 4;
  std::vector<std::uint8_t> raw;
  raw.reserve((rowBytes + 1) * static_cast<std::size_t>(image.height));
  for (int y = 0; y < image.height; ++y) {
    raw.push_back(0);
    const auto row = image.pixels.begin() + static_cast<std::ptrdiff_t>(rowBytes * static_cast<std::size_t>(y));
    raw.insert(raw.end(), row, row + static_cast<std::ptrdiff_t>(rowBytes));
  }
  return raw;
}

// The bytes as a zlib stream at zlib's best compression; empty if zlib fails.
std::vector<std::uint8_t> deflated(std::span<const std::uint8_t> data) {
  uLongf size = compressBound(static_cast<uLong>(data.size()));
  std::vector<std::uint8_t> out(size);
  if (compress2(out.data(), &size, data.data(), static_cast<uLong>(data.size()), Z_BEST_COMPRESSION) != Z_OK) return {};
  out.resize(size);
  return out;
}

}  // namespace

// The final complement is undone by the first one of a following call, so crc32(B, crc32(A))
// equals the checksum of A followed by B.
std::uint32_t crc32(std::span<const std::uint8_t> bytes, std::uint32_t crc) {
  const auto& table = crcTable();
  crc = ~crc;
  for (std::uint8_t b : bytes) crc = table[(crc ^ b) & 0xFFU] ^ (crc >> 8);
  return ~crc;
}

// Bytes 1, 2 take a from 1 to 2 to 4 and b from 0 to 2 to 6, giving 0x00060004.
std::uint32_t adler32(std::span<const std::uint8_t> bytes) {
  constexpr std::uint32_t kMod = 65521;
  std::uint32_t a = 1, b = 0;
  // 5552 bytes is the most that can be summed before b could overflow 32 bits.
  for (std::size_t pos = 0; pos < bytes.size();) {
    const std::size_t end = std::min(bytes.size(), pos + 5552);
    for (; pos < end; ++pos) {
      a += bytes[pos];
      b += a;
    }
    a %= kMod;
    b %= kMod;
  }
  return (b << 16) | a;
}

std::vector<std::uint8_t> encodePng(const RgbaImage& image) {
  // The signs are tested before the casts below, where a negative side would become a huge size.
  if (image.width <= 0 || image.height <= 0 || image.width > kMaxPngSide || image.height > kMaxPngSide) return {};
  if (image.pixels.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4) return {};
  std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<std::uint8_t> header;
  putBigEndian(header, static_cast<std::uint32_t>(image.width));
  putBigEndian(header, static_cast<std::uint32_t>(image.height));
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, adaptive filters, no interlace
  putChunk(out, "IHDR", header);
  const std::vector<std::uint8_t> data = deflated(scanlines(image));
  if (data.empty()) return {};
  putChunk(out, "IDAT", data);
  putChunk(out, "IEND", {});
  return out;
}

}  // namespace tavo::art
