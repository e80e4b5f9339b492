// The tooltip: a box the size of its text, below the pointer, kept inside the picture.
#include <gtest/gtest.h>

#include "platform/headless/headless_host.h"
#include "platform/widgets/tooltip.h"

namespace tavo {
namespace {

TEST(Tooltip, StandsBelowThePointerOrAboveItAndAlwaysInsideThePicture) {
  HeadlessHost host;
  Tooltip tip(host.text());
  tip.setText("Potrójne punkty");
  const TextExtent text = host.text().measure(tip.font, "Potrójne punkty");
  EXPECT_GT(tip.width(), text.width);
  // The box may add a border and padding to its text, but fewer than 12 pixels across and 8 down.
  EXPECT_LT(tip.width(), text.width + 12);
  EXPECT_GT(tip.height(), text.height);
  EXPECT_LT(tip.height(), text.height + 8);
  struct Case {
    int x, y;
    bool below;
  };
  // At y 470 a box starting 20 lower would begin at 490, past the picture's 480 rows, so it must
  // go above the pointer. At x 630 it has to be shifted left to fit.
  for (const Case c : {Case{60, 100, true}, Case{630, 100, true}, Case{60, 470, false}, Case{639, 479, false},
                       Case{0, 0, true}}) {
    tip.placeAtPointer(c.x, c.y, 20);
    const Rect box = tip.bounds();
    EXPECT_GE(box.left, 0) << c.x << "," << c.y;
    EXPECT_GE(box.top, 0) << c.x << "," << c.y;
    EXPECT_LE(box.right, kSurfaceWidth) << c.x << "," << c.y;
    EXPECT_LE(box.bottom, kSurfaceHeight) << c.x << "," << c.y;
    if (c.below)
      EXPECT_GE(box.top, c.y + 20) << c.x << "," << c.y;  // clear of the pointer's picture
    else
      EXPECT_LT(box.bottom, c.y) << c.x << "," << c.y;
  }
}

TEST(Tooltip, ANewTextOfTheSameSizeIsPaintedAgain) {
  HeadlessHost host;
  Tooltip tip(host.text());
  tip.setText("12");
  const Pixmap first = tip.pixels();
  // Taking the recorded changes clears them, so what changed() reports later comes from the second
  // setText alone.
  tip.pixels().takeChanged();
  tip.setText("21");  // digits are all of one width
  // Equal widths are a precondition of the loop below, which reads both pixmaps by the size of the
  // first.
  ASSERT_EQ(tip.width(), first.width());
  EXPECT_EQ(tip.pixels().changed(), tip.pixels().bounds());
  bool differs = false;
  for (int y = 0; y < first.height(); ++y)
    for (int x = 0; x < first.width(); ++x) differs |= first.pixel(x, y) != tip.pixels().pixel(x, y);
  EXPECT_TRUE(differs);
}

}  // namespace
}  // namespace tavo
