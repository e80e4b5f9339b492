#include "platform/surface.h"

#include <gtest/gtest.h>

namespace tavo {
namespace {

TEST(Surface, DirtyRectsCoverWhatChangedAndAreCleared) {
  Surface s;
  s.takeDirtyRects();
  s.fillRect({10, 10, 50, 50}, 0xFFFF);
  s.fillRect({600, 470, 640, 480}, 0x1234);
  const auto rects = s.takeDirtyRects();
  ASSERT_EQ(rects.size(), 2u);
  // Whole tile columns, the rows that changed.
  EXPECT_EQ(rects[0], (Rect{0, 10, 64, 50}));
  EXPECT_EQ(rects[1], (Rect{592, 470, 640, 480}));
  EXPECT_FALSE(s.anyDirty());
  EXPECT_TRUE(s.takeDirtyRects().empty());
}

TEST(Surface, FillRectIsClipped) {
  Surface s;
  s.fillRect({-5, -5, 3, 2}, 0xABCD);
  EXPECT_EQ(s.pixel(0, 0), 0xABCD);
  EXPECT_EQ(s.pixel(2, 1), 0xABCD);
  EXPECT_EQ(s.pixel(3, 1), 0);
}

// A fill leaves alone the tiles that still hold its colour; whatever was drawn since goes.
TEST(Surface, AFillCoversWhatWasDrawnSinceTheLastFill) {
  Surface s;
  const auto uniform = [&s](std::uint16_t c) {
    for (int y = 0; y < kSurfaceHeight; ++y)
      for (int x = 0; x < kSurfaceWidth; ++x)
        if (s.pixel(x, y) != c) return false;
    return true;
  };
  s.fill(0x1234);
  s.fillRect({30, 30, 50, 50}, 0xFFFF);
  s.fillRect({620, 470, 640, 480}, 0xFFFF);
  s.takeChangedRects();
  s.fill(0x1234);
  EXPECT_TRUE(uniform(0x1234));
  s.fillRect({0, 0, 1, 1}, 7);
  s.fill(0x0001);  // another colour: everything
  EXPECT_TRUE(uniform(0x0001));
}

}  // namespace
}  // namespace tavo
