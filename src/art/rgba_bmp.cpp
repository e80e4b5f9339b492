/*
 * Builds a BMP in memory by appending a 54-byte header and then the pixels, with putU16 and putU32
 * writing each number low byte first; unusable input returns an empty vector before anything is
 * written.
 */
#include "art/rgba_bmp.h"

namespace tavo::art {

namespace {

void putU16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void putU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  putU16(out, v & 0xFFFF);
  putU16(out, v >> 16);
}

}  // namespace

std::vector<std::uint8_t> encodeBmpWithAlpha(const RgbaImage& image) {
  const auto pixels = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
  // A negative side makes the product above wrap, but the sign tests return before it is used.
  if (image.width <= 0 || image.height <= 0 || image.pixels.size() != pixels * 4) return {};
  const auto imageSize = static_cast<std::uint32_t>(pixels * 4);
  std::vector<std::uint8_t> file;
  file.reserve(54 + imageSize);
  file.push_back('B');
  file.push_back('M');
  putU32(file, 54 + imageSize);
  putU32(file, 0);
  putU32(file, 54);
  putU32(file, 40);
  putU32(file, static_cast<std::uint32_t>(image.width));
  putU32(file, static_cast<std::uint32_t>(image.height));
  putU16(file, 1);
  putU16(file, 32);
  putU32(file, 0);  // uncompressed
  putU32(file, imageSize);
  putU32(file, 2835);
  putU32(file, 2835);
  putU32(file, 0);
  putU32(file, 0);
  // The positive height in the header means the bottom row comes first. Four-byte pixels keep each
  // row a multiple of four bytes, so no padding is needed.
  for (int y = image.height - 1; y >= 0; --y) {
    const std::uint8_t* row = image.pixels.data() + static_cast<std::size_t>(y) * image.width * 4;
    for (int x = 0; x < image.width; ++x, row += 4) {
      file.push_back(row[2]);
      file.push_back(row[1]);
      file.push_back(row[0]);
      file.push_back(row[3]);
    }
  }
  return file;
}

}  // namespace tavo::art
