/*
 * Runs the title screen one step per frame, with no clock. startTitleScreen must come first: it
 * puts the particles off screen, fills the curve table and draws the effect. drawTitleFrame then
 * paints from back to front: black, the start hint, the balls of the effect, the last result and
 * the scrolling list. The effects share one particle array but give the fields of TitleGroup
 * different meanings. Chance comes from the Random passed in, so adding or reordering a draw
 * changes what a given seed shows.
 */
#include "view/title_screen.h"

#include <cmath>
#include <cstring>
#include <string>

#include "platform/translation.h"
#include "view/sprite_sheets.h"

namespace tavo {

namespace {

constexpr int W = kSurfaceWidth, H = kSurfaceHeight;
constexpr double kPi = 3.14159265358979323846;
// Row 11 of 22 patterns each: 11 * 22 = 242 up to 263, the last. A particle at 263 counts as gone.
constexpr int kVanishStart = 242, kEmptyFrame = 263;
constexpr Rgb kWhite{255, 255, 255};

void drawBall(Surface& surface, ImageList& balls, const TitleParticle& p) {
  drawPattern(balls, p.colour, surface, static_cast<int>(p.x) - 20, static_cast<int>(p.y) - 20, p.frame);
}

int randomRollingRow(Random& rng) { return 44 + 22 * rng.random(3); }

// Trails: past the appearing rows, every new row is a rolling row drawn at random.
void trailRule(std::int32_t& frame, Random& rng) {
  ++frame;
  // At 44, 66 and so on a row has just ended, so the next is drawn. From 242 on the count runs
  // through the vanishing row undisturbed.
  if (frame >= 43 && frame <= 241 && frame % 22 == 0) frame = randomRollingRow(rng);
}

// Fireworks and bubbles: a rolling row cycles through its first 21 frames.
void loopRule(std::int32_t& frame, Random& rng) {
  ++frame;
  // 65 goes back to 44, 87 to 66 and 109 to 88. 43 and 263 also leave 21 when divided by 22: the
  // lower bound sends 43 on to a random row, the upper one lets the vanishing row reach 263.
  if (frame > 44 && frame <= 241 && frame % 22 == 21)
    frame -= 21;
  else if (frame == 43)
    frame = randomRollingRow(rng);
}

// The head of a trail swings round its target like a weight on a spring.
void steer(double& position, double& speed, std::int32_t target) {
  if (target < position && speed > -8) speed -= 0.1;
  if (target > position && speed < 8) speed += 0.1;
}

void launchRocket(std::array<TitleParticle, kTitleParticles>& group, TitleGroup& state, Random& rng) {
  state.a = 1;
  for (TitleParticle& p : group) {
    p.x = 0;
    // From H + 20 on moveSpark no longer moves or draws a particle, so all but the rocket wait
    // here unseen.
    p.y = H + 30;
    p.vx = p.vy = 0;
    p.frame = 0;
  }
  TitleParticle& rocket = group[0];
  rocket.x = 160 + rng.random(320);
  // Just inside that limit, so the rocket can move. Even the slowest start, -5, brings it to about
  // H + 14 in the launch frame, clear of the H + 18 where stepFireworks counts it as fallen back.
  rocket.y = H + 19;
  rocket.colour = rng.random(11);
  const double r = rng.randomReal();
  const double r2 = rng.randomReal();
  rocket.vx = 6 * r - 3;
  rocket.vy = -5 - 3 * r2;
  rocket.frame = 0;
}

void burst(std::array<TitleParticle, kTitleParticles>& group, TitleGroup& state, Random& rng) {
  state.a = 2;
  const TitleParticle rocket = group[0];
  for (int i = 0; i < kTitleParticles; ++i) {
    TitleParticle& p = group[static_cast<std::size_t>(i)];
    p.x = rocket.x;
    p.y = rocket.y;
    p.colour = rocket.colour;
    const double angle = 360 * rng.randomReal() * kPi / 180;
    // Uneven speeds fill the burst instead of leaving a ring: spark 0 gets 1.1, spark 100 gets 100
    // * 101 / 2000 + 1 = 6.05, spark 200 gets 1.
    const double speed = (200 - i) * (i + 1) / 2000.0 + 1;
    p.vx = std::sin(angle) * speed;
    p.vy = std::cos(angle) * speed;
    p.frame = rng.random(2) == 0 ? kEmptyFrame : randomRollingRow(rng);
  }
}

void moveSpark(TitleParticle& p, Surface& surface, ImageList& balls, Random& rng) {
  if (p.frame >= kEmptyFrame || p.y >= H + 20) {
    p.y = H + 30;
    return;
  }
  if (p.vx > 0) p.vx -= 0.01;
  if (p.vx < 0) p.vx += 0.01;
  if (p.vy > -8) p.vy += 0.1;
  p.x += p.vx;
  p.y += p.vy;
  loopRule(p.frame, rng);
  if (rng.random(50) == 0) p.frame = kVanishStart;
  drawBall(surface, balls, p);
}

}  // namespace

std::int32_t wobbleAt(int y) { return static_cast<std::int32_t>(std::sin(y / 120.0) * 20 + y / 10.0); }

void startTitleScreen(TitleScreen& title, Random& rng) {
  for (auto& group : title.titleParticles)
    for (TitleParticle& p : group) {
      p.x = -40;
      p.y = 0;
      p.vx = p.vy = 0;
      p.colour = rng.random(11);
    }
  for (int y = kWobbleFirst; y <= kWobbleLast; ++y) title.titleWobble[static_cast<std::size_t>(y - kWobbleFirst)] = wobbleAt(y);
  title.titleScrollY = H;
  title.titleEffect = static_cast<std::uint8_t>(rng.random(3));
}

void stepTrails(TitleScreen& title, Surface& surface, ImageList& balls, Random& rng) {
  for (int g = 0; g < kTitleGroups; ++g) {
    auto& group = title.titleParticles[static_cast<std::size_t>(g)];
    TitleGroup& target = title.titleGroups[static_cast<std::size_t>(g)];
    // Back to front, so each particle takes the place its forerunner had in the last frame.
    // Counting up would copy the head onto the whole tail at once.
    for (int n = kTitleParticles - 1; n >= 0; --n) {
      TitleParticle& p = group[static_cast<std::size_t>(n)];
      if (n > 0) {
        const TitleParticle& ahead = group[static_cast<std::size_t>(n - 1)];
        p.x = ahead.x;
        p.y = ahead.y;
        p.colour = ahead.colour;
        p.frame = ahead.frame;
      } else {
        steer(p.x, p.vx, target.a);
        steer(p.y, p.vy, target.b);
        p.x += p.vx;
        p.y += p.vy;
        trailRule(p.frame, rng);
        if (rng.random(100) == 0) p.frame = kVanishStart;
        if (p.frame >= kEmptyFrame) {
          p.x = rng.random(W);
          p.y = rng.random(H);
          p.colour = rng.random(11);
          p.frame = 0;
          target.a = rng.random(W);
          target.b = rng.random(H);
        }
      }
      if (n % 6 == 0) drawBall(surface, balls, p);
    }
  }
}

void stepFireworks(TitleScreen& title, Surface& surface, ImageList& balls, Random& rng) {
  for (int g = 0; g < kTitleGroups; ++g) {
    auto& group = title.titleParticles[static_cast<std::size_t>(g)];
    TitleGroup& state = title.titleGroups[static_cast<std::size_t>(g)];
    if (state.a != 1 && state.a != 2) {
      launchRocket(group, state, rng);
    } else if (state.a == 1) {
      const TitleParticle& rocket = group[0];
      // It bursts near the top of its flight, and only when slow sideways. Starting with vx 2.9
      // and vy -5 it still has about 2.3 when vy passes 1, so it falls back and a new one follows.
      if (std::abs(rocket.vx) < 2 && std::abs(rocket.vy) < 1)
        burst(group, state, rng);
      else if (rocket.y >= H + 18)
        state.a = 0;
    } else {
      bool anyOnScreen = false;
      for (const TitleParticle& p : group) anyOnScreen |= p.y < H;
      if (!anyOnScreen) state.a = 0;
    }
    const int moving = state.a == 1 ? 1 : kTitleParticles;
    for (int i = 0; i < moving; ++i) moveSpark(group[static_cast<std::size_t>(i)], surface, balls, rng);
  }
}

void stepBubbles(TitleScreen& title, Surface& surface, ImageList& balls, Random& rng) {
  for (int g = 0; g < kTitleGroups; ++g) {
    auto& group = title.titleParticles[static_cast<std::size_t>(g)];
    TitleGroup& source = title.titleGroups[static_cast<std::size_t>(g)];
    if (rng.random(130) == 0) {
      source.a = rng.random(W);
      source.c = rng.random(11);
      source.b = rng.random(11) - 5;
    }
    const int drift = source.b;
    // The drift sets the rise, not a sideways motion: with 3 a bubble starts at 0.6 downwards and
    // gains 0.4 a frame upwards until about -3.
    const double limit = g != 0 && std::abs(drift) > 1 ? -std::abs(drift) : -4;
    for (int n = 40; n >= 0; --n) {
      TitleParticle& p = group[static_cast<std::size_t>(n)];
      if (p.vy > limit) p.vy -= 0.4;
      p.x += rng.random(3) - 1;
      p.y += p.vy;
      loopRule(p.frame, rng);
      if (p.frame > kEmptyFrame) p.frame = kEmptyFrame;
      // A bubble that is gone returns with a chance of 1 in 100 each frame, which spreads them
      // out. Only waiting bubbles use up a draw, because && stops early.
      if ((p.frame >= kEmptyFrame || p.y < -20) && rng.random(100) == 0) {
        if (g == 0) {
          p.x = rng.random(W);
          p.colour = rng.random(11);
          p.vy = rng.randomReal() - 0.5;
        } else {
          p.x = source.a;
          p.colour = source.c;
          p.vy = drift / 5.0;
        }
        p.y = H + 2;
        p.frame = 0;
        p.vx = 0;
      }
      drawBall(surface, balls, p);
    }
  }
}

std::array<std::string, 3> bestScoreLines(int place, const BestScoreEntry& e) {
  std::string rules = trFormat("ułożyć:{1}", {std::to_string(e.neededToScore)});
  if (e.bonusesOn) rules += tr("/+bonusy");
  if (e.bombsOn) rules += tr("/+bomby");
  return {std::to_string(place) + ") " + paddedDecimal(e.points, 8) + " " + e.name.utf8(),
          trFormat("{1}X{2} kolory:{3} nast.kul.:{4}",
                   {std::to_string(e.lastColumn + 1), std::to_string(e.lastRow + 1), std::to_string(e.colourCount),
                    std::to_string(e.newBallsPerTurn)}),
          rules};
}

namespace {
const std::array<std::array<std::string, 3>, kBestScoreCount>& listLinesOf(
    TitleListLines& made, const std::array<BestScoreEntry, kBestScoreCount>& entries) {
  // Without the flag, a list equal to the default entries would match before any line was made.
  // Comparing bytes works only while an entry holds all its content in itself, the name included.
  if (made.made && std::memcmp(made.entries.data(), entries.data(), sizeof entries) == 0) return made.lines;
  for (int i = 0; i < kBestScoreCount; ++i)
    made.lines[static_cast<std::size_t>(i)] = bestScoreLines(i + 1, entries[static_cast<std::size_t>(i)]);
  made.entries = entries;
  made.made = true;
  return made.lines;
}
}  // namespace

Rgb titleLineColour(int y) {
  // y = 50 gives grey 100 and y = 127 gives 254. Beyond either edge v is negative and the line is
  // black.
  const int v = y < 128 ? y : y > H - 128 ? H - y : 255;
  if (v >= 128) return kWhite;
  const auto grey = static_cast<std::uint8_t>(v < 0 ? 0 : 2 * v);
  return {grey, grey, grey};
}

void drawTitleLine(const TitleScreen& title, Canvas& canvas, int x, int y, std::string_view text) {
  canvas.fontColour = titleLineColour(y);
  // wobble() does not check its index, so lines beyond the table stay unbent.
  if (y >= kWobbleFirst && y <= kWobbleLast) x += title.wobble(y);
  canvas.textOut(x, y, text);
}

void drawTitleFrame(TitleScreen& title, Surface& surface, Canvas& canvas, ImageList& balls, Random& rng,
                    const TitleContent& content) {
  surface.fill(0);
  // The first call saves the pixels it wrote, so the frame must already be black and still without
  // balls.
  drawTitleHint(title.startHint, canvas);  // under the balls: they pass in front of it
  canvas.release();
  switch (title.titleEffect) {
    case title_effect::kTrails: stepTrails(title, surface, balls, rng); break;
    case title_effect::kFireworks: stepFireworks(title, surface, balls, rng); break;
    case title_effect::kBubbles: stepBubbles(title, surface, balls, rng); break;
    default: break;
  }

  canvas.brushStyle = BrushStyle::Clear;
  if (content.lastScoreShown) {
    canvas.fontColour = kWhite;
    const auto centred = [&](int height, int y, const std::string& text) {
      canvas.font = FontSpec{"Arial", height, false};
      canvas.textOut(W / 2 - canvas.textWidth(text) / 2, y, text);
    };
    centred(24, 170, tr("KONIEC GRY!"));
    centred(16, 215, tr("twój wynik:"));
    centred(35, 240, trFormat("{1} pkt.", {paddedDecimal(content.lastScore, 7)}));
  }

  canvas.font = FontSpec{"Arial", 24, false};
  drawTitleLine(title, canvas, 20, title.titleScrollY, tr("Lista najlepszych"));
  canvas.font.height = 20;
  const int pitch = canvas.textHeight("AHIOM");
  // The last of the 20 entries ends at 6 * 20 + 3 = 123 pitches, so at -130 the whole list has
  // left the top.
  if (title.titleScrollY <= -130 * pitch) title.titleScrollY = H;
  const int top = title.titleScrollY;
  drawTitleLine(title, canvas, 20, top + 2 * pitch, content.gameType == 0 ? tr("LINIE") : tr("GRUPY"));
  const auto& list = listLinesOf(title.listLines, content.profile.bestScores);
  for (int i = 1; i <= kBestScoreCount; ++i) {
    const auto& lines = list[static_cast<std::size_t>(i - 1)];
    drawTitleLine(title, canvas, 30, top + 6 * i * pitch, lines[0]);
    drawTitleLine(title, canvas, 50, top + (6 * i + 1) * pitch, lines[1]);
    drawTitleLine(title, canvas, 50, top + (6 * i + 2) * pitch, lines[2]);
  }
  canvas.release();
  --title.titleScrollY;
}

}  // namespace tavo
