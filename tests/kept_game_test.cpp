// The bytes of a kept game: read back to the same game, and every damage found for what it is.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <string>

#include "platform/hash.h"
#include "platform/little_endian.h"
#include "rules/kept_game.h"

namespace tavo {
namespace {

// A game in the middle: every field away from its default, within the ranges.
KeptGame aGameInProgress() {
  KeptGame g;
  // All eight bytes of this id differ, so a reordered or dropped byte shows when it is read back.
  g.gameId = 0x0123456789ABCDEFull;
  g.gameType = 1;
  g.risingDifficulty = 1;
  // The play area is columns 0 to 6 and rows 0 to 4, 35 squares. The fill loops below and several
  // cases of the later tests (35 balls, column 7, row 5) repeat these numbers as literals, so they
  // must change together.
  g.rules().lastColumn = 6;
  g.rules().lastRow = 4;
  g.rules().colourCount = 4;
  g.rules().newBallsPerTurn = 4;
  g.rules().neededToScore = 11;
  g.rules().difficulty = 4;
  g.rules().bonusesOn = 1;
  g.rules().bombsOn = 1;
  // Four flags are set, matching the colourCount of 4. A game whose flags and count disagree is
  // refused, so change both or neither.
  g.rules().colourEnabled = {1, 0, 1, 1, 0, 0, 0, 1, 0, 0};
  // Nonzero, so that padding lost on the way through the bytes shows in the comparison after
  // reading.
  g.rules().padding = {7, 9};
  for (int y = 0; y <= 4; ++y)
    for (int x = 0; x <= 6; ++x) {
      const int s = squareIndex(x, y);
      // Gives codes 0 to 12: square (2, 4) gets 22 % 13 = 9 and (5, 3) gets 34 % 13 = 8. Four
      // squares come out empty, (0, 0), (2, 1), (4, 2) and (6, 3), which leaves 31 balls.
      g.state.board.planes.cells[s] = static_cast<std::uint8_t>((x * 5 + y * 3) % 13);
      // The highest sum is 6 + 4 = 10, so the modulo changes nothing here; it marks the limit, as
      // 45 frames are refused.
      g.state.board.planes.animFrames[s] = static_cast<std::uint8_t>((x + y) % 45);
      g.state.board.planes.animShown[s] = static_cast<std::uint8_t>(x * 6);
      g.state.board.planes.animKind[s] = static_cast<std::uint8_t>(y * 2);
      g.state.board.planes.animSpeed[s] = static_cast<std::uint8_t>(x % 6);
      g.state.board.planes.animTick[s] = static_cast<std::uint8_t>(y % 3);
    }
  // Four codes for the four new balls of a turn. The fifth entry has to stay 0, because a ball
  // beyond newBallsPerTurn is refused.
  g.state.board.nextBalls = {3, 12, 11, 8, 0};
  // Fewer than the 31 balls on the board, which is accepted: a count may lag behind. Only a count
  // that contradicts whether the board is full, or that lies outside 0 to 35, is refused by the
  // cases below.
  g.state.board.ballCount = 27;
  g.state.board.riseThreshold = 8123;
  g.state.scoring.score = 4567;
  g.state.scoring.streak = 3;
  // Filled by position, so a reordered struct would shift the values. The tick values 777 and 888
  // stay below the refused 1000, and the last two numbers are the swap's first pick at (5, 3), a
  // square that holds a ball.
  g.state.bonus = {1, 2, 3, 4, 5, 6, 777, 888, 5, 3};
  // A swap waiting for its second square is valid only while the bonuses are on and a swap is
  // held. Two of the refusal cases take away just one of these and rely on this mode being set
  // here.
  g.state.turn.interactionMode = InteractionMode::SwapSecond;
  g.state.turn.ballSelected = 1;
  // Square (2, 4) holds a ball with code 9, so the selection is a real one until a test empties
  // that square.
  g.state.turn.selectedX = 2;
  g.state.turn.selectedY = 4;
  g.state.ballMove = {1, 2, 3, 4, 5, 6, 7};
  // Bits are set in both halves of the 64-bit state, so keeping only 32 of them would be noticed.
  g.state.rng.restoreState(0xFEDCBA9876543210ull);
  g.state.comments.commentCount = 3;
  g.state.comments.commentTexts[0] = "Premia 75 pkt. za ułożenie kulek 3 razy pod rząd";
  g.state.comments.commentTexts[1] = "5 kulek = 22 pkt.";
  // Exactly the longest text the format keeps, so it must come back uncut; one byte more would be
  // shortened.
  g.state.comments.commentTexts[2] = std::string(kMaxKeptCommentBytes, 'x');
  g.state.comments.commentStyles = {CommentStyle::Normal, CommentStyle::Joker, CommentStyle::Warning};
  g.state.comments.commentTimer = 17;
  // Negative on purpose: the sign has to survive the trip through unsigned bytes.
  g.state.comments.commentX = -130;
  g.state.comments.commentParked = 1;
  return g;
}

// Every square of the play area holds `code` (0: empty), with no animation.
void fillPlayArea(KeptGame& g, std::uint8_t code) {
  // The bounds come from the game's own rules, so these must be set before the call. Squares
  // outside the play area are left as they are.
  for (int y = 0; y <= g.rules().lastRow; ++y)
    for (int x = 0; x <= g.rules().lastColumn; ++x) {
      const int s = squareIndex(x, y);
      g.state.board.planes.cells[s] = code;
      for (auto* plane : {&g.state.board.planes.animFrames, &g.state.board.planes.animShown, &g.state.board.planes.animKind,
                          &g.state.board.planes.animSpeed, &g.state.board.planes.animTick})
        (*plane)[s] = 0;
    }
}

// The record's bytes sealed with their checksum again, as a writer would have sealed them.
std::vector<std::uint8_t> resealed(std::vector<std::uint8_t> bytes) {
  // The min keeps the iterator inside the vector: with fewer than 8 bytes all of them are erased,
  // and the checksum of nothing is appended.
  bytes.erase(bytes.end() - std::min<std::ptrdiff_t>(8, std::ssize(bytes)), bytes.end());  // the old checksum
  Fnv1a hash;
  for (const std::uint8_t b : bytes) hash.feed(b);
  // The 64-bit hash is stored low half first, each half little-endian, so the eight bytes together
  // read as one little-endian number.
  le::putU32(bytes, static_cast<std::uint32_t>(hash.value()));
  le::putU32(bytes, static_cast<std::uint32_t>(hash.value() >> 32));
  return bytes;
}

TEST(KeptGame, ReadsBackToTheSameGame) {
  const KeptGame game = aGameInProgress();
  const std::vector<std::uint8_t> bytes = keptGameBytes(game);
  const KeptGameParse read = parseKeptGame(bytes);
  ASSERT_TRUE(read.game) << static_cast<int>(read.fault);
  // Equal bytes alone are not enough: a field that the writer leaves out would give the same bytes
  // both times. The comparisons with the original game below catch that for the fields they name.
  EXPECT_EQ(keptGameBytes(*read.game), bytes);
  const KeptGame& g = *read.game;
  EXPECT_EQ(g.gameId, game.gameId);
  EXPECT_EQ(g.state.board.planes.cells, game.state.board.planes.cells);
  EXPECT_EQ(g.state.board.planes.animTick, game.state.board.planes.animTick);
  EXPECT_EQ(g.state.board.nextBalls, game.state.board.nextBalls);
  EXPECT_EQ(g.rules().colourEnabled, game.rules().colourEnabled);
  EXPECT_EQ(g.rules().padding, game.rules().padding);
  // 888 is the eighth value of the bonus initialiser and 3 below is the tenth, so these two checks
  // also pin the order of the fields.
  EXPECT_EQ(g.state.bonus.triplePointsTicks, 888);
  EXPECT_EQ(g.state.bonus.swapFirstY, 3);
  EXPECT_EQ(g.state.ballMove.stepsLeft, 7);
  EXPECT_EQ(g.state.rng.state(), game.state.rng.state());
  EXPECT_EQ(g.state.comments.commentTexts, game.state.comments.commentTexts);
  EXPECT_EQ(g.state.comments.commentStyles, game.state.comments.commentStyles);
  EXPECT_EQ(g.state.comments.commentX, -130);
}

TEST(KeptGame, AMessageLongerThanTheFormatKeepsIsCutWhereACharacterBegins) {
  KeptGame game = aGameInProgress();
  // Each of the two Polish letters takes two bytes in UTF-8. After the x's one byte of room is
  // left, which would hold only the first half of a letter, so the cut falls before it and the
  // kept text is one byte under the limit.
  game.state.comments.commentTexts[1] = std::string(kMaxKeptCommentBytes - 1, 'x') + "łę";
  const KeptGameParse read = parseKeptGame(keptGameBytes(game));
  ASSERT_TRUE(read.game);
  EXPECT_EQ(read.game->state.comments.commentTexts[1], std::string(kMaxKeptCommentBytes - 1, 'x'));
}

TEST(KeptGame, DamagedBytesAreFoundForWhatTheyAre) {
  // The offsets used below follow the layout: the magic from byte 0, the version at 8, the record
  // length as four bytes at 12, the record from 16 and the checksum in the last 8 bytes.
  const std::vector<std::uint8_t> good = keptGameBytes(aGameInProgress());
  using Bytes = std::vector<std::uint8_t>;
  // The expected faults also fix the order of the checks. Foreign bytes and a wrong length are
  // reported although the checksum no longer fits, and a start that agrees with the magic as far
  // as it goes, even an empty one, counts as Short. Cases that are resealed have a right checksum,
  // so only the damage they name can refuse them.
  struct Case {
    const char* name;
    std::function<Bytes()> bytes;
    KeptGameFault fault;
  } const cases[] = {
      {"nothing", [] { return Bytes{}; }, KeptGameFault::Short},
      {"half the magic", [&] { return Bytes(good.begin(), good.begin() + 4); }, KeptGameFault::Short},
      {"the header only", [&] { return Bytes(good.begin(), good.begin() + 16); }, KeptGameFault::Short},
      {"cut inside the record", [&] { return Bytes(good.begin(), good.begin() + 300); }, KeptGameFault::Short},
      {"the checksum cut", [&] { return Bytes(good.begin(), good.end() - 3); }, KeptGameFault::Short},
      {"another program's", [&] { Bytes b = good; b[0] = 'P'; return b; }, KeptGameFault::Foreign},
      {"a text file", [] { return Bytes{'h', 'e', 'l', 'l', 'o', '\n'}; }, KeptGameFault::Foreign},
      {"a later version", [&] { Bytes b = good; b[8] = 2; return resealed(b); }, KeptGameFault::Version},
      {"a byte more", [&] { Bytes b = good; b.push_back(0); return b; }, KeptGameFault::Length},
      {"a record length past the longest", [&] { Bytes b = good; b[14] = 0x10; return resealed(b); }, KeptGameFault::Length},
      {"a record one byte short of its length", [&] {
         // The length field, the size of the bytes and the checksum all agree here. Only reading
         // the record itself can show that one byte is left over after its last field.
         Bytes b = good;
         const std::uint32_t longer = le::readU32(b, 12) + 1;
         // Writes the length back lowest byte first: 301, which is 0x12D, would become 2D 01 00
         // 00.
         for (int i = 0; i < 4; ++i) b[static_cast<std::size_t>(12 + i)] = static_cast<std::uint8_t>(longer >> (8 * i));
         // The extra byte goes in front of the checksum, so that it belongs to the record and
         // resealed strips only the old checksum.
         b.insert(b.end() - 8, 0);
         return resealed(b);
       }, KeptGameFault::Length},
      {"a changed byte of the board", [&] { Bytes b = good; b[60] ^= 1; return b; }, KeptGameFault::Checksum},
      {"a changed checksum", [&] { Bytes b = good; b.back() ^= 0x80; return b; }, KeptGameFault::Checksum},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const KeptGameParse read = parseKeptGame(c.bytes());
    EXPECT_FALSE(read.game);
    EXPECT_EQ(static_cast<int>(read.fault), static_cast<int>(c.fault));
  }
}

TEST(KeptGame, EveryValueOutOfItsRangeIsRefused) {
  struct Case {
    const char* name;
    // Each change breaks one rule of an otherwise valid game, often by the smallest step: 36 balls
    // on 35 squares, or row 5 where 4 is the last. The tests depend on keptGameBytes writing such
    // values out without refusing or mending them.
    std::function<void(KeptGame&)> change;
  } const cases[] = {
      {"game type 2", [](KeptGame& g) { g.gameType = 2; }},
      {"rising difficulty 2", [](KeptGame& g) { g.risingDifficulty = 2; }},
      {"a board 11 wide", [](KeptGame& g) { g.rules().lastColumn = 10; }},
      {"a board 2 high", [](KeptGame& g) { g.rules().lastRow = 1; }},
      {"11 colours", [](KeptGame& g) { g.rules().colourCount = 11; }},
      {"fewer colours enabled than counted", [](KeptGame& g) { g.rules().colourEnabled[0] = 0; }},
      {"a colour flag of 2", [](KeptGame& g) { g.rules().colourEnabled[1] = 2; }},
      {"6 new balls", [](KeptGame& g) { g.rules().newBallsPerTurn = 6; }},
      {"a group of 4", [](KeptGame& g) { g.rules().neededToScore = 4; }},
      {"difficulty 5", [](KeptGame& g) { g.rules().difficulty = 5; }},
      {"bonuses 2", [](KeptGame& g) { g.rules().bonusesOn = 2; }},
      {"cell code 13", [](KeptGame& g) { g.state.board.planes.cells[squareIndex(1, 1)] = 13; }},
      {"a ball outside the play area", [](KeptGame& g) { g.state.board.planes.cells[squareIndex(7, 0)] = 1; }},
      {"an animation outside the play area", [](KeptGame& g) { g.state.board.planes.animShown[squareIndex(0, 5)] = 3; }},
      {"animation kind 11", [](KeptGame& g) { g.state.board.planes.animKind[0] = 11; }},
      {"45 animation frames", [](KeptGame& g) { g.state.board.planes.animFrames[0] = 45; }},
      {"a preview code 13", [](KeptGame& g) { g.state.board.nextBalls[0] = 13; }},
      {"a preview past the balls of a turn", [](KeptGame& g) { g.state.board.nextBalls[4] = 1; }},
      {"more balls than squares", [](KeptGame& g) { g.state.board.ballCount = 36; }},
      {"a negative ball count", [](KeptGame& g) { g.state.board.ballCount = -1; }},
      {"a negative threshold", [](KeptGame& g) { g.state.board.riseThreshold = -5; }},
      {"a negative score", [](KeptGame& g) { g.state.scoring.score = -1; }},
      {"streak 11", [](KeptGame& g) { g.state.scoring.streak = 11; }},
      {"10 bonuses held", [](KeptGame& g) { g.state.bonus.swapCount = 10; }},
      {"a negative bonus count", [](KeptGame& g) { g.state.bonus.rerollCount = -1; }},
      {"colour 11 to clear", [](KeptGame& g) { g.state.bonus.clearColour = 11; }},
      {"1000 ticks", [](KeptGame& g) { g.state.bonus.shortLineTicks = 1000; }},
      {"a swap's first pick off the board", [](KeptGame& g) { g.state.bonus.swapFirstX = 7; }},
      {"interaction mode 5", [](KeptGame& g) { g.state.turn.interactionMode = static_cast<InteractionMode>(5); }},
      {"a selection off the board", [](KeptGame& g) { g.state.turn.selectedY = 5; }},
      {"a ball's walk off the board", [](KeptGame& g) { g.state.ballMove.targetX = 10; }},
      {"11 comments", [](KeptGame& g) { g.state.comments.commentCount = 11; }},
      {"a negative comment count", [](KeptGame& g) { g.state.comments.commentCount = -1; }},
      {"an empty comment", [](KeptGame& g) { g.state.comments.commentTexts[1].clear(); }},
      {"a comment that is no UTF-8", [](KeptGame& g) { g.state.comments.commentTexts[0] = "5 kul\xC5k"; }},
      {"comment style 3", [](KeptGame& g) { g.state.comments.commentStyles[2] = static_cast<CommentStyle>(3); }},
      {"a comment parked 201 frames", [](KeptGame& g) { g.state.comments.commentTimer = 201; }},
      {"a comment right of its entry", [](KeptGame& g) { g.state.comments.commentX = 641; }},
      // What would stick the game or misdraw it, though every value is in its range.
      {"a full board counted one short (it would never end)", [](KeptGame& g) {
         // All 35 squares are taken while the count says 34. Both are in range by themselves, so
         // only comparing the count with the board finds this.
         fillPlayArea(g, 1);
         g.state.board.ballCount = 34;
       }},
      {"a board with room counted full", [](KeptGame& g) { g.state.board.ballCount = 35; }},
      {"an empty board with an empty preview", [](KeptGame& g) {
         fillPlayArea(g, 0);
         g.state.board.nextBalls = {};
         g.state.board.ballCount = 0;
       }},
      {"an empty board (nothing to move)", [](KeptGame& g) {
         // The preview keeps its four balls, so unlike the case before, the empty board alone has
         // to be the reason for refusing.
         fillPlayArea(g, 0);
         g.state.board.ballCount = 0;
       }},
      {"a score of eight digits", [](KeptGame& g) { g.state.scoring.score = 10'000'000; }},
      {"the largest score", [](KeptGame& g) { g.state.scoring.score = 2147483647; }},
      {"a ball to remove with no such bonus held", [](KeptGame& g) {
         // Both lines are needed: the fixture waits for a swap, and a removal without a bonus to
         // spend exists only once the mode is changed and the count is zero.
         g.state.turn.interactionMode = InteractionMode::RemoveBall;
         g.state.bonus.removeBallCount = 0;
       }},
      {"a joker to place with no joker held", [](KeptGame& g) {
         g.state.turn.interactionMode = InteractionMode::PlaceJoker;
         g.state.bonus.jokerCount = 0;
       }},
      {"a swap with no swap held", [](KeptGame& g) { g.state.bonus.swapCount = 0; }},
      {"a bonus waiting for its square with the bonuses off", [](KeptGame& g) { g.rules().bonusesOn = 0; }},
  };
  // The unchanged game has to be accepted first; otherwise every case below could pass because of
  // some fault in the fixture.
  ASSERT_TRUE(parseKeptGame(keptGameBytes(aGameInProgress())).game);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh game for each case, so that changes do not add up.
    KeptGame game = aGameInProgress();
    c.change(game);
    const KeptGameParse read = parseKeptGame(keptGameBytes(game));
    EXPECT_FALSE(read.game);
    EXPECT_EQ(static_cast<int>(read.fault), static_cast<int>(KeptGameFault::OutOfRange));
  }
}

// What a game leaves between two turns goes on, though it looks odd: the count lags behind the
// board until the next removal, a full board counted full ends at once, and a selection or a
// swap's first pick whose ball a removed colour took is dropped, as the next click drops it.
TEST(KeptGame, WhatAGameLeavesBetweenTurnsGoesOnSoundly) {
  struct Case {
    const char* name;
    std::function<void(KeptGame&)> change;
    std::function<bool(const KeptGame&)> settled;  // what settleKeptGame makes of it
  } const cases[] = {
      {"a count lagging behind the balls placed after a cleared board", [](KeptGame& g) { g.state.board.ballCount = 0; },
       [](const KeptGame& g) { return g.state.board.ballCount == 0; }},
      {"a full board counted full", [](KeptGame& g) {
         // The selected square (2, 4) is filled too, so the selection still has its ball and must
         // remain after settling.
         fillPlayArea(g, 2);
         g.state.board.ballCount = 35;
       }, [](const KeptGame& g) { return g.state.board.ballCount == 35 && g.state.turn.ballSelected == 1; }},
      {"the selected ball gone", [](KeptGame& g) { g.state.board.planes.cells[squareIndex(2, 4)] = 0; },
       [](const KeptGame& g) { return g.state.turn.ballSelected == 0 && g.state.turn.interactionMode == InteractionMode::SwapSecond; }},
      {"the swap's first pick gone", [](KeptGame& g) { g.state.board.planes.cells[squareIndex(5, 3)] = 0; },
       [](const KeptGame& g) { return g.state.turn.interactionMode == InteractionMode::SwapFirst && g.state.turn.ballSelected == 1; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KeptGame game = aGameInProgress();
    c.change(game);
    KeptGameParse read = parseKeptGame(keptGameBytes(game));
    // This must be an ASSERT, since the game is dereferenced next; the first case refused
    // therefore ends the whole test.
    ASSERT_TRUE(read.game) << static_cast<int>(read.fault);
    // Parsing accepts these games, and settling is a separate step after it. An emptied (2, 4)
    // drops only the selection and leaves the swap waiting, while an emptied (5, 3) takes the swap
    // back to choosing its first ball and leaves the selection.
    settleKeptGame(*read.game);
    EXPECT_TRUE(c.settled(*read.game));
  }
}

}  // namespace
}  // namespace tavo
