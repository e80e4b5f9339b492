// The real game in a real window on an X server of the test's own: F2 starts a game whose board and
// preview stand where they belong, a ball clicked and then an empty square clicked moves there,
// and F10, answered Tak, ends the program with its settings written.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/resources.h"
#include "platform/picture.h"
#include "platform/widgets/presentation.h"
#include "rules/bonuses.h"
#include "rules/kept_game_file.h"
#include "test_support.h"
#include "view/bonus_bar.h"
#include "window/desktop_support.h"
#include "window/window_support.h"

namespace tavo {
namespace {

using namespace std::chrono_literals;

using window::RealGame;
using window::sameOnSurface;
using window::Shot;


// A square (or preview slot) shows a piece when its middle no longer shows the plain stone tile.
bool showsAPiece(const Shot& s, const Picture& tile, int left, int top) {
  int differing = 0;
  for (auto [dx, dy] : {std::pair{22, 22}, {12, 22}, {32, 22}, {22, 12}, {22, 32}})
    differing += !sameOnSurface(s.drawingArea(left + dx, top + dy), tile.pixel(dx, dy));
  return differing >= 3;
}

// How much of a square's middle is strongly coloured: balls are, bombs (dark iron) are not.
int colourfulness(const Shot& s, int left, int top) {
  int colourful = 0;
  for (int dy = 8; dy <= 32; dy += 4)
    for (int dx = 8; dx <= 32; dx += 4) {
      const Rgb c = s.drawingArea(left + dx, top + dy);
      colourful += std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) > 70;
    }
  return colourful;
}

class GameWindow : public window::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    game_.emplace(dir_.path(), display());
    ASSERT_TRUE(game_->open()) << "the game's window did not appear";
  }

  // A click on a pixel of the drawing area.
  void click(int x, int y) { game_->click(x, y + kMenuBarHeight); }
  template <typename Ready>
  std::optional<Shot> captureWhen(Ready ready, const std::string& keepAs) {
    return game_->captureWhen(ready, keepAs);
  }

  testing::TempDir dir_;
  std::optional<RealGame> game_;
};

TEST_F(GameWindow, F2StartsAGameThatTheMousePlays) {
  const auto tile = decodeBmp(builtinResource("BITMAP_KRATKA"));
  const auto background = decodeBmp(builtinResource("BITMAP_TLO"));
  ASSERT_TRUE(tile && background);
  // The default 9 x 9 board is centred on (356, 239); the preview column stands at x 587.
  const int boardLeft = 158, boardTop = 41;
  auto pieces = [&](const Shot& s) {
    std::vector<std::pair<int, int>> found;
    for (int y = 0; y < 9; ++y)
      for (int x = 0; x < 9; ++x)
        if (showsAPiece(s, *tile, boardLeft + 44 * x, boardTop + 44 * y)) found.emplace_back(x, y);
    return found;
  };
  game_->xdo("mousemove --window " + game_->window() + " 5 " + std::to_string(5 + kMenuBarHeight));  // off the board
  game_->key("F2");
  // The first three pieces grow in and the preview shows the next three.
  const auto before = captureWhen(
      [&](const Shot& s) {
        return pieces(s).size() == 3 && showsAPiece(s, *tile, 587, 19 + 88);
      },
      "window-game.png");
  ASSERT_TRUE(before) << "screenshot";
  for (int i = 0; i < 9; ++i) {
    EXPECT_TRUE(sameOnSurface(before->drawingArea(boardLeft + 44 * i + 1, boardTop + 1), tile->pixel(1, 1))) << "column " << i;
    EXPECT_TRUE(sameOnSurface(before->drawingArea(boardLeft + 1, boardTop + 44 * i + 1), tile->pixel(1, 1))) << "row " << i;
  }
  EXPECT_TRUE(sameOnSurface(before->drawingArea(boardLeft - 3, boardTop - 3), background->pixel(boardLeft - 3, boardTop - 3)));
  for (int slot = 0; slot < 5; ++slot) {
    EXPECT_TRUE(sameOnSurface(before->drawingArea(587 + 1, 19 + 44 * slot + 1), tile->pixel(1, 1))) << "preview " << slot;
    if (slot < 3) {
      EXPECT_TRUE(showsAPiece(*before, *tile, 587, 19 + 44 * slot)) << "preview " << slot;
    } else {  // the red cross of a slot the rules leave unused runs through the middle
      const Rgb middle = before->drawingArea(587 + 22, 19 + 44 * slot + 22);
      EXPECT_GT(middle.r, 150) << "preview " << slot;
      EXPECT_LT(middle.g, 100) << "preview " << slot;
    }
  }

  const std::vector<std::pair<int, int>> balls = pieces(*before);
  ASSERT_EQ(balls.size(), 3u) << "the first balls";

  // The first ball goes to a free neighbour square.
  const auto [bx, by] = *std::max_element(balls.begin(), balls.end(), [&](auto a, auto b) {
    return colourfulness(*before, boardLeft + 44 * a.first, boardTop + 44 * a.second) <
           colourfulness(*before, boardLeft + 44 * b.first, boardTop + 44 * b.second);
  });
  auto occupied = [&](int x, int y) {
    for (auto b : balls)
      if (b == std::pair{x, y}) return true;
    return false;
  };
  int tx = -1, ty = -1;
  for (auto [dx, dy] : {std::pair{1, 0}, {0, 1}, {-1, 0}, {0, -1}}) {
    const int x = bx + dx, y = by + dy;
    if (x >= 0 && x < 9 && y >= 0 && y < 9 && !occupied(x, y)) {
      tx = x;
      ty = y;
      break;
    }
  }
  ASSERT_GE(tx, 0);
  click(boardLeft + 44 * bx + 22, boardTop + 44 * by + 22);
  // The tick that took the click draws the selected ball shaking, under the cursor: then the next.
  const Rect picked{boardLeft + 44 * bx, boardTop + 44 * by, boardLeft + 44 * bx + 44, boardTop + 44 * by + 44};
  ASSERT_TRUE(captureWhen([&](const Shot& s) { return !s.sameIn(*before, picked); }, ""));
  click(boardLeft + 44 * tx + 22, boardTop + 44 * ty + 22);
  // The move scored nothing, so three new balls come.
  const auto after = captureWhen([&](const Shot& s) { return pieces(s).size() == 6; }, "window-moved.png");
  ASSERT_TRUE(after);
  EXPECT_TRUE(showsAPiece(*after, *tile, boardLeft + 44 * tx, boardTop + 44 * ty)) << "the ball arrived";
  EXPECT_EQ(pieces(*after).size(), 6u);

  game_->key("F10");  // asks "Czy na pewno chcesz opuścić grę?"
  ASSERT_TRUE(game_->answer("Return")) << "the question";  // Tak
  EXPECT_TRUE(game_->ends());
  EXPECT_EQ(std::filesystem::file_size(dir_.path() / "tavo.kfg"), 2352u);
  for (int i = 0; i < 10; ++i)
    EXPECT_EQ(std::filesystem::file_size(dir_.path() / "dane" / ("k" + std::to_string(i) + ".dat")), 1267254u);
}

// On the title a click on the menu bar starts nothing; a click in the picture starts a game.
TEST_F(GameWindow, AClickInTheTitlesPictureStartsAGame) {
  const auto tile = decodeBmp(builtinResource("BITMAP_KRATKA"));
  ASSERT_TRUE(tile);
  const int boardLeft = 158, boardTop = 41;
  // The corner of the last square, which no piece and no open menu covers.
  const auto boardShows = [&](const Shot& s) {
    return sameOnSurface(s.drawingArea(boardLeft + 44 * 8 + 1, boardTop + 44 * 8 + 1), tile->pixel(1, 1));
  };
  game_->click(600, kMenuBarHeight / 2);  // on the bar, right of its captions
  // Then the menu "Gra" opened: once its drop-down shows, the click before it has been taken.
  game_->click(14, kMenuBarHeight / 2);
  const auto dropDown = [](const Shot& s) { return window::isFace(s.at(145, kMenuBarHeight + 20)); };
  const auto title = captureWhen(dropDown, "window-title-bar-click.png");
  ASSERT_TRUE(title && dropDown(*title));
  EXPECT_FALSE(boardShows(*title));
  game_->key("Escape");
  // The first balls once they have grown; the square under the pointer, highlighted and under
  // the large cursor, aside.
  const int underX = (300 - boardLeft) / 44, underY = (200 - boardTop) / 44;
  const auto pieces = [&](const Shot& s) {
    int count = 0;
    for (int y = 0; y < 9; ++y)
      for (int x = 0; x < 9; ++x)
        count += (x != underX || y != underY) && showsAPiece(s, *tile, boardLeft + 44 * x, boardTop + 44 * y);
    return count;
  };
  click(300, 200);
  const auto game =
      captureWhen([&](const Shot& s) { return boardShows(s) && pieces(s) >= 2; }, "window-title-click.png");
  ASSERT_TRUE(game) << "no game started";
  EXPECT_LE(pieces(*game), 3);
}

// A tap on a row of the bonus bar uses its bonus: a kept game holding one new preview is
// continued, and the tap on the row takes the preview anew and leaves the row empty.
class GameWindowWithABonus : public window::WindowTest {
 protected:
  testing::TempDir dir_;
};

TEST_F(GameWindowWithABonus, ATapOnTheBonusBarUsesItsRow) {
  {
    testing::HeadlessGame kept;
    kept.rules().bonusesOn = 1;
    kept.form.nowa_gra();
    kept.form.game.bonus.rerollCount = 1;
    ASSERT_TRUE(writeKeptGame(dir_.path() / kKeptGameFileName, keptGameBytes(kept.form.keptGameNow())));
  }
  const auto background = decodeBmp(builtinResource("BITMAP_TLO"));
  ASSERT_TRUE(background);
  const Rect row = bonusBarRowRect(bar_row::kReroll);
  const int x = (row.left + row.right) / 2, y = (row.top + row.bottom) / 2;
  const auto rowEmpty = [&](const Shot& s) {
    int differing = 0;
    for (int dx = -30; dx <= 30; dx += 10) differing += !sameOnSurface(s.drawingArea(x + dx, y), background->pixel(x + dx, y));
    return differing == 0;
  };
  RealGame game(dir_.path(), display());
  ASSERT_TRUE(game.open());
  game.key("F2");  // "Kontynuować przerwaną grę?"
  auto asked = [](const Shot& s) { return window::isFace(s.drawingArea(205, 290)); };
  ASSERT_TRUE(asked(*game.captureWhen(asked)));
  game.key("Return");  // Tak
  const auto held = game.captureWhen([&](const Shot& s) { return !asked(s) && !rowEmpty(s); }, "window-bonus-held.png");
  ASSERT_TRUE(held && !rowEmpty(*held)) << "the bar shows the bonus";
  game.click(x, y + kMenuBarHeight);
  game.xdo("mousemove --window " + game.window() + " 620 480");  // the large cursor off the row
  const auto used = game.captureWhen(rowEmpty, "window-bonus-used.png");
  ASSERT_TRUE(used);
  EXPECT_TRUE(rowEmpty(*used)) << "the tap used the bonus";
}

// The large cursor is drawn only while the pointer is over the window: not at a start with the
// pointer outside, and taken off when the pointer leaves through an edge.
class LargeCursorWindow : public window::WindowTest {
 protected:
  testing::TempDir dir_;
};

TEST_F(LargeCursorWindow, TheCursorIsDrawnOnlyWhileThePointerIsOverTheWindow) {
  const auto background = decodeBmp(builtinResource("BITMAP_TLO"));
  ASSERT_TRUE(background);
  // The 39-pixel block at (left, top) of the drawing area shows the background, no cursor.
  const auto plain = [&](const Shot& s, int left, int top) {
    for (int y = top; y < top + 39; ++y)
      for (int x = left; x < left + 39; ++x)
        if (!sameOnSurface(s.drawingArea(x, y), background->pixel(x, y))) return false;
    return true;
  };
  std::system(("env DISPLAY=" + display() + " xdotool mousemove 5 5").c_str());  // off the window
  RealGame game(dir_.path(), display());
  ASSERT_TRUE(game.open());
  game.key("F2");
  const auto started = game.captureWhen([&](const Shot& s) { return plain(s, 0, 300); }, "window-cursor-outside.png");
  ASSERT_TRUE(started && plain(*started, 0, 300)) << "the playing screen";
  EXPECT_TRUE(plain(*started, 0, 0)) << "no cursor at the window's corner";

  game.xdo("mousemove --window " + game.window() + " 0 " + std::to_string(300 + kMenuBarHeight));
  const auto inside = game.captureWhen([&](const Shot& s) { return !plain(s, 0, 300); });
  ASSERT_TRUE(inside && !plain(*inside, 0, 300)) << "the cursor drawn at the pointer";

  const std::string where = game.geometry();
  int x = 0, y = 0;
  ASSERT_EQ(std::sscanf(where.c_str() + where.find("Position: "), "Position: %d,%d", &x, &y), 2) << where;
  game.xdo("mousemove " + std::to_string(x - 40) + " " + std::to_string(y + 300 + kMenuBarHeight));  // out at the left
  const auto left = game.captureWhen([&](const Shot& s) { return plain(s, 0, 300); }, "window-cursor-left.png");
  ASSERT_TRUE(left);
  EXPECT_TRUE(plain(*left, 0, 300)) << "the cursor went with the pointer";
}

}  // namespace
}  // namespace tavo
