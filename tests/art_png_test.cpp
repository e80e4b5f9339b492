// The PNG writer of the picture generator: the files are read back chunk by chunk, with
// checksums written here and zlib's own inflater, independently of the writer.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <zlib.h>

#include "art/png_writer.h"

namespace tavo {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Works bit by bit, without a table. 0U - (crc & 1U) is all ones when the low bit is set and zero
// otherwise, so the polynomial is applied only for a set bit.
std::uint32_t bitwiseCrc(const std::uint8_t* data, std::size_t n) {
  std::uint32_t crc = 0xFFFFFFFFU;
  for (std::size_t i = 0; i < n; ++i) {
    crc ^= data[i];
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320U & (0U - (crc & 1U)));
  }
  return ~crc;
}

// Both sums are reduced after every byte, so they cannot overflow however long the input is.
std::uint32_t plainAdler(const Bytes& data) {
  std::uint32_t a = 1, b = 0;
  for (std::uint8_t v : data) {
    a = (a + v) % 65521;
    b = (b + a) % 65521;
  }
  return (b << 16) | a;
}

std::uint32_t bigEndian(const Bytes& d, std::size_t at) {
  return (std::uint32_t{d[at]} << 24) | (std::uint32_t{d[at + 1]} << 16) | (std::uint32_t{d[at + 2]} << 8) | d[at + 3];
}

struct Chunk {
  std::string type;
  Bytes data;
};

// The chunks of the file; a failure is recorded for a bad signature, a truncated chunk or a
// wrong CRC.
std::vector<Chunk> readChunks(const Bytes& file) {
  const Bytes signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<Chunk> chunks;
  if (file.size() < 8 || !std::equal(signature.begin(), signature.end(), file.begin())) {
    ADD_FAILURE() << "no PNG signature";
    return chunks;
  }
  for (std::size_t at = 8; at < file.size();) {
    // A chunk has at least 12 bytes: four each for length, type and CRC. The check also keeps the
    // subtraction below from wrapping round.
    if (file.size() - at < 12) {
      ADD_FAILURE() << "truncated chunk header at " << at;
      break;
    }
    const std::uint32_t length = bigEndian(file, at);
    if (file.size() - at - 12 < length) {
      ADD_FAILURE() << "truncated chunk at " << at;
      break;
    }
    Chunk c{std::string(file.begin() + static_cast<std::ptrdiff_t>(at + 4), file.begin() + static_cast<std::ptrdiff_t>(at + 8)),
            Bytes(file.begin() + static_cast<std::ptrdiff_t>(at + 8), file.begin() + static_cast<std::ptrdiff_t>(at + 8 + length))};
    // The CRC covers the type and the data but not the length, hence the start at at + 4 and the
    // length + 4 bytes. A mismatch is recorded and reading goes on.
    EXPECT_EQ(bigEndian(file, at + 8 + length), bitwiseCrc(file.data() + at + 4, length + 4)) << c.type << " CRC";
    chunks.push_back(std::move(c));
    at += 12 + length;
  }
  return chunks;
}

// The bytes of a zlib stream of `size` bytes, inflated by zlib, its header and Adler-32 checked.
std::optional<Bytes> inflated(const Bytes& z, std::size_t size) {
  // Two header bytes and four of Adler-32 are the least a stream can have. The method must be 8
  // (deflate), the header a multiple of 31 and the preset dictionary bit clear: 0x78 0x9C is
  // 30876, which is 996 * 31.
  if (z.size() < 6 || (z[0] & 0x0F) != 8 || ((z[0] << 8) | z[1]) % 31 != 0 || (z[1] & 0x20) != 0) return std::nullopt;
  // The spare byte lets a stream that is one byte too long inflate and then fail on its length.
  Bytes out(size + 1);
  uLongf length = static_cast<uLongf>(out.size());
  if (uncompress(out.data(), &length, z.data(), static_cast<uLong>(z.size())) != Z_OK || length != size) return std::nullopt;
  out.resize(length);
  if (bigEndian(z, z.size() - 4) != plainAdler(out)) return std::nullopt;
  return out;
}

// Each channel follows its own formula, so swapped channels, rows or columns show up in the
// comparison. The casts wrap the values modulo 256.
art::RgbaImage patterned(int width, int height) {
  art::RgbaImage image{width, height, {}};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      image.pixels.insert(image.pixels.end(), {static_cast<std::uint8_t>(x * 7 + y), static_cast<std::uint8_t>(y * 13),
                                               static_cast<std::uint8_t>(x ^ y), static_cast<std::uint8_t>(255 - x)});
  return image;
}

TEST(ArtPng, ChecksumsMatchTheirStandardCheckValues) {
  const std::string digits = "123456789", word = "Wikipedia";
  EXPECT_EQ(art::crc32(Bytes(digits.begin(), digits.end())), 0xCBF43926U);
  EXPECT_EQ(art::adler32(Bytes(word.begin(), word.end())), 0x11E60398U);
  EXPECT_EQ(art::adler32({}), 1U);
  // Long input: the sums are reduced often enough not to overflow.
  const Bytes ones(100000, 0xFF);
  EXPECT_EQ(art::adler32(ones), plainAdler(ones));
  EXPECT_EQ(art::crc32(ones), bitwiseCrc(ones.data(), ones.size()));
}

TEST(ArtPng, FilesReadBackToTheSamePixelsCompressed) {
  // The sizes sit around deflate's limit of 65535 bytes for a stored block: 5461 x 3 gives (5461 *
  // 4 + 1) * 3 = 65535 raw bytes exactly, 150 x 120 gives 72120, and 16 x 4200 needs several such
  // blocks.
  const struct {
    int width, height;
    bool flat;
    std::size_t atMostPercent;  // of the raw rows, besides the stream's own 11 bytes at most
  } cases[] = {{1, 1, false, 100}, {3, 2, false, 100}, {5461, 3, false, 100}, {150, 120, false, 100},
               {16, 4200, false, 100}, {256, 256, true, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    art::RgbaImage image = patterned(c.width, c.height);
    if (c.flat) std::fill(image.pixels.begin(), image.pixels.end(), std::uint8_t{90});
    const std::vector<Chunk> chunks = readChunks(art::encodePng(image));
    ASSERT_EQ(chunks.size(), 3U);
    EXPECT_EQ(chunks[0].type, "IHDR");
    EXPECT_EQ(chunks[1].type, "IDAT");
    EXPECT_EQ(chunks[2].type, "IEND");
    EXPECT_TRUE(chunks[2].data.empty());
    const Bytes& h = chunks[0].data;
    ASSERT_EQ(h.size(), 13U);
    EXPECT_EQ(bigEndian(h, 0), static_cast<std::uint32_t>(c.width));
    EXPECT_EQ(bigEndian(h, 4), static_cast<std::uint32_t>(c.height));
    EXPECT_EQ(Bytes(h.begin() + 8, h.end()), (Bytes{8, 6, 0, 0, 0}));  // 8-bit RGBA, no interlace
    const std::size_t rowBytes = static_cast<std::size_t>(c.width) * 4 + 1;
    const std::optional<Bytes> raw = inflated(chunks[1].data, rowBytes * c.height);
    ASSERT_TRUE(raw);
    // Both sides are in hundredths of a byte, so 1100 stands for 11 bytes: two of header, four of
    // Adler-32 and five for a stored block. The flat picture has 262400 raw bytes and may take
    // 2635.
    EXPECT_LE(chunks[1].data.size() * 100, raw->size() * c.atMostPercent + 1100);
    if (c.flat) {
      // Byte 2 is the first after the zlib header; its bits 1 and 2 hold the type of the first
      // block, and 0 means stored.
      EXPECT_NE(chunks[1].data[2] & 0x06, 0) << "a stored block";
    }
    Bytes pixels;
    for (int y = 0; y < c.height; ++y) {
      EXPECT_EQ((*raw)[rowBytes * y], 0) << "filter of row " << y;
      pixels.insert(pixels.end(), raw->begin() + static_cast<std::ptrdiff_t>(rowBytes * y + 1),
                    raw->begin() + static_cast<std::ptrdiff_t>(rowBytes * (y + 1)));
    }
    EXPECT_EQ(pixels, image.pixels);
  }
}

TEST(ArtPng, InconsistentImagesGiveNoFile) {
  // Several cases have a byte count that fits: -2 x -3 multiplies to 6 pixels and 24 bytes, so
  // only a check of the signs refuses it, and only the side limit refuses the last one. 15 and 17
  // bytes miss the 16 of a 2 x 2 picture by one.
  const struct {
    int width, height;
    std::size_t bytes;
  } cases[] = {
      {0, 0, 0},  {0, 4, 0},  {4, 0, 0},  {-2, -3, 24}, {-2, 3, 24}, {2, 2, 15}, {2, 2, 17}, {2, 2, 0},
      {art::kMaxPngSide + 1, 1, (art::kMaxPngSide + 1) * 4U},
  };
  for (const auto& c : cases) {
    const art::RgbaImage image{c.width, c.height, Bytes(c.bytes, 7)};
    EXPECT_TRUE(art::encodePng(image).empty()) << c.width << " x " << c.height << ", " << c.bytes << " bytes";
  }
}

}  // namespace
}  // namespace tavo
