#pragma once
// An RGBA image as an uncompressed 32-bit BMP file whose fourth byte of each pixel is its alpha,
// the form in which the game carries its own window icon.
#include <cstdint>
#include <vector>

#include "art/png_writer.h"

namespace tavo::art {

// Bottom-up rows of B, G, R, A; empty when the image is empty or its buffer does not hold
// exactly width × height × 4 bytes.
std::vector<std::uint8_t> encodeBmpWithAlpha(const RgbaImage& image);

}  // namespace tavo::art
