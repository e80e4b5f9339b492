#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/animation_kind.h"
#include "rules_fixture.h"
#include "view/bonus_bar.h"

namespace tavo {
namespace {

using testing::RulesGame;
namespace sprite_id = testing::sprite_id;

// A board whose pass removes exactly `removed` squares: lines of `need` or more on every other
// row (game type 0) or one winding group of colour 1 (game type 1), and one stray ball.
void setRemoval(RulesGame& g, int gameType, int need, int removed) {
  BoardPlanes& p = g.form.game.board.planes;
  p.cells.fill(0);
  if (gameType == 0) {
    int left = removed, row = 0;
    while (left > 0) {
      const int length = left > 10 ? (left - 10 >= need ? 10 : left - need) : left;
      for (int x = 0; x < length; ++x) p.cells[squareIndex(x, row)] = static_cast<std::uint8_t>(1 + row / 2);
      left -= length;
      row += 2;
    }
  } else {
    for (int i = 0; i < removed; ++i) p.cells[static_cast<std::size_t>(i)] = 1;
  }
  p.cells[squareIndex(9, 9)] = 5;
  g.form.recountBalls();
}

TEST(BonusAwards, SizesThatEarnEachBonus) {
  // Awarded, in award order: new preview, cancel, remove a ball, swap, joker, shorter lines,
  // triple points, remove a colour.
  struct Case {
    int gameType, need, removed;
    const char* awarded;
  } const cases[] = {
      {0, 5, 5, "........"},  {0, 5, 6, "x......."},  {0, 5, 7, ".x......"},  {0, 5, 8, "..x....."},
      {0, 5, 9, "...x...."},  {0, 5, 10, "....x..."}, {0, 5, 11, ".....x.."}, {0, 5, 12, "......x."},
      {0, 5, 13, ".......x"}, {0, 5, 14, "xxxxxxxx"}, {0, 5, 27, "xxxxxxxx"}, {0, 7, 7, "xx......"},
      {0, 7, 8, "x.x....."},  {0, 8, 8, "xxx....."},  {1, 9, 9, "........"},  {1, 9, 10, "x......."},
      {1, 9, 12, ".x......"}, {1, 9, 14, "..x....."}, {1, 9, 16, "...x...."}, {1, 9, 18, "....x..."},
      {1, 9, 20, ".....x.."}, {1, 9, 22, "......x."}, {1, 9, 24, ".......x"}, {1, 9, 25, ".......x"},
      {1, 9, 26, "xxxxxxxx"}, {1, 12, 12, "xx......"}, {1, 14, 15, "xxx....."}, {1, 24, 25, "xxxxxxxx"},
  };
  const int increments[7] = {1, 1, 2, 2, 1, 200, 300};
  for (const Case& c : cases) {
    SCOPED_TRACE("type " + std::to_string(c.gameType) + " need " + std::to_string(c.need) + " removed " +
                 std::to_string(c.removed));
    RulesGame g(c.gameType);
    g.stored().bonusesOn = 1;
    g.stored().neededToScore = static_cast<std::uint8_t>(c.need);
    g.newGame(10, 10);
    setRemoval(g, c.gameType, c.need, c.removed);
    g.form.bar = BonusBarState{};  // the new game's repaint marked every row
    g.form.sprawdz_plansze();
    ASSERT_EQ(g.occupied(), 1);
    const BonusState& b = g.form.game.bonus;
    const std::int32_t counts[7] = {b.rerollCount,   b.skipSpawnCount, b.removeBallCount,  b.swapCount,
                                    b.jokerCount,    b.shortLineTicks, b.triplePointsTicks};
    const auto& flags = g.form.bar.redraw;  // by row: the rows in the order of the awards
    std::vector<SoundCue> sounds{SoundCue::Vanish};
    for (int i = 0; i < 8; ++i) {
      const bool awarded = c.awarded[i] == 'x';
      if (i < 7) {
        EXPECT_EQ(counts[i], awarded ? increments[i] : 0) << "bonus " << i;
      }
      EXPECT_EQ(flags[static_cast<std::size_t>(i)], awarded ? 1 : 0) << "bonus " << i;
      if (awarded) sounds.push_back(static_cast<SoundCue>(cueIndex(SoundCue::EarnedReroll) + i));
    }
    const bool colour = c.awarded[7] == 'x';
    EXPECT_EQ(b.clearColour > 0, colour);
    if (colour) {
      EXPECT_TRUE(g.rules().colourEnabled[static_cast<std::size_t>(b.clearColour - 1)]);
    }
    EXPECT_EQ(g.takeSounds(), sounds);
  }
}

TEST(BonusAwards, CountersStopAtNineAndTimersAt999) {
  RulesGame g;
  g.newGame(10, 10);
  BonusState& b = g.form.game.bonus;
  b.rerollCount = b.skipSpawnCount = b.jokerCount = 9;
  b.removeBallCount = b.swapCount = 8;
  b.shortLineTicks = 900;
  b.triplePointsTicks = 800;
  setRemoval(g, 0, 5, 14);
  g.form.sprawdz_plansze();
  EXPECT_EQ(b.rerollCount, 9);
  EXPECT_EQ(b.skipSpawnCount, 9);
  EXPECT_EQ(b.jokerCount, 9);
  EXPECT_EQ(b.removeBallCount, 9);
  EXPECT_EQ(b.swapCount, 9);
  EXPECT_EQ(b.shortLineTicks, 999);
  EXPECT_EQ(b.triplePointsTicks, 999);
}

TEST(BonusAwards, NothingWithBonusesOff) {
  RulesGame g;
  g.stored().bonusesOn = 0;
  g.newGame(10, 10);
  setRemoval(g, 0, 5, 14);
  g.form.sprawdz_plansze();
  const BonusState& b = g.form.game.bonus;
  EXPECT_EQ(b.rerollCount + b.skipSpawnCount + b.removeBallCount + b.swapCount + b.jokerCount + b.shortLineTicks +
                b.triplePointsTicks + b.clearColour,
            0);
  EXPECT_EQ(g.takeSounds(), std::vector<SoundCue>{SoundCue::Vanish});
}

// The bar as the player sees it: rows drawn from the Bonusy patterns with their count, erased to
// the background when the bonus is gone.
struct BarGame : RulesGame {
  BarGame() : RulesGame(0, true) {
    stored().bonusesOn = 1;
    newGame(10, 10);
    setBoard({"", "", "", "", "", "", "", "", "", "........12"});
  }
  // The row as the bar must draw it: its picture and "X" + number ending at x 105.
  bool rowShows(int slot, int picture, const std::string& text) {
    const int top = 90 + 40 * slot;
    std::vector<std::uint16_t> shown;
    for (int y = top; y < top + 30; ++y)
      for (int x = 17; x < 109; ++x) shown.push_back(pixel(x, y));
    form.drawPattern(form.Obr, obr::kBonusy, 17, top, picture);
    Canvas& canvas = form.canvas;
    canvas.font = FontSpec{"Arial", 15, false};
    canvas.fontColour = {255, 255, 255};
    canvas.brushStyle = BrushStyle::Clear;
    if (!text.empty()) canvas.textOut(105 - canvas.textWidth(text), top + 7, text);
    std::size_t i = 0;
    bool same = true;
    for (int y = top; y < top + 30; ++y)
      for (int x = 17; x < 109; ++x) same = same && shown[i++] == pixel(x, y);
    return same;
  }
  bool rowErased(int slot) {
    const int top = 90 + 40 * slot;
    for (int y = top; y < top + 30; ++y)
      for (int x = 17; x < 110; ++x)
        if (pixel(x, y) != sprite_id::kTlo) return false;
    return true;
  }
  void clickRow(int slot) { clickAt(60, 90 + 40 * slot + 15); }
};

TEST(BonusBar, ARowAppearsWithItsCountAndIsErasedWhenUsedUp) {
  BarGame g;
  g.tick();
  for (int slot = 0; slot < 8; ++slot) EXPECT_TRUE(g.rowErased(slot)) << slot;

  g.setBoard({"111111", "", "", "", "", "", "", "", "", "........12"});  // a line of 6
  g.form.sprawdz_plansze();
  g.tick();
  EXPECT_TRUE(g.rowShows(0, 0, "X1"));
  // Drawn text ends left of x 105.
  for (int y = 90; y < 120; ++y) EXPECT_NE(g.pixel(105, y), 0xFFFF);

  g.takeSounds();
  g.form.game.board.nextBallsChanged = 0;
  g.clickRow(0);
  EXPECT_EQ(g.form.game.bonus.rerollCount, 0);
  EXPECT_EQ(g.form.game.board.nextBallsChanged, 1);
  EXPECT_EQ(g.takeSounds(), std::vector<SoundCue>{SoundCue::Reroll});
  g.tick();
  EXPECT_TRUE(g.rowErased(0));

  // Used up: a further click does nothing.
  g.form.game.board.nextBallsChanged = 0;
  g.clickRow(0);
  EXPECT_EQ(g.form.game.board.nextBallsChanged, 0);
  EXPECT_TRUE(g.takeSounds().empty());
}

TEST(BonusBar, ArmingShowsTheArmedPictureAndARightClickCancels) {
  struct Case {
    int slot;
    std::uint8_t mode;
    int plain, armed;
  } const cases[] = {{2, mode::kRemoveBall, 3, 4}, {3, mode::kSwapFirst, 18, 19}, {4, mode::kPlaceJoker, 5, 6}};
  for (const Case& c : cases) {
    BarGame g;
    g.form.game.bonus.removeBallCount = g.form.game.bonus.swapCount = g.form.game.bonus.jokerCount = 2;
    g.tick();
    g.takeSounds();
    g.clickRow(c.slot);
    EXPECT_EQ(g.form.game.turn.interactionMode, c.mode);
    EXPECT_EQ(g.takeSounds(), std::vector<SoundCue>{SoundCue::Send});
    g.tick();
    EXPECT_TRUE(g.rowShows(c.slot, c.armed, "X2"));
    for (int other : {2, 3, 4})
      if (other != c.slot) {
        EXPECT_TRUE(g.rowShows(other, other == 2 ? 3 : other == 3 ? 18 : 5, "X2"));
      }
    g.clickAt(300, 300, true);
    EXPECT_EQ(g.form.game.turn.interactionMode, mode::kNormal);
    g.tick();
    EXPECT_TRUE(g.rowShows(c.slot, c.plain, "X2"));
    EXPECT_EQ(g.form.game.bonus.removeBallCount + g.form.game.bonus.swapCount + g.form.game.bonus.jokerCount, 6);
  }
}

TEST(BonusBar, RowsAreHitInsideTheirBoundsOnly) {
  struct Case {
    int x, y;
    bool hit;
  } const cases[] = {{17, 90, true}, {108, 119, true}, {16, 100, false}, {109, 100, false}, {60, 89, false},
                     {60, 120, false}, {60, 129, false}};
  for (const Case& c : cases) {
    BarGame g;
    g.form.game.bonus.rerollCount = 1;
    g.clickAt(c.x, c.y);
    EXPECT_EQ(g.form.game.bonus.rerollCount, c.hit ? 0 : 1) << c.x << "," << c.y;
  }
}

TEST(BonusBar, CancellingTheNextBallsNeedsAPreview) {
  BarGame g;
  g.form.game.bonus.skipSpawnCount = 2;
  g.form.game.board.nextBalls = {1, 2, 3, 0, 0};
  g.clickRow(1);
  EXPECT_EQ(g.form.game.board.nextBalls, (std::array<std::uint8_t, 5>{}));
  EXPECT_EQ(g.form.game.bonus.skipSpawnCount, 1);
  EXPECT_EQ(g.takeSounds(), std::vector<SoundCue>{SoundCue::SkipSpawn});
  g.clickRow(1);
  EXPECT_EQ(g.form.game.bonus.skipSpawnCount, 1);
  EXPECT_TRUE(g.takeSounds().empty());
}

TEST(BonusBar, RemovingAColourTakesOnlyThatColour) {
  BarGame g;
  g.setBoard({"1213J", "B1..1", "", "", "", "", "", "", "", "........12"});
  g.form.game.bonus.clearColour = 1;
  g.form.game.scoring.score = 50;
  g.tick();
  EXPECT_TRUE(g.rowShows(7, 7, ""));
  g.clickRow(7);
  EXPECT_EQ(g.boardRows()[0], ".2.3J.....");
  EXPECT_EQ(g.boardRows()[1], "B.........");
  EXPECT_EQ(g.boardRows()[9], ".........2");
  EXPECT_EQ(g.form.game.board.ballCount, g.occupied());
  EXPECT_EQ(g.form.game.bonus.clearColour, 0);
  EXPECT_EQ(g.form.game.scoring.score, 50);
  EXPECT_EQ(g.takeSounds(), std::vector<SoundCue>{SoundCue::ClearColour});
  g.tick();
  EXPECT_TRUE(g.rowErased(7));
}

// A bonus that takes the last balls off the board would leave nothing to play: the preview's
// balls come at once, with no premium.
TEST(BonusBar, ABonusThatEmptiesTheBoardBringsThePreviewsBalls) {
  struct Case {
    const char* name;
    bool byColour;  // else the remove-a-ball bonus on the last ball
  } const cases[] = {{"the last colour", true}, {"the last ball", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BarGame g;
    g.setBoard({"..1", "", "", "", "", "", "", "", "", "1"});
    g.form.game.board.nextBalls = {2, 3, 4, 0, 0};
    if (c.byColour) {
      g.form.game.bonus.clearColour = 1;
      g.clickRow(7);
    } else {
      g.setBoard({"..1"});
      g.form.game.bonus.removeBallCount = 1;
      g.clickRow(2);
      g.clickSquare(2, 0);
    }
    EXPECT_EQ(g.occupied(), 3);
    EXPECT_EQ(g.countCells(2) + g.countCells(3) + g.countCells(4), 3);
    EXPECT_EQ(g.form.game.board.ballCount, 3);
    EXPECT_EQ(g.form.game.scoring.score, 0);
    EXPECT_TRUE(g.comments.empty());
  }
}

TEST(TimedBonuses, CountDownWithTheTickAndStopItWhenBothAreOver) {
  BarGame g;
  BonusState& b = g.form.game.bonus;
  b.shortLineTicks = 200;
  b.triplePointsTicks = 15;
  auto& audio = g.host.recordedAudio();
  g.form.zegarTimer();
  EXPECT_EQ(g.takeSounds(), std::vector<SoundCue>{SoundCue::Tick});
  EXPECT_EQ(g.form.timerSoundOn, 1);
  g.tick();
  EXPECT_TRUE(g.rowShows(5, 2, "X20"));
  EXPECT_TRUE(g.rowShows(6, 1, "X2"));
  for (int i = 0; i < 9; ++i) g.form.zegarTimer();
  g.tick();
  EXPECT_TRUE(g.rowShows(5, 2, "X19"));
  EXPECT_TRUE(g.rowShows(6, 1, "X1"));
  for (int i = 0; i < 5; ++i) g.form.zegarTimer();
  EXPECT_EQ(g.takeSounds(), std::vector<SoundCue>{SoundCue::TimeUp});  // triple points is over, the tick goes on
  EXPECT_TRUE(audio.stops.empty());
  g.tick();
  EXPECT_TRUE(g.rowErased(6));
  while (b.shortLineTicks > 0) g.form.zegarTimer();
  EXPECT_EQ(g.takeSounds(), std::vector<SoundCue>{SoundCue::TimeUp});
  ASSERT_EQ(audio.stops.size(), 1u);
  EXPECT_EQ(audio.stops[0].index, cueIndex(SoundCue::Tick));
  EXPECT_EQ(g.form.timerSoundOn, 0);
  g.form.zegarTimer();
  EXPECT_EQ(audio.stops.size(), 1u);
}

TEST(TimedBonuses, StopTimerSoundEndsTheTick) {
  RulesGame g;
  g.newGame();
  g.form.game.bonus.triplePointsTicks = 100;
  g.form.zegarTimer();
  g.form.stopTimerSound();
  EXPECT_EQ(g.form.timerSoundOn, 0);
  ASSERT_EQ(g.host.recordedAudio().stops.size(), 1u);
  g.form.stopTimerSound();
  EXPECT_EQ(g.host.recordedAudio().stops.size(), 1u);
}

TEST(Bombs, BlastTheNeighboursOnTheBoardOnly) {
  struct Case {
    const char* name;
    std::vector<std::string> before;
    int x, y;
    std::vector<std::string> after;
  } const cases[] = {
      {"corner", {"B12", "345", "123"}, 0, 0, {"..2", "..5", "123"}},
      {"far corner", {"123", "345", "12B"}, 2, 2, {"123", "3..", "1.."}},
      {"two bombs side by side", {"1111", "2BB2", "3333"}, 1, 1, {"...1", "...2", "...3"}},
      {"only empty neighbours", {"1...1", "..B..", "1...1"}, 2, 1, {"1...1", ".....", "1...1"}},
      {"jokers go too", {"J.J", "JBJ", "..."}, 1, 1, {"...", "...", "..."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RulesGame g;
    g.newGame(static_cast<int>(c.before[0].size()), static_cast<int>(c.before.size()));
    g.setBoard(c.before);
    g.form.game.scoring.score = 10;
    g.form.game.scoring.streak = 3;
    const int flips = g.host.flipCount();
    g.form.wysadz_bombe(c.x, c.y);
    EXPECT_EQ(g.boardRows(), c.after);
    EXPECT_EQ(g.form.game.board.ballCount, g.occupied());
    EXPECT_EQ(g.form.game.scoring.score, 10);
    EXPECT_EQ(g.form.game.scoring.streak, 3);
    EXPECT_EQ(g.host.flipCount() - flips, 44);
    EXPECT_EQ(g.takeSounds(), std::vector<SoundCue>{SoundCue::Explosion});
    EXPECT_TRUE(g.comments.empty());
  }
}

TEST(Bombs, ExplosionFramesWithFlamesAndTheTileUnderThePointer) {
  for (const bool pointerOnBomb : {true, false}) {
    RulesGame g(0, true);
    g.form.options.highlightSquare = 0;  // the blast's tiles follow the pointer whatever the option
    g.newGame(5, 5);
    g.setBoard({".....", ".3B..", ".JB..", "....."});
    if (pointerOnBomb)
      g.form.DXDrawMouseMove(g.squareLeft(2) + 43, g.squareTop(1) + 43);
    else
      g.form.DXDrawMouseMove(g.squareLeft(2) + 44, g.squareTop(1) + 43);
    std::vector<std::array<int, 4>> frames;  // bomb, ball (1,1), bomb (2,2), empty (3,1)
    g.host.onFlip = [&] {
      auto centre = [&](int x, int y) { return int{g.pixel(g.squareLeft(x) + 22, g.squareTop(y) + 22)}; };
      frames.push_back({centre(2, 1), centre(1, 1), centre(2, 2), centre(3, 1)});
    };
    g.form.wysadz_bombe(2, 1);
    ASSERT_EQ(frames.size(), 44u);
    const int flames[22] = {19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
    for (int k = 0; k < 44; ++k) {
      EXPECT_EQ(frames[k][0], sprite_id::kBomby + 22 + k / 2);
      EXPECT_EQ(frames[k][1], sprite_id::ball(2, 242 + k / 2));
      EXPECT_EQ(frames[k][2], sprite_id::kBomby + 22 + k / 2);
      EXPECT_EQ(frames[k][3], sprite_id::kBomby + 22 + flames[k / 2]);
    }
    // The tiles of all nine squares, and only those: the square two columns away keeps its own.
    const int tile = sprite_id::kKratki + (pointerOnBomb ? 1 : 0);
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        EXPECT_EQ(g.pixel(g.squareLeft(2 + dx), g.squareTop(1 + dy)), tile) << dx << "," << dy;
    EXPECT_NE(g.pixel(g.squareLeft(4), g.squareTop(1)), sprite_id::kKratki + 1);
  }
}

TEST(BoardOperations, RemovingAPieceLetsABombShrinkAway) {
  RulesGame g(0, true);
  g.newGame(5, 5);
  g.setBoard({"1B2", "333"});
  std::vector<int> frames;
  g.host.onFlip = [&] { frames.push_back(g.pixel(g.squareLeft(1) + 22, g.squareTop(0) + 22)); };
  g.form.usun_kulke(1, 0);
  ASSERT_EQ(frames.size(), 44u);
  for (int k = 0; k < 44; ++k) EXPECT_EQ(frames[k], sprite_id::kBomby + 21 - k / 2);
  EXPECT_EQ(g.boardRows()[0], "1.2..");
  EXPECT_EQ(g.boardRows()[1], "333..");
  EXPECT_EQ(g.form.game.board.ballCount, 5);
}

TEST(BoardOperations, SwappingFadesOutAndInAndClearsTheAnimations) {
  RulesGame g(0, true);
  g.newGame(5, 5);
  g.setBoard({"B...4"});
  BoardPlanes& p = g.form.game.board.planes;
  p.animFrames[0] = p.animFrames[4] = 10;
  p.animKind[0] = p.animKind[4] = kindByte(AnimationKind::Spin);
  p.animSpeed[4] = 3;
  std::vector<std::pair<int, int>> frames;
  g.host.onFlip = [&] {
    frames.emplace_back(g.pixel(g.squareLeft(0) + 22, g.squareTop(0) + 22), g.pixel(g.squareLeft(4) + 22, g.squareTop(0) + 22));
  };
  g.form.zamien_kulki(0, 0, 4, 0);
  ASSERT_EQ(frames.size(), 88u);
  for (int k = 0; k < 44; ++k) {
    EXPECT_EQ(frames[k].first, sprite_id::kBomby + 21 - k / 2);
    EXPECT_EQ(frames[k].second, sprite_id::ball(3, 242 + k / 2));
    EXPECT_EQ(frames[44 + k].first, sprite_id::ball(3, k));
    EXPECT_EQ(frames[44 + k].second, sprite_id::kBomby + k / 2);
  }
  EXPECT_EQ(g.boardRows()[0], "4...B");
  EXPECT_EQ(p.animFrames[0] + p.animKind[0] + p.animFrames[4] + p.animKind[4], 0);
  EXPECT_EQ(p.animSpeed[4], 3);  // only the codes change places
}

}  // namespace
}  // namespace tavo
