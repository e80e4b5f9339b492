/*
 * Checks turns of the game by laying out a small position, acting on it through a click, a right
 * click or a bare step, and reading back the board, score, selection and sound cues. The tests
 * write straight into the state under g.game once newGame has run, and the click then works on
 * those same fields. takeCues hands over the cues gathered since it was last called, so a bare
 * call just before the action under test throws away those of the preparation. The larger tables
 * start a new game for every case, so that nothing carries over from one to the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "rule_game.h"
#include "rules/animation_kind.h"

namespace tavo {
namespace {

using testing::RuleGame;
using Preview = std::array<std::uint8_t, 5>;

// Brings a short board to the full form that boardRows returns: missing rows are added and each
// row is filled with dots. With 10 columns and 10 rows, {"12"} becomes "12........" and nine rows
// of dots. The rows are taken by value, so the caller's stay short.
std::vector<std::string> padded(std::vector<std::string> rows, int columns, int count) {
  rows.resize(static_cast<std::size_t>(count));
  for (auto& r : rows) r.resize(static_cast<std::size_t>(columns), '.');
  return rows;
}

TEST(TurnClicks, SelectingAndClickingAround) {
  RuleGame g;
  g.newGame(10, 10);
  // In these rows a digit is a ball of that colour, J a joker, B a bomb and a dot an empty square;
  // what a row or the list leaves out is empty too. Squares are clicked as column, then row, so
  // the 2 is at (0, 1).
  g.setBoard({"1J.B", "2"});
  const auto board = g.boardRows();

  g.clickSquare(5, 5);  // nothing selected, an empty square: only the sound
  EXPECT_EQ(g.takeCues(), std::vector<SoundCue>{SoundCue::Select});
  EXPECT_EQ(g.game.turn.ballSelected, 0);
  EXPECT_EQ(g.boardRows(), board);

  const struct {
    int x, y;
  } picks[] = {{0, 0}, {1, 0}, {1, 0}, {0, 1}};  // a ball, a joker, the same again, another ball
  for (const auto& p : picks) {
    g.clickSquare(p.x, p.y);
    EXPECT_EQ(g.takeCues(), std::vector<SoundCue>{SoundCue::Select});
    EXPECT_EQ(g.game.turn.ballSelected, 1);
    EXPECT_EQ(g.game.turn.selectedX, p.x);
    EXPECT_EQ(g.game.turn.selectedY, p.y);
  }
  // Picking only moves the selection; no cell of the board has changed.
  EXPECT_EQ(g.boardRows(), board);

  // A right click in the normal mode changes nothing.
  g.game.bonus = BonusState{};
  // Cleared first, so that a flag found set below could only come from the right click.
  g.show.bonusRowsChanged = {};
  g.rightClick();
  EXPECT_EQ(g.game.turn.interactionMode, InteractionMode::Normal);
  const auto& redraw = g.show.bonusRowsChanged;
  EXPECT_EQ(redraw[bar_row::kRemoveBall] + redraw[bar_row::kJoker] + redraw[bar_row::kSwap], 0);
  EXPECT_EQ(g.game.turn.ballSelected, 1);
}

TEST(TurnClicks, AMoveWithoutAPathDropsTheSelectionAndSpawnsNothing) {
  RuleGame g;
  g.newGame(10, 10);
  // The 1 in the corner is shut in by the 2 on its right and the 2 below it. The square diagonal
  // to it is empty, but a ball does not travel diagonally, so (5, 5) is out of reach.
  g.setBoard({"12", "2"});
  g.game.board.nextBalls = {3, 3, 3, 0, 0};
  g.game.scoring.streak = 2;
  g.clickSquare(0, 0);
  g.takeCues();
  g.clickSquare(5, 5);
  EXPECT_EQ(g.takeCues(), std::vector<SoundCue>{SoundCue::Send});
  EXPECT_EQ(g.game.turn.ballSelected, 0);
  EXPECT_EQ(g.occupied(), 3);
  EXPECT_EQ(g.boardRows()[0], "12........");
  EXPECT_EQ(g.game.board.nextBalls, (Preview{3, 3, 3, 0, 0}));
  // A refused move does not count as a turn: the streak of 2 neither ends nor pays its premium.
  EXPECT_EQ(g.game.scoring.streak, 2);
}

TEST(TurnClicks, AMoveThatScoresKeepsThePreviewAndSpawnsNothing) {
  RuleGame g;
  g.newGame(10, 10);
  // The 1 at (4, 1) moves up one square and makes five in row 0, worth 25 points. The 2 in the
  // last row stays, so the board is not emptied by the line.
  g.setBoard({"1111.", "....1", "", "", "", "", "", "", "", "2"});
  g.game.board.nextBalls = {3, 3, 3, 0, 0};
  g.clickSquare(4, 1);
  g.clickSquare(4, 0);
  EXPECT_EQ(g.occupied(), 1);
  EXPECT_EQ(g.game.board.nextBalls, (Preview{3, 3, 3, 0, 0}));
  EXPECT_EQ(g.game.scoring.streak, 1);
  EXPECT_EQ(g.game.scoring.score, 25);
}

TEST(TurnClicks, NewBallsThatCompleteALineKeepTheStreakAndRefillThePreview) {
  RuleGame g;
  g.stored().neededToScore = 3;
  g.newGame(3, 3);
  // Moving the 2 from (0, 0) down to (0, 1) leaves just two empty squares, the ends of row 0. The
  // two previewed 1s must land there, whichever goes where, and with the 1 in the middle they make
  // three in a row.
  g.setBoard({"21.", ".34", "523"});
  g.game.board.nextBalls = {1, 1, 0, 0, 0};
  g.game.scoring.streak = 2;
  g.clickSquare(0, 0);
  g.takeCues();
  g.clickSquare(0, 1);  // the move scores nothing; the two new balls fill row 0 with colour 1
  EXPECT_EQ(g.boardRows(), (std::vector<std::string>{"...", "234", "523"}));
  // The line made by the new balls counts for the turn, so the streak goes from 2 to 3 and no
  // premium is paid: the 7 points are those of the three balls alone.
  EXPECT_EQ(g.game.scoring.streak, 3);
  EXPECT_EQ(g.game.scoring.score, 7);
  ASSERT_EQ(g.comments().size(), 1u);
  EXPECT_EQ(g.comments()[0].first, "3 kulki = 7 pkt.");
  EXPECT_EQ(g.takeCues(), (std::vector<SoundCue>{SoundCue::Send, SoundCue::NewBalls, SoundCue::Vanish}));
  // Codes of 0 are slots without a ball, so only the others are counted.
  int previewed = 0;
  for (std::uint8_t code : g.game.board.nextBalls) previewed += code != 0;
  EXPECT_EQ(previewed, 3);
}

// A streak that ends pays a premium from 2 upwards. The sums here fit streak * (streak + 2)
// squared: 2 * 16 = 32, 3 * 25 = 75, 10 * 144 = 1440. While triple points run the score gets three
// times that, 96 for 32, but the message still names the plain 32.
TEST(TurnClicks, StreakPremiumAfterATurnWithoutScoring) {
  struct Case {
    int streak;
    bool triple;
    int points;
    const char* message;
  } const cases[] = {
      {2, false, 32, "Premia 32 pkt. za ułożenie kulek 2 razy pod rząd"},
      {2, true, 96, "Premia 32 pkt. za ułożenie kulek 2 razy pod rząd"},
      {3, false, 75, "Premia 75 pkt. za ułożenie kulek 3 razy pod rząd"},
      {10, false, 1440, "Premia 1440 pkt. za ułożenie kulek 10 razy pod rząd"},
      {1, false, 0, ""},
      {0, false, 0, ""},
  };
  for (const Case& c : cases) {
    RuleGame g;
    g.newGame(10, 10);
    // The 1 has a free way to (5, 5) and makes no line there, so the turn ends without scoring.
    g.setBoard({"1", "", "", "", "", "", "", "", "", "2"});
    g.game.board.nextBalls.fill(0);  // no new balls: the second check finds nothing either
    g.game.scoring.streak = c.streak;
    g.game.bonus.triplePointsTicks = c.triple ? 40 : 0;
    g.clickSquare(0, 0);
    g.clickSquare(5, 5);
    EXPECT_EQ(g.game.scoring.score, c.points) << c.streak;
    EXPECT_EQ(g.game.scoring.streak, 0);
    if (*c.message) {
      ASSERT_EQ(g.comments().size(), 1u);
      EXPECT_EQ(g.comments()[0].first, c.message);
      EXPECT_EQ(g.comments()[0].second, 0);
    } else {
      EXPECT_TRUE(g.comments().empty());
    }
    EXPECT_EQ(g.occupied(), 2);
    EXPECT_NE(g.game.board.nextBalls[0], 0);  // drawn anew after the turn
  }
}

TEST(TurnClicks, ABombThatClearsTheBoardBringsThePreviewBalls) {
  for (const bool selected : {true, false}) {
    RuleGame g;
    g.newGame(10, 10);
    // All the others touch the bomb at (1, 0), the joker diagonally, so one blast empties the
    // board. A selected 1 goes with it, and its selection must go too.
    g.setBoard({"1B2", "J"});
    g.game.board.nextBalls = {3, 4, 0, 0, 0};
    if (selected) g.clickSquare(0, 0);
    g.takeCues();
    g.clickSquare(1, 0);
    EXPECT_EQ(g.game.turn.ballSelected, 0);
    EXPECT_EQ(g.takeCues(), (std::vector<SoundCue>{SoundCue::Explosion, SoundCue::NewBalls}));
    EXPECT_EQ(g.occupied(), 2);
    // The balls that arrive are the previewed colours 3 and 4, not newly drawn ones.
    EXPECT_EQ(g.countCells(3) + g.countCells(4), 2);
  }
}

TEST(TurnClicks, ASelectionWhoseBallHasVanishedIsDropped) {
  RuleGame g;
  g.newGame(10, 10);
  g.setBoard({"1", "", "2"});
  g.clickSquare(0, 0);
  // Written straight into the plane, so ballSelected stays 1 and points at an empty square.
  g.game.board.planes.cells[0] = 0;  // gone while it stayed selected (a line elsewhere, a blast)
  g.takeCues();
  g.clickSquare(4, 4);
  EXPECT_EQ(g.takeCues(), std::vector<SoundCue>{SoundCue::Select});  // as with nothing selected
  EXPECT_EQ(g.show.count("travel"), 0);
  EXPECT_EQ(g.flips(), 0);
  EXPECT_EQ(g.game.turn.ballSelected, 0);
  // Only the 2 is left: the click did not pass as a turn, so no new balls came.
  EXPECT_EQ(g.occupied(), 1);
  g.clickSquare(0, 2);
  EXPECT_EQ(g.game.turn.ballSelected, 1);
  EXPECT_EQ(g.game.turn.selectedY, 2);
}

// A blast takes the bomb's square and the squares around it, cut off at the edge. From the corner
// of a 3 x 3 board that is 4 squares, leaving 5; from the centre it is all 9, and the 3 balls
// counted afterwards are new. With two bombs side by side, a second blast would leave 3 instead of
// 5. Using colour 1 removes its three balls and leaves 6.
TEST(BoardFull, BombsExplodeTheHeldColourIsUsedOrTheGameEnds) {
  struct Case {
    const char* name;
    std::vector<std::string> board;
    bool bonusesOn;
    int clearColour;
    bool over;
    std::vector<SoundCue> sounds;
    int occupiedAfter;
  } const cases[] = {
      {"a bomb makes room", {"B12", "345", "123"}, true, 0, false, {SoundCue::Explosion}, 5},
      {"a bomb destroyed by another does not explode", {"BB1", "121", "212"}, true, 0, false, {SoundCue::Explosion}, 5},
      {"the held colour is used", {"121", "343", "515"}, true, 1, false, {SoundCue::ClearColour}, 6},
      {"a held colour with bonuses off stays", {"121", "343", "515"}, false, 1, true, {}, 9},
      {"nothing helps", {"121", "343", "515"}, true, 0, true, {}, 9},
      {"a blast that empties the board brings new balls", {"123", "4B5", "123"}, true, 0, false, {SoundCue::Explosion, SoundCue::NewBalls}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RuleGame g;
    g.stored().bonusesOn = c.bonusesOn ? 1 : 0;
    g.newGame(3, 3);
    g.setBoard(c.board);
    g.game.bonus.clearColour = c.clearColour;
    g.game.board.nextBallsChanged = 0;
    // No click is needed: a full board is dealt with in the step itself.
    g.step();
    EXPECT_EQ(g.game.turn.gameOver, c.over ? 1 : 0);
    EXPECT_EQ(g.takeCues(), c.sounds);
    EXPECT_EQ(g.occupied(), c.occupiedAfter);
    // The preview is marked as changed when play goes on and left alone when the game is over.
    EXPECT_EQ(g.game.board.nextBallsChanged, c.over ? 0 : 1);
    if (c.bonusesOn) {
      EXPECT_EQ(g.game.bonus.clearColour, 0);
    }
  }
}

// Each case arms one bonus mode, makes one board click and checks whether the bonus was used up.
// An ignored click leaves the mode, the board and the count as they were and makes no sound. A
// swap costs its bonus at the second pick, not at the first.
TEST(BonusModes, BoardClicks) {
  struct Case {
    const char* name;
    InteractionMode mode;
    std::vector<std::string> board;
    int firstX, firstY;  // the first pick in mode 4
    int selectX, selectY;  // a selected ball, or -1
    int clickX, clickY;
    InteractionMode modeAfter;
    std::vector<std::string> after;
    std::vector<SoundCue> sounds;
    int countAfter;  // of the armed bonus; 2 before
    bool selectedAfter;
  } const cases[] = {
      {"remove: an empty square is ignored", InteractionMode::RemoveBall, {"12"}, 0, 0, -1, -1, 5, 5, InteractionMode::RemoveBall, {"12"}, {}, 2, false},
      {"remove: a bomb shrinks away alone", InteractionMode::RemoveBall, {"1B2"}, 0, 0, -1, -1, 1, 0, InteractionMode::Normal, {"1.2"}, {SoundCue::RemoveBall}, 1, false},
      {"remove: the selected ball", InteractionMode::RemoveBall, {"12"}, 0, 0, 1, 0, 1, 0, InteractionMode::Normal, {"1"}, {SoundCue::RemoveBall}, 1, false},
      {"remove: another ball keeps the selection", InteractionMode::RemoveBall, {"12"}, 0, 0, 0, 0, 1, 0, InteractionMode::Normal, {"1"}, {SoundCue::RemoveBall}, 1, true},
      {"joker: a ball is ignored", InteractionMode::PlaceJoker, {"12"}, 0, 0, -1, -1, 0, 0, InteractionMode::PlaceJoker, {"12"}, {}, 2, false},
      {"joker: on an empty square", InteractionMode::PlaceJoker, {"12"}, 0, 0, -1, -1, 4, 0, InteractionMode::Normal, {"12..J"}, {SoundCue::PlaceJoker}, 1, false},
      {"joker: completing a line", InteractionMode::PlaceJoker, {"11.11"}, 0, 0, -1, -1, 2, 0, InteractionMode::Normal, {}, {SoundCue::PlaceJoker, SoundCue::Vanish}, 1, false},
      {"swap: an empty first pick is ignored", InteractionMode::SwapFirst, {"12"}, 0, 0, -1, -1, 5, 5, InteractionMode::SwapFirst, {"12"}, {}, 2, false},
      {"swap: the first pick", InteractionMode::SwapFirst, {"12"}, 0, 0, 1, 0, 1, 0, InteractionMode::SwapSecond, {"12"}, {SoundCue::Select}, 2, false},
      {"swap: the first pick again is ignored", InteractionMode::SwapSecond, {"12"}, 1, 0, -1, -1, 1, 0, InteractionMode::SwapSecond, {"12"}, {}, 2, false},
      {"swap: an empty second pick is ignored", InteractionMode::SwapSecond, {"12"}, 1, 0, -1, -1, 6, 0, InteractionMode::SwapSecond, {"12"}, {}, 2, false},
      {"swap: a bomb with a ball", InteractionMode::SwapSecond, {"B...4"}, 0, 0, 4, 0, 4, 0, InteractionMode::Normal, {"4...B"}, {SoundCue::Swap}, 1, false},
      {"swap: completing a line", InteractionMode::SwapSecond, {"21111", "1"}, 0, 0, -1, -1, 0, 1, InteractionMode::Normal, {"", "2"}, {SoundCue::Swap, SoundCue::Vanish}, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RuleGame g;
    g.newGame(10, 10);
    std::vector<std::string> board = c.board, after = c.after;
    board.resize(10);
    after.resize(10);
    // A lone 7 in the far corner, on the board before and after, keeps it from being emptied when
    // a line or a removal takes the rest; an emptied board could bring new balls and spoil the
    // comparison.
    board[9] = after[9] = ".........7";
    g.setBoard(board);
    // Done before the mode is set, because in an armed mode the same click would be taken as a use
    // of the bonus.
    if (c.selectX >= 0) g.clickSquare(c.selectX, c.selectY);
    BonusState& b = g.game.bonus;
    b.removeBallCount = b.jokerCount = b.swapCount = 2;
    // Stands in for the first pick in the cases that begin at the second one; the others begin
    // with 0, 0.
    b.swapFirstX = c.firstX;
    b.swapFirstY = c.firstY;
    g.game.turn.interactionMode = c.mode;
    g.takeCues();
    g.clickSquare(c.clickX, c.clickY);
    EXPECT_EQ(g.game.turn.interactionMode, c.modeAfter);
    EXPECT_EQ(g.boardRows(), padded(after, 10, 10));
    EXPECT_EQ(g.takeCues(), c.sounds);
    // Both swap modes share one count, so they fall through to the last branch.
    const int count = c.mode == InteractionMode::RemoveBall   ? b.removeBallCount
                      : c.mode == InteractionMode::PlaceJoker ? b.jokerCount
                                                              : b.swapCount;
    EXPECT_EQ(count, c.countAfter);
    EXPECT_EQ(g.game.turn.ballSelected != 0, c.selectedAfter);
    // The expected score follows from the cues: a Vanish means one line of five, 25 points and a
    // streak of 1. The joker fills the gap in 11.11, and the swap brings the 1 from row 1 to the
    // front of 21111.
    const bool scored = std::find(c.sounds.begin(), c.sounds.end(), SoundCue::Vanish) != c.sounds.end();
    EXPECT_EQ(g.game.scoring.streak, scored ? 1 : 0);
    EXPECT_EQ(g.game.scoring.score, scored ? 25 : 0);
  }
}

TEST(BonusModes, APlacedJokerGrowsInAndTheFirstPickOfASwapPulses) {
  RuleGame g;
  g.newGame(10, 10);
  g.setBoard({"1B", "", "", "", "", "", "", "", "", "2"});
  BoardPlanes& p = g.game.board.planes;
  g.game.bonus.jokerCount = 1;
  g.game.turn.interactionMode = InteractionMode::PlaceJoker;
  g.clickSquare(5, 5);
  const int j = squareIndex(5, 5);
  EXPECT_EQ(p.cells[j], cell::kJoker);
  EXPECT_EQ(p.animKind[j], kindByte(AnimationKind::Appear));
  EXPECT_GE(p.animFrames[j], 43);  // 44, less the frame the animations may have stepped

  struct Case {
    int x;
    AnimationKind kind;
    int frames;
  } const picks[] = {{0, AnimationKind::Spin, 22}, {1, AnimationKind::Appear, 44}};  // a ball spins, a bomb grows and bursts
  for (const auto& c : picks) {
    // Set again on each pass, so that both picks start with one swap in hand.
    g.game.bonus.swapCount = 1;
    g.game.turn.interactionMode = InteractionMode::SwapFirst;
    const int s = squareIndex(c.x, 0);
    // With no frames left over, the count read after the click is that of the animation the pick
    // has started.
    p.animFrames[s] = 0;
    g.clickSquare(c.x, 0);
    EXPECT_EQ(g.game.turn.interactionMode, InteractionMode::SwapSecond);
    EXPECT_EQ(p.animKind[s], kindByte(c.kind));
    EXPECT_EQ(p.animSpeed[s], 1);
    // One frame may already have been played within the click, so 21 or 22 passes for the ball and
    // 43 or 44 for the bomb.
    EXPECT_GE(p.animFrames[s], c.frames - 1);
    EXPECT_LE(p.animFrames[s], c.frames);
    g.rightClick();  // cancelled: nothing used
    EXPECT_EQ(g.game.turn.interactionMode, InteractionMode::Normal);
    EXPECT_EQ(g.game.bonus.swapCount, 1);
  }
}

}  // namespace
}  // namespace tavo
