/*
 * Checks how the balls and bombs on the board animate, by calling stepAnimations frame by frame
 * without a window. Each test writes cells and animation planes by hand, then reads back the
 * planes, the pattern drawn on the surface or the recorded sound plays. AnimatedGame supplies the
 * empty, quiet board they start from. In the planes animFrames counts down to 0, while the pattern
 * numbers on the screen go up.
 */
#include <gtest/gtest.h>

#include <vector>

#include "rules/animation_kind.h"
#include "synthetic_sprites.h"
#include "test_support.h"

namespace tavo {
namespace {

using testing::HeadlessGame;
using testing::patternAt;

struct AnimatedGame : HeadlessGame {
  explicit AnimatedGame(std::uint64_t seed = 1) : HeadlessGame(seed) {
    testing::installSyntheticSprites(form);
    // No idle animations unless a test asks for them, so chance cannot disturb the expected
    // frames.
    form.options.extraAnimations = 0;
    form.nowa_gra();
    form.game.board.planes.cells.fill(0);
    form.game.board.planes.clearAnimationPlanes();
    form.options.soundOn = 0;
    form.ActionDzwiekExecute();
    // Comes last, so that plays recorded during the set-up are not counted by a test.
    host.recordedAudio().plays.clear();
  }
  int shownPattern(int x, int y) {
    // Squares are 44 pixels apart and are probed 20 pixels in: square (2, 3) is read 108 right of
    // and 152 below the board's corner.
    return patternAt(host.surface(), form.view.boardLeft + 44 * x + 20, form.view.boardTop + 44 * y + 20).pattern;
  }
};

TEST(Animations, TheSelectedBallLoopsItsExcitementAndSettlesWhenLetGo) {
  AnimatedGame g;
  BoardPlanes& p = g.form.game.board.planes;
  const int s = squareIndex(2, 3);
  p.cells[s] = 5;
  g.form.game.turn.ballSelected = 1;
  g.form.game.turn.selectedX = 2;
  g.form.game.turn.selectedY = 3;
  std::vector<int> shown;
  for (int frame = 0; frame < 80; ++frame) {
    g.form.playingScreen().stepAnimations(true);
    shown.push_back(g.shownPattern(2, 3));
  }
  // The first pass shows 198 ... 229, which is 32 frames. From then on only the last 22 repeat, so
  // frame 32 is back at 208.
  EXPECT_EQ(shown[0], 198);
  EXPECT_EQ(shown[9], 207);
  EXPECT_EQ(shown[31], 229);
  EXPECT_EQ(shown[32], 208);  // loops back over 208 ... 229
  for (int v : shown) {
    EXPECT_GE(v, 198);
    EXPECT_LE(v, 229);
  }

  g.form.game.turn.ballSelected = 0;
  shown.clear();
  // Frame 79 showed 211, so 30 more frames reach 241, and 60 leave time to settle on the resting
  // face 88.
  for (int frame = 0; frame < 60; ++frame) {
    g.form.playingScreen().stepAnimations(true);
    shown.push_back(g.shownPattern(2, 3));
  }
  EXPECT_EQ(shown.back(), 88);
  EXPECT_NE(std::find(shown.begin(), shown.end(), 241), shown.end());
  EXPECT_EQ(p.animFrames[s], 0);
}

TEST(Animations, ARunningAnimationFinishesBeforeTheSelectionStartsAndAdvancesEveryFrame) {
  AnimatedGame g;
  BoardPlanes& p = g.form.game.board.planes;
  const int s = squareIndex(0, 0);
  p.cells[s] = 1;
  p.animKind[s] = kindByte(AnimationKind::Blink);
  p.animSpeed[s] = 2;
  p.animFrames[s] = 6;
  g.form.game.turn.ballSelected = 1;
  g.form.game.turn.selectedX = 0;
  g.form.game.turn.selectedY = 0;
  // The count falls from 6 to 0 in six calls although the speed is 2; at every second frame it
  // would still be 3.
  for (int i = 0; i < 6; ++i) g.form.playingScreen().stepAnimations(true);
  EXPECT_EQ(p.animKind[s], kindByte(AnimationKind::Blink));  // six frames at one a frame
  EXPECT_EQ(p.animFrames[s], 0);
  g.form.playingScreen().stepAnimations(true);
  EXPECT_EQ(p.animKind[s], kindByte(AnimationKind::Excited));
  // The excitement has 44 patterns, 198 ... 241, so its count stands at 43 once the first is
  // shown.
  EXPECT_EQ(p.animFrames[s], 43);
}

TEST(Animations, BombsGrowEverySecondFrameAndNeverIdle) {
  AnimatedGame g;
  g.form.options.extraAnimations = 4;
  BoardPlanes& p = g.form.game.board.planes;
  p.cells.fill(0);
  for (int y = 0; y <= 8; ++y)
    for (int x = 0; x <= 8; ++x) p.cells[squareIndex(x, y)] = cell::kBomb;
  const int s = squareIndex(4, 4);
  p.animFrames[s] = 22;
  p.animSpeed[s] = 2;
  for (int i = 0; i < 10; ++i) g.form.playingScreen().stepAnimations(true);
  // Ten frames at speed 2 make five steps: 22 - 5 = 17.
  EXPECT_EQ(p.animFrames[s], 17);
  for (int i = 0; i < kSquares; ++i) {
    if (i != s) {
      EXPECT_EQ(p.animFrames[i], 0);
    }
  }
}

TEST(Animations, IdleFacesFollowTheAmountAndSpeakAtTheAnimationVolume) {
  struct Case {
    int extraAnimations, extraAnimSounds, noFaces;
    bool animates, speaks;
  };
  // Sounds need moving faces: an amount of 0 silences them even at sound level 3, and noFaces
  // stops both.
  for (const Case& c : {Case{0, 3, 0, false, false}, Case{4, 0, 0, true, false}, Case{4, 3, 0, true, true},
                        Case{4, 3, 1, false, false}}) {
    AnimatedGame g(5);
    g.form.options.soundOn = 1;
    g.form.options.extraAnimations = static_cast<std::uint8_t>(c.extraAnimations);
    g.form.options.extraAnimSounds = c.extraAnimSounds;
    g.form.options.proportionalSounds = 0;
    g.form.options.noFaces = static_cast<std::uint8_t>(c.noFaces);
    g.form.options.animVolume = -2500;
    g.host.recordedAudio().initialize();
    BoardPlanes& p = g.form.game.board.planes;
    for (int y = 0; y <= 8; ++y)
      for (int x = 0; x <= 8; ++x) p.cells[squareIndex(x, y)] = 2;
    bool animated = false;
    for (int i = 0; i < 200; ++i) {
      g.form.playingScreen().stepAnimations(true);
      for (int s = 0; s < kSquares; ++s) animated |= p.animFrames[s] > 0;
    }
    EXPECT_EQ(animated, c.animates) << c.extraAnimations << c.extraAnimSounds << c.noFaces;
    const auto& plays = g.host.recordedAudio().plays;
    EXPECT_EQ(!plays.empty(), c.speaks);
    // For the silent cases this loop has nothing to check; the line above covers them.
    for (const SoundPlay& play : plays) {
      EXPECT_EQ(play.list, "soundn");
      EXPECT_EQ(play.volume, -2500);
      EXPECT_GE(play.frequency, 15000);
      EXPECT_LT(play.frequency, 25000);
    }
  }
}

// A count above 0 does not prove that a square holds a ball, so the cell must be looked at first.
TEST(Animations, ARemovedBallLeavesItsCountFrozenOnTheEmptySquare) {
  AnimatedGame g;
  BoardPlanes& p = g.form.game.board.planes;
  const int s = squareIndex(1, 1);
  p.animFrames[s] = 9;
  p.animKind[s] = kindByte(AnimationKind::Yawn);
  for (int i = 0; i < 5; ++i) g.form.playingScreen().stepAnimations(true);
  EXPECT_EQ(p.animFrames[s], 9);
}

// A flag byte that is not 0 counts as set, whatever its value: the voices of a full board speak
// as often with 255 stored as with 1.
TEST(Animations, ProportionalSoundsCountAsSetWhateverTheStoredByte) {
  auto voicesWith = [](std::uint8_t proportional) {
    // The same seed each time, so a different number of voices can only come from the option.
    AnimatedGame g(11);
    g.form.options.soundOn = 1;
    g.form.options.extraAnimations = 4;
    g.form.options.extraAnimSounds = 3;
    g.form.options.proportionalSounds = proportional;
    g.host.recordedAudio().initialize();
    BoardPlanes& p = g.form.game.board.planes;
    for (int y = 0; y <= 8; ++y)
      for (int x = 0; x <= 8; ++x) p.cells[squareIndex(x, y)] = 3;
    // The cells were filled directly, which leaves the count behind, so it is set to match the
    // full board.
    g.form.game.board.ballCount = 81;
    for (int i = 0; i < 2000; ++i) g.form.playingScreen().stepAnimations(true);
    return g.host.recordedAudio().plays.size();
  };
  // Rules out that the two counts compared next are equal merely because both are 0.
  EXPECT_GT(voicesWith(1), 0u);
  EXPECT_EQ(voicesWith(255), voicesWith(1));
  EXPECT_GT(voicesWith(0), voicesWith(1));
}

}  // namespace
}  // namespace tavo
