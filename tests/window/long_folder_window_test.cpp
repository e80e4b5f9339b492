// The real game in a folder whose path is about 5,000 characters long: the notice of a damaged
// kept game lies inside the window, with its OK, and a tap on that OK closes it. The screenshot
// is kept in the build folder.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <optional>

#include "long_path.h"
#include "platform/widgets/classic_look.h"
#include "platform/widgets/message_box.h"
#include "rules/kept_game_file.h"
#include "test_support.h"
#include "window/window_support.h"

namespace tavo {
namespace {

using window::RealGame;
using window::Shot;

// The folders of testing::longFolderPath below `base`, made one at a time from the one above (no
// call of the system takes a path that long), with two links through them: base/in leads to the
// middle folder, and its own "in" to the deepest. Returns base/in/in.
std::filesystem::path makeLongFolder(const std::filesystem::path& base) {
  const int middle = testing::kLongPathFolders / 2;
  std::string toMiddle, fromMiddle;
  int at = ::open(base.c_str(), O_RDONLY | O_DIRECTORY);
  int middleFolder = -1;
  for (int i = 0; i < testing::kLongPathFolders && at >= 0; ++i) {
    const std::string name = testing::longFolderName(i);
    std::string& link = i < middle ? toMiddle : fromMiddle;
    link += (link.empty() ? "" : "/") + name;
    ::mkdirat(at, name.c_str(), 0755);
    const int next = ::openat(at, name.c_str(), O_RDONLY | O_DIRECTORY);
    if (at != middleFolder) ::close(at);
    at = next;
    if (i + 1 == middle) middleFolder = at;
  }
  if (at >= 0 && at != middleFolder) ::close(at);
  if (middleFolder < 0) return {};
  const bool linked = ::symlinkat(toMiddle.c_str(), AT_FDCWD, (base / "in").c_str()) == 0 &&
                      ::symlinkat(fromMiddle.c_str(), middleFolder, "in") == 0;
  ::close(middleFolder);
  return linked ? base / "in" / "in" : std::filesystem::path();
}

bool isCaption(Rgb c) { return c.r <= 40 && c.b >= 110 && c.b > c.g + 40; }
bool isHighlight(Rgb c) { return c.r >= 248 && c.g >= 248 && c.b >= 248; }

// The message box over the middle of the drawing area, found by its caption bar crossing the
// middle column and by the light edge of its frame down its left side; drawing-area pixels.
std::optional<Rect> messageBoxOn(const Shot& s) {
  const int middle = kSurfaceWidth / 2;
  for (int y = 0, run = 0; y < kSurfaceHeight; ++y) {
    run = isCaption(s.drawingArea(middle, y)) ? run + 1 : 0;
    if (run != Dialog::kCaptionHeight || (y + 1 < kSurfaceHeight && isCaption(s.drawingArea(middle, y + 1)))) continue;
    const int captionTop = y + 1 - run;
    int barLeft = middle;
    while (barLeft > 0 && isCaption(s.drawingArea(barLeft - 1, captionTop))) --barLeft;
    const int left = barLeft - Dialog::kFrame, top = captionTop - Dialog::kFrame;
    if (left < 0 || top < 0 || !isHighlight(s.drawingArea(left + 1, top + 1))) continue;
    int lastLight = top + 1;
    while (lastLight + 1 < kSurfaceHeight && isHighlight(s.drawingArea(left + 1, lastLight + 1))) ++lastLight;
    return Rect{left, top, kSurfaceWidth - left, lastLight + 2};
  }
  return std::nullopt;
}

class LongFolderWindow : public window::WindowTest {
 protected:
  ~LongFolderWindow() override {
    // Deeper than the standard library's removal reaches.
    std::system(("rm -rf '" + dir_.path().string() + "'").c_str());
  }
  testing::TempDir dir_;
};

TEST_F(LongFolderWindow, TheNoticeOfADamagedKeptGameFitsAndATapOnItsOkClosesIt) {
  const std::filesystem::path folder = makeLongFolder(dir_.path());
  ASSERT_FALSE(folder.empty()) << "the long folder";
  std::ofstream(folder / kKeptGameFileName) << "no kept game of ours";
  RealGame game(folder, display());
  ASSERT_TRUE(game.open()) << game.log();
  game.key("F2");  // "Nowa gra" finds the damaged kept game
  const std::optional<Shot> shot =
      game.captureWhen([](const Shot& s) { return messageBoxOn(s).has_value(); }, "long-folder-notice.png");
  ASSERT_TRUE(shot);
  const std::optional<Rect> box = messageBoxOn(*shot);
  ASSERT_TRUE(box) << "no notice";
  EXPECT_GE(box->top, 0);
  ASSERT_LE(box->bottom, kSurfaceHeight) << "the box runs off the window";

  // The OK button in the middle of the box's bottom row.
  const int okY = box->bottom - Dialog::kFrame - MessageBox::kMargin - MessageBox::kButtonHeight / 2;
  game.xdo("mousemove --window " + game.window() + " " + std::to_string(kSurfaceWidth / 2) + " " +
           std::to_string(okY + kMenuBarHeight) + " click 1");
  const std::optional<Shot> after = game.captureWhen([](const Shot& s) { return !messageBoxOn(s); });
  ASSERT_TRUE(after);
  EXPECT_FALSE(messageBoxOn(*after)) << "the tap on OK left the notice up";
  EXPECT_TRUE(game.running());
}

}  // namespace
}  // namespace tavo
