// "Cofnij ruch": the last move taken back, generator and all, so that the game goes on as if it
// had never been made; one step, and only while a game runs between its steps.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "rules/undo.h"
#include "rules_fixture.h"

namespace tavo {
namespace {

using testing::RulesGame;

// The game as the rules play it; the animations' frames and the commentary's scrolling, which the
// frames move on, aside.
void expectSameGame(const GameState& a, const GameState& b) {
  EXPECT_EQ(a.board.planes.cells, b.board.planes.cells);
  EXPECT_EQ(a.board.nextBalls, b.board.nextBalls);
  EXPECT_EQ(a.board.ballCount, b.board.ballCount);
  EXPECT_EQ(a.board.riseThreshold, b.board.riseThreshold);
  EXPECT_EQ(a.scoring.score, b.scoring.score);
  EXPECT_EQ(a.scoring.streak, b.scoring.streak);
  EXPECT_EQ(std::memcmp(&a.bonus, &b.bonus, sizeof a.bonus), 0);
  EXPECT_EQ(std::memcmp(&a.turn, &b.turn, sizeof a.turn), 0);
  EXPECT_EQ(std::memcmp(&a.activeProfiles, &b.activeProfiles, sizeof a.activeProfiles), 0);
  EXPECT_EQ(a.rng.state(), b.rng.state());
  EXPECT_EQ(a.comments.commentCount, b.comments.commentCount);
  EXPECT_EQ(a.comments.commentTexts, b.comments.commentTexts);
}

std::vector<Square> squaresHolding(const RulesGame& g, bool pieces) {
  std::vector<Square> found;
  const PlayArea area = playArea(g.form.active());
  for (int y = 0; y < area.rows; ++y)
    for (int x = 0; x < area.columns; ++x)
      if (cell::isPiece(g.form.game.board.planes.cells[squareIndex(x, y)]) == pieces) found.push_back({x, y});
  return found;
}

// A game as it starts, seeded, with its first balls grown.
struct StartedGame : RulesGame {
  explicit StartedGame(std::uint64_t seed) : RulesGame(0, false, seed) {
    form.nowa_gra();
    for (int i = 0; i < 50; ++i) tick();
  }
  void move(Square from, Square to) {
    clickSquare(from.x, from.y);
    clickSquare(to.x, to.y);
  }
};

TEST(Undo, AMoveTakenBackAndPlayedOtherwiseIsTheGamePlayedSoFromTheStart) {
  StartedGame undone(11), straight(11);
  const Square ball = squaresHolding(straight, true).front();
  const std::vector<Square> free = squaresHolding(straight, false);
  undone.move(ball, free.front());
  ASSERT_TRUE(undone.form.undoAvailable());
  undone.form.ActionCofnijruchExecute();
  undone.move(ball, free.back());
  straight.move(ball, free.back());
  expectSameGame(undone.form.game, straight.form.game);
  // ... and it goes on alike.
  const Square next = squaresHolding(straight, true).back();
  const Square to = squaresHolding(straight, false)[7];
  undone.move(next, to);
  straight.move(next, to);
  expectSameGame(undone.form.game, straight.form.game);
}

TEST(Undo, TheSameMoveAgainBringsTheSameBalls) {
  StartedGame g(5);
  const Square ball = squaresHolding(g, true).front(), to = squaresHolding(g, false)[20];
  g.move(ball, to);
  const GameState once = g.form.game;
  g.form.ActionCofnijruchExecute();
  g.clickSquare(to.x, to.y);  // the ball is selected again, as it was
  expectSameGame(g.form.game, once);
}

// Everything the move changed comes back: the board, the preview, the score, the streak, the
// bonuses and a timer that ran on since, the commentary, the selection and the generator.
TEST(Undo, TakesBackAScoringMoveWhole) {
  RulesGame g;
  g.stored().bonusesOn = 1;
  g.newGame(9, 9);
  g.setBoard({"1111.", "", "1", "", "", "", "", "", "22"});
  g.form.game.board.nextBalls = {3, 4, 5, 0, 0};
  g.form.game.bonus.triplePointsTicks = 50;
  g.form.game.scoring.streak = 2;
  g.clickSquare(0, 2);
  const GameState before = g.form.game;
  g.clickSquare(4, 0);  // five in a row
  ASSERT_GT(g.form.game.scoring.score, 0);
  ASSERT_NE(g.form.game.board.planes.cells, before.board.planes.cells);
  for (int i = 0; i < 10; ++i) g.form.zegarTimer();  // the timed bonus runs on
  ASSERT_TRUE(g.form.runShortcut(vk::kCtrl + 'Z'));
  expectSameGame(g.form.game, before);
  EXPECT_EQ(g.form.game.board.planes.animKind, before.board.planes.animKind);
  EXPECT_EQ(g.form.game.bonus.triplePointsTicks, 50);
  EXPECT_EQ(g.form.keeping.posted, keptGameBytes(g.form.keptGameNow())) << "the kept game is the game taken back";
}

TEST(Undo, IsOneStepAndOnlyWhileAGameRunsBetweenItsSteps) {
  StartedGame g(3);
  EXPECT_FALSE(g.form.undoAvailable()) << "before the first move";
  const Square ball = squaresHolding(g, true).front();
  g.clickSquare(ball.x, ball.y);
  EXPECT_FALSE(g.form.undoAvailable()) << "a selection is no move";
  const Square to = squaresHolding(g, false).back();
  g.clickSquare(to.x, to.y);
  EXPECT_TRUE(g.form.undoAvailable());
  g.form.ActionCofnijruchExecute();
  EXPECT_FALSE(g.form.undoAvailable()) << "one step only";
  const GameState taken = g.form.game;
  g.form.ActionCofnijruchExecute();  // nothing happens
  expectSameGame(g.form.game, taken);

  g.clickSquare(to.x, to.y);  // the ball, still selected, moves again
  ASSERT_TRUE(g.form.undoAvailable());
  // Asked for at the first flip of the next ball's travel, inside its step: nothing is taken back.
  const Square next = squaresHolding(g, true).front(), nextTo = squaresHolding(g, false).front();
  const std::uint8_t colour = g.form.game.board.planes.cells[squareIndex(next.x, next.y)];
  g.clickSquare(next.x, next.y);
  int flips = 0;
  g.host.onFlip = [&] {
    if (++flips == 1) g.form.ActionCofnijruchExecute();
  };
  g.clickSquare(nextTo.x, nextTo.y);
  g.host.onFlip = nullptr;
  ASSERT_GT(flips, 1);
  EXPECT_EQ(g.form.game.board.planes.cells[squareIndex(nextTo.x, nextTo.y)], colour) << "the move went on to its end";
  EXPECT_TRUE(g.form.undoAvailable());

  g.form.nowa_gra();
  EXPECT_FALSE(g.form.undoAvailable()) << "in a new game";
  const Square again = squaresHolding(g, true).front();
  g.move(again, squaresHolding(g, false).front());
  ASSERT_TRUE(g.form.undoAvailable());
  g.form.ActionPrzerwijgreExecute();  // Tak: the game ends at the next tick
  g.tick();
  EXPECT_EQ(g.form.gameMode, GameMode::Title);
  EXPECT_FALSE(g.form.undoAvailable()) << "once the game has ended";
  EXPECT_FALSE(g.form.runShortcut(vk::kCtrl + 'Z') && g.form.gameMode != GameMode::Title);
}

TEST(UndoStep, OnlyAStepThatChangesTheGameIsAMove) {
  GameState before;
  before.board.planes.cells[squareIndex(1, 1)] = 2;
  struct Case {
    const char* name;
    void (*change)(GameState&);
    bool move;
  } const cases[] = {
      {"a selection", [](GameState& g) { g.turn.ballSelected = 1; }, false},
      {"a bonus armed", [](GameState& g) { g.turn.interactionMode = InteractionMode::RemoveBall; }, false},
      {"a swap's first pick", [](GameState& g) { g.bonus.swapFirstX = 3; }, false},
      {"an animation", [](GameState& g) { g.board.planes.animFrames[0] = 5; }, false},
      {"a ball moved", [](GameState& g) { std::swap(g.board.planes.cells[11], g.board.planes.cells[12]); }, true},
      {"a new preview", [](GameState& g) { g.board.nextBalls[0] = 4; }, true},
      {"points", [](GameState& g) { g.scoring.score = 10; }, true},
      {"a streak", [](GameState& g) { g.scoring.streak = 1; }, true},
      {"a swap used on two alike", [](GameState& g) { g.bonus.swapCount = -1; }, true},
  };
  for (const Case& c : cases) {
    GameState after = before;
    c.change(after);
    EXPECT_EQ(isMove(before, after), c.move) << c.name;
  }
}

}  // namespace
}  // namespace tavo
