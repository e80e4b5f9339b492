#pragma once
// A 24-bit RGB picture in memory, and its BMP file form.
#include <cstdint>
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

// Reads an uncompressed BMP (24 or 32 bits per pixel, bottom-up or top-down).
// Anything else, or a truncated or inconsistent file, gives nothing.
std::optional<Picture> decodeBmp(std::span<const std::uint8_t> file);

// A standard 24-bit uncompressed bottom-up BMP file with a 40-byte info header.
std::vector<std::uint8_t> encodeBmp(const Picture& picture);

}  // namespace tavo
