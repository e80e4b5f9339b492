#pragma once
// The title screen between games: one of three ball effects on black, the best-score list of the
// game type scrolling up along a gentle curve, and the last game's result.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/canvas.h"
#include "platform/image_list.h"
#include "platform/random.h"
#include "platform/surface.h"
#include "rules/options.h"
#include "view/title_hint.h"

namespace tavo {

struct TitleParticle {
  double x = 0, y = 0;    // the ball's centre in screen pixels
  double vx = 0, vy = 0;  // pixels per frame
  std::int32_t colour = 0;  // the Obrkul item: a ball colour, 10 the joker
  std::int32_t frame = 0;   // the pattern of that sheet
};

// Per group: effect 0 its target point (a, b); effect 1 its state a; effect 2 its source x a,
// drift b and colour c.
struct TitleGroup {
  std::int32_t a = 0, b = 0, c = 0;
};

constexpr int kTitleGroups = 4;
constexpr int kTitleParticles = 201;
constexpr int kWobbleFirst = -30, kWobbleLast = 480;

namespace title_effect {
constexpr std::uint8_t kTrails = 0, kFireworks = 1, kBubbles = 2;
}

// The list's lines as last made, with the entries they were made from: a frame makes them again
// only when the list changed.
struct TitleListLines {
  bool made = false;
  std::array<BestScoreEntry, kBestScoreCount> entries{};
  std::array<std::array<std::string, 3>, kBestScoreCount> lines{};
};

struct TitleScreen {
  std::uint8_t titleEffect = 0;
  std::int32_t titleScrollY = 0;
  std::array<std::array<TitleParticle, kTitleParticles>, kTitleGroups> titleParticles{};
  std::array<TitleGroup, kTitleGroups> titleGroups{};
  std::array<std::int32_t, kWobbleLast - kWobbleFirst + 1> titleWobble{};
  TitleListLines listLines;
  TitleHint startHint;

  std::int32_t wobble(int y) const { return titleWobble[static_cast<std::size_t>(y - kWobbleFirst)]; }
};

// (sin(y / 120) * 20 + y / 10) truncated toward zero: how far a list line at y bends right.
std::int32_t wobbleAt(int y);

// What a title frame shows besides its effect.
struct TitleContent {
  const RuleProfile& profile;  // the stored profile of the game type, with its best-score list
  int gameType = 0;
  bool lastScoreShown = false;
  std::int32_t lastScore = 0;
};

// New positions, speeds and colours for every particle (frames and groups are kept), the curve,
// the list at the bottom edge, an effect drawn at random.
void startTitleScreen(TitleScreen& title, Random& rng);

// One whole frame onto the back surface.
void drawTitleFrame(TitleScreen& title, Surface& surface, Canvas& canvas, ImageList& balls, Random& rng,
                    const TitleContent& content);

// One line of the list at (x, y), faded in at the bottom and out at the top and bent by the
// curve, in the canvas's font.
void drawTitleLine(const TitleScreen& title, Canvas& canvas, int x, int y, std::string_view text);

// The three lines of place `place` (1 .. 20) of the list: its points and name, the board and its
// colours and balls per turn, the balls needed and the bonuses and bombs.
std::array<std::string, 3> bestScoreLines(int place, const BestScoreEntry& entry);

// The grey level of a list line at y: white in the middle, fading to black at both edges.
Rgb titleLineColour(int y);

// The three effects, one step of every group each.
void stepTrails(TitleScreen& title, Surface& surface, ImageList& balls, Random& rng);
void stepFireworks(TitleScreen& title, Surface& surface, ImageList& balls, Random& rng);
void stepBubbles(TitleScreen& title, Surface& surface, ImageList& balls, Random& rng);

}  // namespace tavo
