#pragma once
// A headless main window set up for play: sound on, its built-in cues recorded as they play,
// sprite sheets whose every pattern is one solid colour that names it, a board written from rows
// of text, and hooks on the flips and the commentary. For what the window shows and what comes
// through its input; the rules alone have RuleGame (rule_game.h).
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "board_rows.h"
#include "cue_printing.h"
#include "rules/sound_cue.h"
#include "synthetic_sprites.h"
#include "test_support.h"

namespace tavo::testing {

class FlipHookHost : public HeadlessHost {
 public:
  std::function<void()> onFlip;
  void flip() override {
    if (onFlip) onFlip();
    HeadlessHost::flip();
  }
};

struct RulesGame : BoardRows<RulesGame> {
  TempDir dir;
  FlipHookHost host;
  TForm1 form{host, dir.path()};
  std::vector<std::pair<std::string, int>> comments;

  // gameType 0 lines, 1 groups; `sprites` loads the test sheets (the tests that read pixels).
  explicit RulesGame(int gameType = 0, bool sprites = false, std::uint64_t seed = 7) {
    form.game.rng.seedWith(seed);
    form.loadSettings();
    form.answerDialogsAtOnce();
    form.options.gameType = static_cast<std::uint8_t>(gameType);
    form.options.extraAnimations = 0;  // no idle animations: they would draw from the generator
    form.options.bigCursor = 0;
    form.options.risingDifficulty = 0;
    form.options.soundOn = 1;
    host.recordedAudio().initialize();
    if (sprites) installSyntheticSprites(form);
    form.commentObserver = [this](std::string_view text, CommentStyle style) {
      comments.emplace_back(std::string(text), numberOf(style));
    };
  }

  RuleProfile& stored() { return form.storedProfiles[form.options.gameType]; }
  RuleProfile& rules() { return form.active(); }
  GameState& state() { return form.game; }
  PlayArea area() { return playArea(form.active()); }

  // A new game on a board of the given size, then an empty board, no pending sounds or comments.
  void newGame(int columns = 10, int rows = 10) {
    stored().lastColumn = static_cast<std::uint8_t>(columns - 1);
    stored().lastRow = static_cast<std::uint8_t>(rows - 1);
    form.nowa_gra();
    form.game.board.planes.cells.fill(0);
    form.game.board.planes.clearAnimationPlanes();
    form.game.board.ballCount = 0;
    host.recordedAudio().plays.clear();
    comments.clear();
  }

  // The Sound cues played since the last call.
  std::vector<SoundCue> takeSounds() {
    std::vector<SoundCue> out;
    for (const SoundPlay& play : host.recordedAudio().plays)
      if (play.list == "Sound") out.push_back(static_cast<SoundCue>(play.index));
    host.recordedAudio().plays.clear();
    return out;
  }

  int squareLeft(int x) const { return form.view.boardLeft + 44 * x; }
  int squareTop(int y) const { return form.view.boardTop + 44 * y; }

  // A click through the real input path: pointer on the square's centre, button down, one tick.
  void clickSquare(int x, int y, bool right = false) { clickAt(squareLeft(x) + 22, squareTop(y) + 22, right); }
  void clickAt(int px, int py, bool right = false) {
    form.DXDrawMouseMove(px, py);
    form.DXDrawMouseDown(right ? MouseButton::Right : MouseButton::Left);
    form.DXTimer1Timer();
  }
  void tick() { form.DXTimer1Timer(); }
  // Delivers the host's queued input, with no tick between the events.
  void runQueuedInput() {
    host.run(form, [&] { return host.queuedInput() == 0; });
  }

  std::uint16_t pixel(int x, int y) { return host.surface().pixel(x, y); }
};

}  // namespace tavo::testing
