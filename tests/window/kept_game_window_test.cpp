// A game quit in the real window with F10 and Tak is kept in its file; the next start asks at
// "Nowa gra" whether to continue it, and Tak shows its board again; killed while it goes on, it is
// offered again. Screenshots are kept in the build folder.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/file_io.h"
#include "rules/kept_game_file.h"
#include "test_support.h"
#include "window/desktop_support.h"
#include "window/window_support.h"

namespace tavo {
namespace {

using window::isFace;
using window::RealGame;
using window::Shot;
using namespace std::chrono_literals;

// The default colours in play are all vivid, a bomb is black; a square's tile is light grey.
bool isVivid(Rgb c) { return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) > 60; }
bool isDark(Rgb c) { return std::max({c.r, c.g, c.b}) < 120; }

// Which squares of the kept game show a piece: a point of a ball's body left of its face, or the
// middle of a bomb.
std::string ballsShown(const Shot& s, const KeptGame& g) {
  std::string rows;
  const int left = 334 - 22 * g.rules().lastColumn, top = 217 - 22 * g.rules().lastRow;
  for (int y = 0; y <= g.rules().lastRow; ++y, rows += '/')
    for (int x = 0; x <= g.rules().lastColumn; ++x) {
      const int squareLeft = left + 44 * x, squareTop = top + 44 * y;
      const bool ball = isVivid(s.drawingArea(squareLeft + 9, squareTop + 24));
      const bool bomb = isDark(s.drawingArea(squareLeft + 22, squareTop + 26));
      rows += ball || bomb ? 'o' : '.';
    }
  return rows;
}

std::string ballsKept(const KeptGame& g) {
  std::string rows;
  for (int y = 0; y <= g.rules().lastRow; ++y, rows += '/')
    for (int x = 0; x <= g.rules().lastColumn; ++x) rows += g.state.board.planes.cells[squareIndex(x, y)] != 0 ? 'o' : '.';
  return rows;
}

class KeptGameWindow : public window::WindowTest {
 protected:
  testing::TempDir dir_;
};

TEST_F(KeptGameWindow, AGameQuitWithF10IsContinuedAtTheNextStartAndOfferedAgainAfterAKill) {
  {
    RealGame game(dir_.path(), display());
    ASSERT_TRUE(game.open());
    game.key("F2");
    game.captureSettled({158, 41, 554, 437});  // the first balls have grown
    game.key("F10");                             // "Czy na pewno chcesz opuścić grę?"
    ASSERT_TRUE(game.answer("Return"));          // Tak
    ASSERT_TRUE(game.ends()) << game.log();
    // The window went with the press, so xdotool's release found no window: the key stays down
    // on the server, repeating into the next game, until it is let go.
    game.xdo("keyup Return");
  }
  const std::vector<std::filesystem::path> files = keptGameFiles(dir_.path());
  ASSERT_EQ(files.size(), 1u);
  const std::filesystem::path kept = files[0];
  const KeptGameRead read = readKeptGame(kept);
  ASSERT_EQ(read.found, KeptGameFound::Kept);
  const KeptGame& g = *read.game;
  const std::string balls = ballsKept(g);
  ASSERT_EQ(std::count(balls.begin(), balls.end(), 'o'), g.rules().newBallsPerTurn);

  // "Kontynuować przerwaną grę?" in the middle of the title screen.
  auto asked = [](const Shot& s) { return isFace(s.drawingArea(205, 290)) && isFace(s.drawingArea(430, 280)); };
  auto boardShown = [&](const Shot& s) { return ballsShown(s, g) == balls; };
  // Twice: the second start finds the game again after the first was killed while it went on.
  for (const char* run : {"continued", "continued-after-a-kill"}) {
    SCOPED_TRACE(run);
    RealGame game(dir_.path(), display());
    ASSERT_TRUE(game.open());
    game.key("F2");
    ASSERT_TRUE(asked(*game.captureWhen(asked, std::string("kept-game-question-") + run + ".png")));
    game.key("Return");  // Tak
    game.xdo("mousemove --window " + game.window() + " 620 480");  // the pointer off the board
    const auto shot = game.captureWhen(boardShown, std::string("kept-game-") + run + ".png");
    ASSERT_TRUE(shot);
    EXPECT_EQ(ballsShown(*shot, g), balls);
    EXPECT_EQ(kindOf(kept), PathKind::Regular) << "the game goes on in its file";
    if (std::string(run) == "continued") {
      game.xdo("keyup Return");
      std::system(("kill -KILL " + game.pid()).c_str());
      ASSERT_TRUE(game.ends());
      continue;
    }
    game.key("F10");
    ASSERT_TRUE(game.answer("Return"));
    ASSERT_TRUE(game.ends()) << game.log();
    game.xdo("keyup Return");
  }
  EXPECT_EQ(readKeptGame(kept).found, KeptGameFound::Kept) << "kept again at the next quit";
}

}  // namespace
}  // namespace tavo
