// What a flip hands to the display is what changed in value, not what was drawn: tiles drawn
// again as they were, or a frame filled and drawn whole again, cost nothing where they show the
// same; the copy of what the display got is what is presented.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/surface.h"

namespace tavo {
namespace {

std::vector<std::uint16_t> presentedPixels(const Surface& s) {
  const PixelView v = s.presented();
  return {v.pixels, v.pixels + static_cast<std::size_t>(v.stride) * v.height};
}
std::vector<std::uint16_t> backPixels(const Surface& s) { return {s.row(0), s.row(0) + 640 * 480}; }

struct Presented : ::testing::Test {
  Surface s;
  Presented() {
    s.fill(rgb565(0, 0, 255));
    s.fillRect({100, 100, 140, 140}, rgb565(255, 255, 0));
    s.presentWhole();
  }
};

TEST_F(Presented, TilesDrawnAgainAsTheyWereAreNotPresented) {
  s.fillRect({100, 100, 140, 140}, rgb565(255, 255, 0));
  EXPECT_TRUE(s.takeChangedRects().empty());
  EXPECT_FALSE(s.anyDirty());
}

TEST_F(Presented, AFrameFilledAndDrawnAgainPresentsOnlyWhatMoved) {
  s.fill(rgb565(0, 0, 255));
  s.fillRect({104, 100, 144, 140}, rgb565(255, 255, 0));  // moved four pixels right
  const std::vector<Rect> rects = s.takeChangedRects();
  // The middle column of tiles is yellow through and through before and after; the rows above
  // and below the square are blue before and after.
  EXPECT_EQ(rects, (std::vector<Rect>{{96, 100, 112, 140}, {128, 100, 144, 140}}));
  EXPECT_EQ(presentedPixels(s), backPixels(s));
  // Filled again in the one colour: the square's tiles change back, the others stay.
  s.fill(rgb565(0, 0, 255));
  const std::vector<Rect> back = s.takeChangedRects();
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(back[0], (Rect{96, 100, 144, 140}));
  EXPECT_EQ(presentedPixels(s), backPixels(s));
  s.fill(rgb565(0, 0, 255));
  EXPECT_TRUE(s.takeChangedRects().empty());
}

TEST_F(Presented, AFillOfAnotherColourPresentsEverything) {
  s.fill(rgb565(0, 0, 0));
  const std::vector<Rect> rects = s.takeChangedRects();
  ASSERT_EQ(rects.size(), 1u);
  EXPECT_EQ(rects[0], s.bounds());
  EXPECT_EQ(presentedPixels(s), backPixels(s));
}

// Frames of random fills and squares (what the title and the board do): after each flip the
// copy is the back surface, and every pixel that changed on the display lies in a rectangle the
// flip handed on.
TEST(PresentedFrames, EveryChangedPixelIsInAPresentedRectangle) {
  Surface s;
  s.fill(0);
  s.presentWhole();
  std::uint32_t state = 99;
  const auto next = [&](std::uint32_t n) {
    state = state * 1103515245u + 12345u;
    return static_cast<int>((state >> 8) % n);
  };
  for (int frame = 0; frame < 60; ++frame) {
    const std::vector<std::uint16_t> before = presentedPixels(s);
    if (next(4) != 0) s.fill(next(5) == 0 ? 0x0841 : 0);
    for (int i = next(12); i > 0; --i) {
      const int x = next(680) - 20, y = next(520) - 20, w = next(45), h = next(45);
      s.fillRect({x, y, x + w, y + h}, static_cast<std::uint16_t>(next(3) == 0 ? 0 : 0x1000 + next(4)));
    }
    const std::vector<Rect> rects = s.takeChangedRects();
    const std::vector<std::uint16_t> after = presentedPixels(s);
    ASSERT_EQ(after, backPixels(s)) << "frame " << frame;
    int outside = 0;
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) {
        const std::size_t at = static_cast<std::size_t>(y) * 640 + static_cast<std::size_t>(x);
        if (before[at] != after[at] &&
            std::none_of(rects.begin(), rects.end(), [&](const Rect& r) { return r.contains(x, y); }))
          ++outside;
      }
    ASSERT_EQ(outside, 0) << "frame " << frame;
  }
}

TEST_F(Presented, AKeptBlockStaysPresentedUntilTheSurfaceChangesUnderIt) {
  // A sprite drawn, presented, and its block put back as it was.
  const Rect block{300, 200, 339, 239};
  const Surface under = s;
  s.fillRect(block, rgb565(255, 0, 0));
  s.takeChangedRects();
  for (int y = block.top; y < block.bottom; ++y)
    std::copy_n(under.row(y) + block.left, block.width(), s.row(y) + block.left);
  s.markDirty(block);
  s.keepPresented(block);
  EXPECT_TRUE(s.keepsPresented(block));
  EXPECT_FALSE(s.keepsPresented(block.moved(1, 0)));
  EXPECT_TRUE(s.takeChangedRects().empty());
  // Presented again for another reason (an overlay left it), it still shows the sprite.
  s.presentAlso({290, 190, 350, 250});
  EXPECT_EQ(s.presented().row(210)[310], rgb565(255, 0, 0));
  s.presentWhole();
  EXPECT_EQ(s.presented().row(210)[310], rgb565(255, 0, 0));
  // Painted the same under it, it is kept; changed under it, it is not.
  s.fillRect({290, 190, 350, 250}, rgb565(0, 0, 255));
  EXPECT_TRUE(s.keepsPresented(block));
  s.fillRect({320, 220, 330, 230}, rgb565(0, 255, 0));
  EXPECT_FALSE(s.keepsPresented(block));
  s.takeChangedRects();
  EXPECT_EQ(s.presented().row(225)[325], rgb565(0, 255, 0));
  // Released, the display shows the back surface there again.
  s.releaseKept();
  s.takeChangedRects();
  EXPECT_EQ(presentedPixels(s), backPixels(s));
}

}  // namespace
}  // namespace tavo
