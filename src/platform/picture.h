#pragma once
// A 24-bit RGB picture in memory, and its BMP file form.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace tavo {

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(Rgb, Rgb) = default;
};

class Picture {
 public:
  Picture() = default;
  Picture(int width, int height);  // all black

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return width_ == 0 || height_ == 0; }

  Rgb pixel(int x, int y) const;
  void setPixel(int x, int y, Rgb colour);
  // Three bytes R, G, B per pixel, rows from the top.
  std::uint8_t* row(int y) { return data_.data() + static_cast<std::size_t>(y) * width_ * 3; }
  const std::uint8_t* row(int y) const { return data_.data() + static_cast<std::size_t>(y) * width_ * 3; }
  std::vector<std::uint8_t>& bytes() { return data_; }
  const std::vector<std::uint8_t>& bytes() const { return data_; }

  // Changes the height, keeping the rows that remain; added rows are black.
  void setHeight(int height);

 private:
  int width_ = 0, height_ = 0;
  std::vector<std::uint8_t> data_;
};

// Largest picture side the reader accepts, so that no header can make it allocate without bound.
constexpr int kMaxBmpSide = 16384;

// Where the pixels of an uncompressed BMP lie in its file.
struct BmpLayout {
  static constexpr std::size_t kHeaderBytes = 54;  // the file header and the 40-byte info header

  int width = 0, height = 0;
  int bytesPerPixel = 3;  // 3 or 4 (B, G, R and a fourth byte)
  bool topDown = false;
  std::size_t dataOffset = 0;
  std::size_t stride = 0;  // bytes per file row, padded to 4

  // The file offset of picture row y (rows counted from the top).
  std::size_t rowOffset(int y) const {
    return dataOffset + stride * static_cast<std::size_t>(topDown ? y : height - 1 - y);
  }
  // One file row as R, G, B bytes.
  void rowToRgb(const std::uint8_t* fileRow, std::uint8_t* rgb) const;
};

// The layout given by the first kHeaderBytes bytes of a BMP file of `fileSize` bytes: 24 or 32
// bits per pixel, uncompressed, bottom-up or top-down, sides up to kMaxBmpSide, every row inside
// the file. Anything else gives nothing.
std::optional<BmpLayout> parseBmpHeader(std::span<const std::uint8_t> header, std::uint64_t fileSize);

// Reads an uncompressed BMP (24 or 32 bits per pixel, bottom-up or top-down).
// Anything else, or a truncated or inconsistent file, gives nothing.
std::optional<Picture> decodeBmp(std::span<const std::uint8_t> file);

// A standard 24-bit uncompressed bottom-up BMP file with a 40-byte info header.
std::vector<std::uint8_t> encodeBmp(const Picture& picture);
// The same file handed to `sink` in pieces of at most about 64 KB, never held whole; false when
// the sink refused a piece.
bool encodeBmp(const Picture& picture, const std::function<bool(std::span<const std::uint8_t>)>& sink);

}  // namespace tavo
