#pragma once
// A small PNG writer of our own: 8-bit RGBA, rows unfiltered, the image data deflated by zlib.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace tavo::art {

// Straight (not premultiplied) colour with alpha, 4 bytes R, G, B, A per pixel, rows from the top.
struct RgbaImage {
  int width = 0, height = 0;
  std::vector<std::uint8_t> pixels;
};

// Largest side the writer accepts.
constexpr int kMaxPngSide = 8192;

// The image as a PNG file; empty when the image is empty, larger than kMaxPngSide on a side or
// its pixel buffer does not hold exactly width × height × 4 bytes.
std::vector<std::uint8_t> encodePng(const RgbaImage& image);

// The checksums the file uses: CRC-32 (of the chunks) and Adler-32 (of the zlib stream).
std::uint32_t crc32(std::span<const std::uint8_t> bytes, std::uint32_t crc = 0);
std::uint32_t adler32(std::span<const std::uint8_t> bytes);

}  // namespace tavo::art
