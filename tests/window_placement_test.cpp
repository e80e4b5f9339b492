/*
 * Checks resizedKeepingCentre() with a table of named cases, comparing the whole returned
 * rectangle each time. Every row gives an old window, a new size, a usable area and frame borders.
 * The rows cover plain resizing, rounding of odd differences, and pushing the window back when it
 * would leave the area.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/window_placement.h"

namespace tavo {
namespace {

TEST(WindowPlacement, ANewSizeKeepsTheCentreAndStaysOnTheUsableArea) {
  const Rect screen{0, 0, 1920, 1080};
  const FrameBorders openbox{20, 1, 1, 1};
  struct Case {
    const char* name;
    Rect window;
    int width, height;
    Rect usable;
    FrameBorders borders;
    Rect expected;
  };
  // First row: the centre (961, 560) stays while 1280 × 1000 becomes 640 × 500, giving 641..1281
  // by 310..810. Rows with an empty usable area expect no pushing back, so negative coordinates
  // survive there.
  for (const Case& c : std::vector<Case>{
           {"zoom 2 to 1 under openbox", {321, 60, 1601, 1060}, 640, 500, screen, openbox, {641, 310, 1281, 810}},
           {"and back", {641, 310, 1281, 810}, 1280, 1000, screen, openbox, {321, 60, 1601, 1060}},
           {"a moved window keeps its own centre", {100, 30, 1380, 1030}, 640, 500, screen, {}, {420, 280, 1060, 780}},
           {"an odd difference is halved downwards", {0, 0, 101, 101}, 100, 100, {}, {}, {0, 0, 100, 100}},
           {"and left of the screen too", {-11, -11, 0, 0}, 10, 10, {}, {}, {-11, -11, -1, -1}},
           {"growing past the bottom moves it up", {641, 700, 1281, 1200}, 1280, 1000, screen, openbox,
            {321, 79, 1601, 1079}},
           {"the frame's title stays on the screen", {641, 0, 1281, 500}, 1280, 1000, screen, openbox,
            {321, 20, 1601, 1020}},
           {"onto a panel-free area", {1700, 500, 1840, 600}, 640, 500, {0, 30, 1920, 1080}, {},
            {1280, 300, 1920, 800}},
           {"too tall for it: its top stays visible", {0, 100, 640, 600}, 640, 1300, {0, 0, 1920, 1080}, openbox,
            {1, 20, 641, 1320}},
       }) {
    SCOPED_TRACE(c.name);
    const Rect r = resizedKeepingCentre(c.window, c.width, c.height, c.usable, c.borders);
    EXPECT_EQ(r, c.expected) << r.left << "," << r.top << " " << r.right << "," << r.bottom;
  }
}

}  // namespace
}  // namespace tavo
