#pragma once
// A headless game set up for the rules: sound on, its built-in cues recorded as they play,
// sprite sheets whose every pattern is one solid colour that names it, a board written from rows
// of text, and hooks on the flips and the commentary.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "rules/sound_cue.h"

#include "synthetic_sprites.h"
#include "test_support.h"

namespace tavo {
// Cues print by their number in test messages.
inline void PrintTo(SoundCue cue, std::ostream* os) { *os << cueIndex(cue); }
}  // namespace tavo

namespace tavo::testing {

class FlipHookHost : public HeadlessHost {
 public:
  std::function<void()> onFlip;
  void flip() override {
    if (onFlip) onFlip();
    HeadlessHost::flip();
  }
};

struct RulesGame {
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
    form.commentObserver = [this](std::string_view text, std::int32_t style) {
      comments.emplace_back(std::string(text), style);
    };
  }

  RuleProfile& stored() { return form.storedProfiles[form.options.gameType]; }
  RuleProfile& rules() { return form.active(); }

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

  // Rows of text, top row first: '.' empty, '1'..'9' and 'A' colours 1..10, 'J' joker, 'B' bomb;
  // what the rows leave out is empty.
  template <typename Rows>
  void setBoard(const Rows& rows) {
    form.game.board.planes.cells.fill(0);
    int y = 0;
    for (std::string_view row : rows) {
      for (int x = 0; x < static_cast<int>(row.size()) && x < kBoardSide; ++x)
        form.game.board.planes.cells[squareIndex(x, y)] = codeOf(row[static_cast<std::size_t>(x)]);
      if (++y == kBoardSide) break;
    }
    form.recountBalls();
  }
  void setBoard(std::initializer_list<std::string_view> rows) { setBoard<std::initializer_list<std::string_view>>(rows); }

  static std::uint8_t codeOf(char c) {
    if (c >= '1' && c <= '9') return static_cast<std::uint8_t>(c - '0');
    if (c == 'A') return 10;
    if (c == 'J') return cell::kJoker;
    if (c == 'B') return cell::kBomb;
    return 0;
  }
  static char charOf(std::uint8_t code) {
    if (code == 0) return '.';
    if (code <= 9) return static_cast<char>('0' + code);
    return code == 10 ? 'A' : code == cell::kJoker ? 'J' : code == cell::kBomb ? 'B' : '?';
  }

  // The play area as rows of text.
  std::vector<std::string> boardRows() {
    std::vector<std::string> out;
    for (int y = 0; y <= rules().lastRow; ++y) {
      std::string row;
      for (int x = 0; x <= rules().lastColumn; ++x) row += charOf(form.game.board.planes.cells[squareIndex(x, y)]);
      out.push_back(row);
    }
    return out;
  }
  int countCells(std::uint8_t code) {
    int n = 0;
    for (int y = 0; y <= rules().lastRow; ++y)
      for (int x = 0; x <= rules().lastColumn; ++x) n += form.game.board.planes.cells[squareIndex(x, y)] == code;
    return n;
  }
  int occupied() {
    int n = 0;
    for (int y = 0; y <= rules().lastRow; ++y)
      for (int x = 0; x <= rules().lastColumn; ++x) n += form.game.board.planes.cells[squareIndex(x, y)] != 0;
    return n;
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
