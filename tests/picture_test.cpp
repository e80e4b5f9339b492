/*
 * Checks that pictures survive being written as BMP and read back, and that damaged files are
 * refused.
 */
#include "platform/picture.h"

#include <gtest/gtest.h>

namespace tavo {
namespace {

TEST(Bmp, RoundTripKeepsEveryPixelAndHasTheStandardSize) {
  Picture p(40, 3);
  p.setPixel(0, 0, {255, 105, 105});
  p.setPixel(39, 2, {8, 8, 8});
  const auto file = encodeBmp(p);
  // A row of 40 pixels takes 120 bytes, already a multiple of four, so no padding is added.
  EXPECT_EQ(file.size(), 54u + 120u * 3u);
  const auto back = decodeBmp(file);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->bytes(), p.bytes());
}

TEST(Bmp, SheetOfTheCacheLayoutIsExactlySized) {
  EXPECT_EQ(encodeBmp(Picture(40, 10560)).size(), 1267254u);
}

TEST(Bmp, DamagedFilesGiveNothing) {
  auto file = encodeBmp(Picture(4, 4));
  EXPECT_FALSE(decodeBmp(std::span(file).first(60)));  // truncated pixel data
  auto huge = file;
  huge[22] = 0xFF;
  huge[23] = 0xFF;
  huge[24] = 0xFF;
  // Bytes 22 to 25 hold the height, lowest byte first.
  huge[25] = 0x7F;  // a height that would need gigabytes
  EXPECT_FALSE(decodeBmp(huge));
  auto paletted = file;
  paletted[28] = 8;
  EXPECT_FALSE(decodeBmp(paletted));
  EXPECT_FALSE(decodeBmp({}));
}

}  // namespace
}  // namespace tavo
