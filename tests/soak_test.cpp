// Whole games played headless through the real input path: random clicks on balls, squares,
// bombs and bonus-bar rows, right clicks and lost clicks, frame ticks with the 100 ms timer in
// between as the message loop delivers them, over random rules. After every tick the state must
// keep its invariants, and every game must come to its end.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "test_support.h"

namespace tavo {
namespace {

// With the four shards below this makes 300 games a run. The cue counts at the end of the test are
// summed over these games, so a smaller number makes it likelier that a rare bonus never comes up.
constexpr int kGamesPerShard = 75;
constexpr int kTickBound = 30000;  // a game that has not ended after this many ticks fails
constexpr int kPlayfulTicks = 1500;  // then the player only moves balls about, and the board fills

struct SoakRules {
  int type, width, height, colours, newBalls, need;
  bool bonuses, bombs, rising;
  std::array<std::uint8_t, kColourCount> enabled;
  std::string text() const {
    std::ostringstream s;
    s << (type ? "groups" : "lines") << ' ' << width << 'x' << height << " colours=" << colours
      << " newballs=" << newBalls << " need=" << need << " bonuses=" << bonuses << " bombs=" << bombs
      << " rising=" << rising;
    return s.str();
  }
};

// Each rule comes from `r` in a fixed order, so a seed always gives the same games; one more draw
// put in here changes everything drawn after it.
SoakRules drawRules(Random& r, int type) {
  SoakRules g{};
  g.type = type;
  g.width = 3 + r.random(8);
  g.height = 3 + r.random(8);
  g.colours = kMinColours + r.random(kMaxColours - kMinColours + 1);
  g.newBalls = kMinNewBalls + r.random(kMaxNewBalls - kMinNewBalls + 1);
  // Needed balls across the whole range, but mostly what the board can hold.
  const int floor = neededFloor(type), ceiling = neededCeiling(type);
  // A 6x5 board gives 30 / 3 = 10 for groups, and a 4x7 board gives 7 for lines. The clamp also
  // keeps `fits` from going below `floor`, so the draw below is always asked for at least one
  // value.
  const int fits = std::clamp(type ? g.width * g.height / 3 : std::max(g.width, g.height), floor, ceiling);
  g.need = r.random(4) == 0 ? floor + r.random(ceiling - floor + 1) : floor + r.random(fits - floor + 1);
  g.bonuses = r.random(4) != 0;
  g.bombs = r.random(2) != 0;
  g.rising = r.random(2) != 0;
  // Any set of colours, not only the lowest ones.
  std::array<int, kColourCount> order{};
  for (int i = 0; i < kColourCount; ++i) order[i] = i;
  // A Fisher-Yates shuffle: place i swaps with one of 0 to i, itself included. The first
  // `g.colours` entries are then distinct, so exactly that many flags are set, which check() later
  // compares with colourCount.
  for (int i = kColourCount - 1; i > 0; --i) std::swap(order[i], order[r.random(i + 1)]);
  g.enabled = {};
  for (int i = 0; i < g.colours; ++i) g.enabled[order[i]] = 1;
  return g;
}

// One form plays all the games of a shard, so play() has to reset whatever belongs to a single
// game. The end-of-game observer holds `this`, so the object must stay where it was made.
class Soak {
 public:
  // The player's choices have a generator of their own, seeded differently from the game's, so
  // that the clicks do not run in step with the game's own draws.
  Soak(std::uint64_t seed, bool withSprites) : input_(seed ^ 0x5eedULL) {
    game_.form.game.rng.seedWith(seed);
    if (withSprites) {
      game_.form.loadSprites();
      game_.form.DXDrawInitializeSurface();
    }
    game_.form.gameEndObserver = [this] { ended_ = true; };
    game_.form.options.soundOn = 0;
    game_.form.ActionDzwiekExecute();  // sound on, so the cues run through their gate
  }

  // Plays one game to its end; records a failure when it breaks an invariant or does not end.
  void play(const SoakRules& g) {
    TForm1& f = game_.form;
    RuleProfile& stored = f.storedProfiles[g.type];
    // The profile holds the last index and not the size: a width of 7 is stored as 6.
    stored.lastColumn = static_cast<std::uint8_t>(g.width - 1);
    stored.lastRow = static_cast<std::uint8_t>(g.height - 1);
    stored.colourCount = static_cast<std::uint8_t>(g.colours);
    stored.colourEnabled = g.enabled;
    stored.newBallsPerTurn = static_cast<std::uint8_t>(g.newBalls);
    stored.neededToScore = static_cast<std::uint8_t>(g.need);
    stored.bonusesOn = g.bonuses;
    stored.bombsOn = g.bombs;
    f.options.gameType = static_cast<std::uint8_t>(g.type);
    f.options.risingDifficulty = g.rising;
    f.options.animDelay = 0;
    f.options.ballSpeed = static_cast<std::uint8_t>(input_.random(5));
    f.options.extraAnimations = static_cast<std::uint8_t>(input_.random(5));
    f.options.noFaces = static_cast<std::uint8_t>(input_.random(2));
    f.options.highlightSquare = static_cast<std::uint8_t>(input_.random(2));

    f.nowa_gra();
    if (g.bonuses && input_.random(3) == 0) {
      // Start with some of every bonus, so that each is used through the bar and the board.
      BonusState& b = f.game.bonus;
      b.removeBallCount = input_.random(4);
      b.rerollCount = input_.random(4);
      b.jokerCount = input_.random(4);
      b.skipSpawnCount = input_.random(4);
      b.swapCount = input_.random(4);
      // The first factor is 0 or 1, so about half of these games start without the effect and the
      // others with up to 299 ticks of it.
      b.shortLineTicks = input_.random(2) * input_.random(300);
      b.triplePointsTicks = input_.random(2) * input_.random(300);
      do {
        // Colours count from 1 while colourEnabled counts from 0, hence the -1 in the condition.
        // The loop ends because drawRules() has enabled at least one colour.
        b.clearColour = 1 + input_.random(kColourCount);
      } while (!f.active().colourEnabled[static_cast<std::size_t>(b.clearColour - 1)]);
      f.odswiezekran();
    }
    // The flag is still set from the game before; left so, the new game would count as finished
    // after its first tick.
    ended_ = false;
    planFrom_ = planTo_ = -1;
    // The final score of the last game would otherwise make check() report that the score fell.
    lastScore_ = 0;
    for (int t = 0; t < kTickBound; ++t) {
      input(t < kPlayfulTicks);
      ++ticks_;
      // The check comes before the test for the end, so the state that the last tick leaves behind
      // is checked too.
      if (!check("after a tick")) return;
      if (ended_ || f.gameMode != GameMode::Playing) {
        ++games_;
        return;
      }
      // One timer call for five frame ticks, after t = 4, 9, 14 and so on. It has its own check,
      // so a failure tells whether the tick or the timer broke the state.
      if (t % 5 == 4) {
        f.zegarTimer();
        if (!check("after the bonus timer")) return;
      }
    }
    ADD_FAILURE() << "the game did not end within " << kTickBound << " ticks";
  }

  int games() const { return games_; }
  long ticks() const { return ticks_; }
  // How often each item of the wave list Sound was started so far.
  std::array<int, kSoundCueCount> cues() {
    std::array<int, kSoundCueCount> n{};
    for (const SoundPlay& p : game_.host.recordedAudio().plays)
      if (p.list == "Sound" && p.index >= 0 && p.index < kSoundCueCount) ++n[static_cast<std::size_t>(p.index)];
    return n;
  }

 private:
  static bool matches(std::uint8_t code, int colour) { return code == colour || code == cell::kJoker; }

  // A ball and an empty square it can reach where its colour completes a line or group, so that
  // games also score, earn bonuses and last.
  bool planScoringMove() {
    const TForm1& f = game_.form;
    const RuleProfile& r = f.active();
    const auto& cells = f.game.board.planes.cells;
    const int w = r.lastColumn + 1, h = r.lastRow + 1;
    const int need = r.neededToScore - (f.game.bonus.shortLineTicks > 0 ? 1 : 0);
    auto on = [&](int x, int y) { return x >= 0 && y >= 0 && x < w && y < h; };
    constexpr std::pair<int, int> kSides[4] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    // Squares flooded from s over those that pass `through`.
    auto flood = [&](int start, auto through) {
      // The start is marked without being asked to pass `through`, so a group can be flooded from
      // the empty target square as if the ball already lay there.
      std::array<std::uint8_t, kSquares> seen{};
      std::vector<int> stack{start};
      seen[static_cast<std::size_t>(start)] = 1;
      while (!stack.empty()) {
        const int s = stack.back();
        stack.pop_back();
        for (const auto& [dx, dy] : kSides) {
          const int x = s % kBoardSide + dx, y = s / kBoardSide + dy;
          // on() has to come first: it keeps squareIndex() and the arrays from being used with
          // coordinates off the board.
          if (!on(x, y) || seen[static_cast<std::size_t>(squareIndex(x, y))] || !through(cells[squareIndex(x, y)])) continue;
          seen[static_cast<std::size_t>(squareIndex(x, y))] = 1;
          stack.push_back(squareIndex(x, y));
        }
      }
      return seen;
    };
    const int firstTarget = input_.random(w * h), firstColour = input_.random(kColourCount);
    for (int i = 0; i < w * h; ++i) {
      // On a 4x3 board with firstTarget 10 and i 3, 13 % 12 = 1 gives column 1, row 0. Each square
      // is visited once, wrapping past the last one.
      const int tx = (firstTarget + i) % (w * h) % w, ty = (firstTarget + i) % (w * h) / w;
      const int t = squareIndex(tx, ty);
      if (cells[t] != cell::kEmpty) continue;
      // The empty squares joined to the target side by side. A path works both ways, so a ball
      // touching any of them can travel to the target.
      const auto reach = flood(t, [](std::uint8_t c) { return c == cell::kEmpty; });
      for (int k = 0; k < kColourCount; ++k) {
        const int colour = 1 + (firstColour + k) % kColourCount;
        std::array<std::uint8_t, kSquares> part{};  // squares that would score with it
        // The 1 is the moved ball itself.
        int size = 1;
        if (f.options.gameType == 0) {
          for (int axis = 0; axis < 4; ++axis) {
            // Axis 0 is the row, 1 the column, 2 the diagonal going down to the right and 3 the
            // one going up to the right.
            const int dx = axis == 1 ? 0 : 1, dy = axis == 0 ? 0 : axis == 3 ? -1 : 1;
            int run = 1;
            for (int sign : {1, -1})
              for (int x = tx + sign * dx, y = ty + sign * dy; on(x, y) && matches(cells[squareIndex(x, y)], colour);
                   x += sign * dx, y += sign * dy) {
                ++run;
                // Neighbours on all four axes are marked, even those in runs too short to score,
                // so a few usable balls are passed over.
                part[static_cast<std::size_t>(squareIndex(x, y))] = 1;
              }
            size = std::max(size, run);
          }
        } else {
          part = flood(t, [colour](std::uint8_t c) { return matches(c, colour); });
          size = static_cast<int>(std::count(part.begin(), part.end(), 1));
        }
        if (size < need) continue;
        for (int s = 0; s < kSquares; ++s) {
          // The ball to move must have the colour itself, so jokers stay put. It must not be part
          // of what it completes either: taking it away would leave a gap or make the group
          // smaller.
          if (cells[static_cast<std::size_t>(s)] != colour || part[static_cast<std::size_t>(s)]) continue;
          const int x = s % kBoardSide, y = s / kBoardSide;
          if (!on(x, y)) continue;
          for (const auto& [dx, dy] : kSides) {
            if (on(x + dx, y + dy) && reach[static_cast<std::size_t>(squareIndex(x + dx, y + dy))]) {
              planFrom_ = s;
              planTo_ = t;
              return true;
            }
          }
        }
      }
    }
    return false;
  }

  // One tick of the frame loop, most often with a click before it.
  void input(bool playful) {
    TForm1& f = game_.form;
    const RuleProfile& r = f.active();
    // The draw comes last, so input_ gives up a number only when a plan could be made at all.
    if (playful && planTo_ < 0 && f.game.turn.interactionMode == InteractionMode::Normal && input_.random(2) == 0)
      planScoringMove();
    if (planTo_ >= 0) {
      // A plan takes two ticks: the first clicks the ball and clears planFrom_, the second clicks
      // the target and clears planTo_. Until then planTo_ stays at 0 or more and no random click
      // gets in between.
      const int s = planFrom_ >= 0 ? planFrom_ : planTo_;
      if (planFrom_ >= 0)
        planFrom_ = -1;
      else
        planTo_ = -1;
      f.DXDrawMouseMove(f.view.boardLeft + 44 * (s % kBoardSide) + 22, f.view.boardTop + 44 * (s / kBoardSide) + 22);
      f.DXDrawMouseDown(MouseButton::Left);
      f.DXTimer1Timer();
      return;
    }
    // Of 100 playful ticks about 30 click a ball, 32 an empty square, 4 a bomb, 8 a bar row, 4 the
    // right button, 4 any point, and 18 do nothing. Drawing below 62 leaves only the first two.
    const int choice = playful ? input_.random(100) : input_.random(62);
    auto pointAtSquare = [&](int x, int y) {
      f.DXDrawMouseMove(f.view.boardLeft + 44 * x + input_.random(44), f.view.boardTop + 44 * y + input_.random(44));
    };
    auto randomSquare = [&](auto wanted) {
      std::vector<int> squares;
      for (int y = 0; y <= r.lastRow; ++y)
        for (int x = 0; x <= r.lastColumn; ++x)
          if (wanted(f.game.board.planes.cells[squareIndex(x, y)])) squares.push_back(squareIndex(x, y));
      // Without a match the pointer stays where it was and the caller presses nothing. This also
      // keeps random() from being asked for a number out of none.
      if (squares.empty()) return false;
      const int s = squares[static_cast<std::size_t>(input_.random(static_cast<int>(squares.size())))];
      pointAtSquare(s % kBoardSide, s / kBoardSide);
      return true;
    };
    MouseButton press = MouseButton::Left;
    bool pressed = true;
    if (choice < 30) {
      // With no ball left to move, only a bomb takes the game on.
      pressed = randomSquare([](std::uint8_t c) { return cell::isPiece(c); }) ||
                randomSquare([](std::uint8_t c) { return c == cell::kBomb; });
    } else if (choice < 62) {
      pressed = randomSquare([](std::uint8_t c) { return c == cell::kEmpty; });
    } else if (choice < 66) {
      pressed = randomSquare([](std::uint8_t c) { return c == cell::kBomb; });
    } else if (choice < 74) {
      f.DXDrawMouseMove(17 + input_.random(92), 90 + 40 * input_.random(8) + input_.random(30));
    } else if (choice < 78) {
      press = MouseButton::Right;
    } else if (choice < 82) {
      f.DXDrawMouseMove(input_.random(kSurfaceWidth), input_.random(kSurfaceHeight));
    } else {
      pressed = false;  // a tick without input
    }
    if (pressed) f.DXDrawMouseDown(press);
    f.DXTimer1Timer();
  }

  // Gathers every broken rule before failing, so one message shows the whole damage. The false it
  // returns makes play() give up the game.
  bool check(const char* when) {
    const TForm1& f = game_.form;
    const RuleProfile& r = f.game.activeProfiles[f.options.gameType & 1];
    const BonusState& b = f.game.bonus;
    std::ostringstream problems;
    for (int y = 0; y < kBoardSide; ++y) {
      for (int x = 0; x < kBoardSide; ++x) {
        // Held as an int so that the message prints a number; a std::uint8_t would come out as a
        // character.
        const int c = f.game.board.planes.cells[squareIndex(x, y)];
        if (c > cell::kBomb) problems << "code " << c << " at " << x << ',' << y << "; ";
        if ((x > r.lastColumn || y > r.lastRow) && c != 0) problems << "a piece outside the board at " << x << ',' << y << "; ";
      }
    }
    bool gap = false;
    for (std::uint8_t code : f.game.board.nextBalls) {
      // Codes must come first and zeros after them: 3, 5, 0 passes, while 3, 0, 5 fails at the 5.
      if (code > cell::kBomb || (gap && code != 0)) problems << "preview not packed; ";
      gap = gap || code == 0;
    }
    auto inRange = [&](const char* name, std::int64_t v, std::int64_t low, std::int64_t high) {
      if (v < low || v > high) problems << name << ' ' << v << "; ";
    };
    inRange("removeBallCount", b.removeBallCount, 0, kMaxBonusCount);
    inRange("rerollCount", b.rerollCount, 0, kMaxBonusCount);
    inRange("jokerCount", b.jokerCount, 0, kMaxBonusCount);
    inRange("skipSpawnCount", b.skipSpawnCount, 0, kMaxBonusCount);
    inRange("swapCount", b.swapCount, 0, kMaxBonusCount);
    inRange("shortLineTicks", b.shortLineTicks, 0, kMaxBonusTicks);
    inRange("triplePointsTicks", b.triplePointsTicks, 0, kMaxBonusTicks);
    inRange("clearColour", b.clearColour, 0, kColourCount);
    inRange("streak", f.game.scoring.streak, 0, kMaxStreak);
    inRange("interactionMode", numberOf(f.game.turn.interactionMode), 0, numberOf(InteractionMode::SwapSecond));
    if (f.game.scoring.score < lastScore_) problems << "score fell from " << lastScore_ << " to " << f.game.scoring.score << "; ";
    lastScore_ = f.game.scoring.score;
    // Only flags equal to 1 are counted, so a flag with some other value shows up as a wrong
    // colour count.
    const int enabled = static_cast<int>(std::count(r.colourEnabled.begin(), r.colourEnabled.end(), 1));
    inRange("colourCount", r.colourCount, kMinColours, kMaxColours);
    if (enabled != r.colourCount) problems << enabled << " colours enabled for colourCount " << int{r.colourCount} << "; ";
    inRange("newBallsPerTurn", r.newBallsPerTurn, kMinNewBalls, kMaxNewBalls);
    inRange("neededToScore", r.neededToScore, neededFloor(f.options.gameType), neededCeiling(f.options.gameType));
    if (f.game.turn.ballSelected && (f.game.turn.selectedX > r.lastColumn || f.game.turn.selectedY > r.lastRow))
      problems << "selection off the board; ";
    if (problems.str().empty()) return true;
    ADD_FAILURE() << when << " (tick " << ticks_ << "): " << problems.str();
    return false;
  }

  testing::HeadlessGame game_;
  Random input_;
  bool ended_ = false;
  // Both are -1 when no plan is waiting; planFrom_ alone is -1 between the two clicks.
  int planFrom_ = -1, planTo_ = -1;
  std::int32_t lastScore_ = 0;
  int games_ = 0;
  long ticks_ = 0;
};

class SoakShard : public ::testing::TestWithParam<int> {};

TEST_P(SoakShard, GamesEndAndKeepTheirInvariants) {
  const int shard = GetParam();
  // The seeds depend on the shard number alone, so a failing shard plays the same games again.
  // Only shard 0 loads the sprites.
  Soak soak(static_cast<std::uint64_t>(1000 + shard), shard == 0);
  Random rules(static_cast<std::uint64_t>(77 + shard));
  for (int i = 0; i < kGamesPerShard && !HasFailure(); ++i) {
    // Lines and groups take turns, and odd shards begin with groups. With 75 games shard 0 plays
    // 38 of lines and 37 of groups.
    const SoakRules g = drawRules(rules, (i + shard) % 2);
    SCOPED_TRACE("game " + std::to_string(i) + ": " + g.text());
    soak.play(g);
  }
  EXPECT_EQ(soak.games(), kGamesPerShard);
  // The games went through the whole turn cycle: lines or groups vanished, bombs went off, and
  // every bonus was earned and used (the cue of each event was started).
  const std::array<int, kSoundCueCount> cues = soak.cues();
  std::string counts;
  for (int n : cues) counts.append(" ").append(std::to_string(n));
  for (SoundCue cue : {SoundCue::Explosion, SoundCue::Vanish, SoundCue::RemoveBall, SoundCue::Swap, SoundCue::Reroll,
                       SoundCue::SkipSpawn, SoundCue::PlaceJoker, SoundCue::ClearColour, SoundCue::TimeUp,
                       SoundCue::NewBalls})
    EXPECT_GT(cues[static_cast<std::size_t>(cueIndex(cue))], 0)
        << "cue " << cueIndex(cue) << " never played; cues:" << counts;
  std::printf("shard %d: %d games, %ld ticks, cues:%s\n", shard, soak.games(), soak.ticks(), counts.c_str());
}

INSTANTIATE_TEST_SUITE_P(Shards, SoakShard, ::testing::Range(0, 4));

}  // namespace
}  // namespace tavo
