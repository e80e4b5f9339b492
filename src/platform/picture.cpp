/*
 * Turns uncompressed BMP files into top-down RGB rows and back. parseBmpHeader accepts or refuses
 * a header and yields a BmpLayout; decodeBmp then takes each row's offset and conversion from that
 * layout without further bounds checks, so the header checks must come first. For writing, the
 * sink form of encodeBmp emits the header and then the rows, and the vector form collects its
 * pieces.
 */
#include "platform/picture.h"

#include <algorithm>
#include <cstring>

#include "platform/little_endian.h"

namespace tavo {

namespace {

using le::putU16;
using le::putU32;
using le::readU16;
using le::readU32;

// B, G, R to R, G, B (or back) for one row of 24-bit pixels. The rows never overlap; saying so
// lets the compiler vectorise the loop.
void swapRedBlue24(const std::uint8_t* __restrict src, std::uint8_t* __restrict dst, int width) {
  for (int x = 0; x < width; ++x) {
    dst[3 * x] = src[3 * x + 2];
    dst[3 * x + 1] = src[3 * x + 1];
    dst[3 * x + 2] = src[3 * x];
  }
}

std::size_t rowStride(int width, int bitsPerPixel) {
  // Adding 3 and clearing the two low bits rounds up to a multiple of 4: 5 pixels at 24 bits are
  // 15 bytes, stored as 16.
  return (static_cast<std::size_t>(width) * bitsPerPixel / 8 + 3) & ~std::size_t{3};
}

}  // namespace

Picture::Picture(int width, int height)
    : width_(width), height_(height), data_(static_cast<std::size_t>(width) * height * 3, 0) {}

Rgb Picture::pixel(int x, int y) const {
  const std::uint8_t* p = row(y) + x * 3;
  return {p[0], p[1], p[2]};
}

void Picture::setPixel(int x, int y, Rgb colour) {
  std::uint8_t* p = row(y) + x * 3;
  p[0] = colour.r;
  p[1] = colour.g;
  p[2] = colour.b;
}

void Picture::setHeight(int height) {
  height_ = std::max(height, 0);
  // Rows lie one after another at a fixed width, so resizing at the end cuts or adds bottom rows
  // and leaves the others in place.
  data_.resize(static_cast<std::size_t>(width_) * height_ * 3, 0);
}

void BmpLayout::rowToRgb(const std::uint8_t* src, std::uint8_t* dst) const {
  if (bytesPerPixel == 3) {
    swapRedBlue24(src, dst, width);
    return;
  }
  // The source steps by the file's pixel size and the target by 3, so a fourth byte is skipped.
  for (int x = 0; x < width; ++x, src += bytesPerPixel, dst += 3) {
    dst[0] = src[2];
    dst[1] = src[1];
    dst[2] = src[0];
  }
}

std::optional<BmpLayout> parseBmpHeader(std::span<const std::uint8_t> header, std::uint64_t fileSize) {
  constexpr std::size_t kFileHeader = 14;
  if (header.size() < BmpLayout::kHeaderBytes || header[0] != 'B' || header[1] != 'M') return std::nullopt;
  const std::uint32_t dataOffset = readU32(header, 10);
  const std::uint32_t infoSize = readU32(header, 14);
  // A longer info header passes too: the fields read below lie in its first 40 bytes, and the
  // pixels are found through dataOffset.
  if (infoSize < 40 || kFileHeader + infoSize > fileSize) return std::nullopt;
  const auto width = static_cast<std::int32_t>(readU32(header, 18));
  const auto rawHeight = static_cast<std::int32_t>(readU32(header, 22));
  const std::uint16_t planes = readU16(header, 26);
  const std::uint16_t bits = readU16(header, 28);
  const std::uint32_t compression = readU32(header, 30);
  if (planes != 1 || (bits != 24 && bits != 32)) return std::nullopt;
  if (compression != 0 && !(compression == 3 && bits == 32)) return std::nullopt;
  // Bounding the height on both sides here also makes the negation below safe from overflow, as
  // the most negative 32-bit value is refused.
  if (width <= 0 || width > kMaxBmpSide || rawHeight == 0 || rawHeight < -kMaxBmpSide ||
      rawHeight > kMaxBmpSide)
    return std::nullopt;
  BmpLayout layout;
  layout.width = width;
  layout.topDown = rawHeight < 0;
  layout.height = layout.topDown ? -rawHeight : rawHeight;
  layout.bytesPerPixel = bits / 8;
  layout.dataOffset = dataOffset;
  layout.stride = rowStride(width, bits);
  // The offset is compared first, since the unsigned subtraction would wrap if it lay beyond the
  // end of the file.
  if (dataOffset > fileSize || fileSize - dataOffset < layout.stride * static_cast<std::uint64_t>(layout.height))
    return std::nullopt;
  return layout;
}

std::optional<Picture> decodeBmp(std::span<const std::uint8_t> file) {
  const std::optional<BmpLayout> layout = parseBmpHeader(file, file.size());
  if (!layout) return std::nullopt;
  Picture picture(layout->width, layout->height);
  // The picture is filled from the top whichever way the file is stored; rowOffset does the
  // flipping.
  for (int y = 0; y < layout->height; ++y) layout->rowToRgb(file.data() + layout->rowOffset(y), picture.row(y));
  return picture;
}

bool encodeBmp(const Picture& picture, const std::function<bool(std::span<const std::uint8_t>)>& sink) {
  const std::size_t stride = rowStride(picture.width(), 24);
  const std::size_t imageSize = stride * static_cast<std::size_t>(picture.height());
  std::vector<std::uint8_t> piece;
  piece.reserve(54);
  piece.push_back('B');
  piece.push_back('M');
  putU32(piece, static_cast<std::uint32_t>(54 + imageSize));
  putU32(piece, 0);
  putU32(piece, 54);
  putU32(piece, 40);
  putU32(piece, static_cast<std::uint32_t>(picture.width()));
  putU32(piece, static_cast<std::uint32_t>(picture.height()));
  putU16(piece, 1);
  putU16(piece, 24);
  putU32(piece, 0);
  putU32(piece, static_cast<std::uint32_t>(imageSize));
  putU32(piece, 2835);
  putU32(piece, 2835);
  putU32(piece, 0);
  putU32(piece, 0);
  if (!sink(piece)) return false;
  // The rows bottom-up, as many to a piece as fit in about 64 KB.
  const int rowsPerPiece = static_cast<int>(std::max<std::size_t>(1, (64 << 10) / std::max<std::size_t>(stride, 1)));
  // `bottom` is one past the lowest row not yet written. With 100 pixels a row the stride is 300,
  // so 218 rows fit, and 500 rows go out as 218, 218 and 64.
  for (int bottom = picture.height(); bottom > 0; bottom -= rowsPerPiece) {
    const int rows = std::min(rowsPerPiece, bottom);
    // Refilling with zeros also clears the padding at the row ends, which the swap never writes.
    piece.assign(stride * static_cast<std::size_t>(rows), 0);
    for (int i = 0; i < rows; ++i) swapRedBlue24(picture.row(bottom - 1 - i), piece.data() + stride * i, picture.width());
    if (!sink(piece)) return false;
  }
  return true;
}

std::vector<std::uint8_t> encodeBmp(const Picture& picture) {
  std::vector<std::uint8_t> out;
  out.reserve(54 + rowStride(picture.width(), 24) * static_cast<std::size_t>(picture.height()));
  // This sink accepts every piece, so the result needs no check.
  encodeBmp(picture, [&out](std::span<const std::uint8_t> piece) {
    out.insert(out.end(), piece.begin(), piece.end());
    return true;
  });
  return out;
}

}  // namespace tavo
