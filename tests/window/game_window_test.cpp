// The real game in a real window (CI runs it under xvfb-run): F2 starts a game whose board and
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
#include "test_support.h"

namespace tavo {
namespace {

using namespace std::chrono_literals;

std::string output(const std::string& command) {
  std::string text;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    std::array<char, 4096> buffer{};
    std::size_t n = 0;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) text.append(buffer.data(), n);
    pclose(pipe);
  }
  return text;
}

bool haveTool(const char* name) {
  return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
}

std::string trimmed(std::string s) {
  while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
  return s;
}

// The 640 x 480 drawing area of the window as 8-bit RGB, read back from the X server.
struct Screen {
  std::vector<std::uint8_t> rgb;
  Rgb at(int x, int y) const {
    const std::size_t i = (static_cast<std::size_t>(y + kMenuBarHeight) * 640 + x) * 3;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
  }
};

std::optional<Screen> capture(const std::string& window, const std::filesystem::path& keepAs) {
  const std::string raw = output("timeout 10 import -window " + window + " -depth 8 rgb:- 2>/dev/null");
  if (raw.size() != 640u * (480 + kMenuBarHeight) * 3) return std::nullopt;
  std::system(("timeout 10 import -window " + window + " " + keepAs.string() + " 2>/dev/null").c_str());
  Screen s;
  s.rgb.assign(raw.begin(), raw.end());
  return s;
}

// Equal once both are brought to the 16-bit surface's precision.
bool sameOnSurface(Rgb a, Rgb b) { return rgb565(a.r, a.g, a.b) == rgb565(b.r, b.g, b.b); }


// A square (or preview slot) shows a piece when its middle no longer shows the plain stone tile.
bool showsAPiece(const Screen& s, const Picture& tile, int left, int top) {
  int differing = 0;
  for (auto [dx, dy] : {std::pair{22, 22}, {12, 22}, {32, 22}, {22, 12}, {22, 32}})
    differing += !sameOnSurface(s.at(left + dx, top + dy), tile.pixel(dx, dy));
  return differing >= 3;
}

// How much of a square's middle is strongly coloured: balls are, bombs (dark iron) are not.
int colourfulness(const Screen& s, int left, int top) {
  int colourful = 0;
  for (int dy = 8; dy <= 32; dy += 4)
    for (int dx = 8; dx <= 32; dx += 4) {
      const Rgb c = s.at(left + dx, top + dy);
      colourful += std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) > 70;
    }
  return colourful;
}

class GameWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no X display";
    if (!haveTool("xdotool") || !haveTool("import")) GTEST_SKIP() << "needs xdotool and ImageMagick";
    const std::string pidFile = (dir_.path() / "pid").string();
    std::system(("cd '" + dir_.path().string() + "' && (" TAVO_GAME_BINARY " >game.log 2>&1 & echo $! >'" +
                 pidFile + "')")
                    .c_str());
    pid_ = trimmed(output("cat '" + pidFile + "'"));
    for (int i = 0; i < 100 && window_.empty(); ++i) {
      std::this_thread::sleep_for(100ms);
      window_ = trimmed(output("xdotool search --pid " + pid_ + " --name '^Tavo dla Windows$' 2>/dev/null | head -n 1"));
    }
    ASSERT_FALSE(window_.empty()) << "the game's window did not appear";
    xdo("windowfocus --sync " + window_);
    std::this_thread::sleep_for(300ms);
  }

  void TearDown() override {
    if (!pid_.empty()) std::system(("kill -9 " + pid_ + " 2>/dev/null").c_str());
  }

  void xdo(const std::string& args) { std::system(("timeout 10 xdotool " + args + " >/dev/null 2>&1").c_str()); }
  void key(const char* name) { xdo("key --window " + window_ + " " + name); }
  // A real click: the button stays down for a few frames, as a hand holds it.
  void click(int x, int y) {
    xdo("mousemove --window " + window_ + " " + std::to_string(x) + " " + std::to_string(y + kMenuBarHeight));
    std::this_thread::sleep_for(60ms);
    xdo("mousedown 1");
    std::this_thread::sleep_for(80ms);
    xdo("mouseup 1");
  }
  bool running() { return std::system(("kill -0 " + pid_ + " 2>/dev/null").c_str()) == 0; }
  // Screenshots until one satisfies `ready` (animations take their time, more so in a sanitizer
  // build); the last one either way.
  template <typename Ready>
  std::optional<Screen> captureWhen(Ready ready, const std::filesystem::path& keepAs) {
    std::optional<Screen> shot;
    for (int i = 0; i < 60; ++i) {
      shot = capture(window_, keepAs);
      if (shot && ready(*shot)) break;
      std::this_thread::sleep_for(200ms);
    }
    return shot;
  }

  testing::TempDir dir_;
  std::string pid_, window_;
};

TEST_F(GameWindow, F2StartsAGameThatTheMousePlays) {
  const auto tile = decodeBmp(builtinResource("BITMAP_KRATKA"));
  const auto background = decodeBmp(builtinResource("BITMAP_TLO"));
  ASSERT_TRUE(tile && background);
  // The default 9 x 9 board is centred on (356, 239); the preview column stands at x 587.
  const int boardLeft = 158, boardTop = 41;
  auto pieces = [&](const Screen& s) {
    std::vector<std::pair<int, int>> found;
    for (int y = 0; y < 9; ++y)
      for (int x = 0; x < 9; ++x)
        if (showsAPiece(s, *tile, boardLeft + 44 * x, boardTop + 44 * y)) found.emplace_back(x, y);
    return found;
  };
  const auto shots = std::filesystem::path(TAVO_GAME_BINARY).parent_path();

  xdo("mousemove --window " + window_ + " 5 " + std::to_string(5 + kMenuBarHeight));  // off the board
  key("F2");
  // The first three pieces grow in and the preview shows the next three.
  const auto before = captureWhen(
      [&](const Screen& s) {
        return pieces(s).size() == 3 && showsAPiece(s, *tile, 587, 19 + 88);
      },
      shots / "window-game.png");
  ASSERT_TRUE(before) << "screenshot";
  for (int i = 0; i < 9; ++i) {
    EXPECT_TRUE(sameOnSurface(before->at(boardLeft + 44 * i + 1, boardTop + 1), tile->pixel(1, 1))) << "column " << i;
    EXPECT_TRUE(sameOnSurface(before->at(boardLeft + 1, boardTop + 44 * i + 1), tile->pixel(1, 1))) << "row " << i;
  }
  EXPECT_TRUE(sameOnSurface(before->at(boardLeft - 3, boardTop - 3), background->pixel(boardLeft - 3, boardTop - 3)));
  for (int slot = 0; slot < 5; ++slot) {
    EXPECT_TRUE(sameOnSurface(before->at(587 + 1, 19 + 44 * slot + 1), tile->pixel(1, 1))) << "preview " << slot;
    if (slot < 3) {
      EXPECT_TRUE(showsAPiece(*before, *tile, 587, 19 + 44 * slot)) << "preview " << slot;
    } else {  // the red cross of a slot the rules leave unused runs through the middle
      const Rgb middle = before->at(587 + 22, 19 + 44 * slot + 22);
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
  std::this_thread::sleep_for(300ms);
  click(boardLeft + 44 * tx + 22, boardTop + 44 * ty + 22);
  // The move scored nothing, so three new balls come.
  const auto after = captureWhen([&](const Screen& s) { return pieces(s).size() == 6; }, shots / "window-moved.png");
  ASSERT_TRUE(after);
  EXPECT_TRUE(showsAPiece(*after, *tile, boardLeft + 44 * tx, boardTop + 44 * ty)) << "the ball arrived";
  EXPECT_EQ(pieces(*after).size(), 6u);

  key("F10");  // asks "Czy na pewno chcesz opuścić grę?"
  std::this_thread::sleep_for(500ms);
  EXPECT_TRUE(running());
  key("Return");  // Tak
  for (int i = 0; i < 50 && running(); ++i) std::this_thread::sleep_for(100ms);
  EXPECT_FALSE(running());
  EXPECT_EQ(std::filesystem::file_size(dir_.path() / "tavo.kfg"), 2352u);
  for (int i = 0; i < 10; ++i)
    EXPECT_EQ(std::filesystem::file_size(dir_.path() / "dane" / ("k" + std::to_string(i) + ".dat")), 1267254u);
}

}  // namespace
}  // namespace tavo
