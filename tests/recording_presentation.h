#pragma once
// A presentation that records what the rules ask of it, one line an event, and the state the
// rules run on, owned here, so the rule algorithms run with no window, surface or sound.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "rules/game_rules.h"
#include "rules/rule_presentation.h"

namespace tavo::testing {

class RecordingPresentation : public RulePresentation {
 public:
  std::vector<std::string> events;
  // The bonus bar's rows told to have changed since the last clear, kept apart from the events.
  std::array<std::uint8_t, 8> bonusRowsChanged{};
  // The cues started and the comments with a text (as the window's observer sees them) with their
  // style's number, also kept apart from the events for the tests that ask only for them.
  std::vector<SoundCue> cues;
  std::vector<std::pair<std::string, std::int32_t>> comments;

  void repaintSquare(int x, int y) override { add("repaint " + pair(x, y)); }
  void repaintBoard() override { add("repaint board"); }
  void stepAnimations(bool full) override { add(full ? "animations" : "animations between frames"); }
  void paintPanel() override { add("panel"); }
  void paintBonusBar() override { add("bonus bar"); }
  void bonusRowChanged(int row) override {
    if (row >= 0 && row < 8) bonusRowsChanged[static_cast<std::size_t>(row)] = 1;
  }
  void suspendHighlight() override { add("highlight off"); }
  void restoreHighlight() override { add("highlight on"); }
  void travelFrame(const TravelFrame& f) override {
    add("travel " + pair(f.fromX, f.fromY) + " " + pair(f.toX, f.toY) + " offset " + pair(f.offsetX, f.offsetY) +
        " phase " + std::to_string(f.phase));
  }
  void travelArrived(int x, int y) override { add("arrived from " + pair(x, y)); }
  void vanishFrame(const RemovalMarks& marks, int frame) override {
    int marked = 0;
    for (std::uint8_t m : marks) marked += m == kRemovalMark;
    add("vanish " + std::to_string(frame) + " of " + std::to_string(marked));
  }
  void explosionFrame(int x, int y, int frame) override { add("explosion " + pair(x, y) + " " + std::to_string(frame)); }
  void removalFrame(int x, int y, int frame) override { add("removal " + pair(x, y) + " " + std::to_string(frame)); }
  void colourRemovalFrame(int colour, int frame) override {
    add("colour removal " + std::to_string(colour) + " " + std::to_string(frame));
  }
  void swapFrame(int x1, int y1, int x2, int y2, SwapHalf half, int frame) override {
    add(std::string(half == SwapHalf::Vanishing ? "swap out " : "swap in ") + pair(x1, y1) + " " + pair(x2, y2) + " " +
        std::to_string(frame));
  }
  void koment(std::string_view text, CommentStyle style) override {
    add("koment " + std::to_string(numberOf(style)) + " " + std::string(text));
    if (!text.empty()) comments.emplace_back(std::string(text), numberOf(style));
  }
  void graj(SoundCue cue) override {
    add("graj " + std::to_string(cueIndex(cue)));
    cues.push_back(cue);
  }
  void stopCue(SoundCue cue) override { add("stop " + std::to_string(cueIndex(cue))); }
  void pause(int milliseconds) override { add("pause " + std::to_string(milliseconds)); }
  void flip() override { add("flip"); }

  // How many events start with `prefix`.
  int count(std::string_view prefix) const {
    int n = 0;
    // The match is on text, not on whole numbers: "pause 5" also counts a "pause 50".
    for (const std::string& e : events) n += std::string_view(e).starts_with(prefix);
    return n;
  }

 private:
  static std::string pair(int a, int b) { return std::to_string(a) + "," + std::to_string(b); }
  void add(std::string event) { events.push_back(std::move(event)); }
};

// The rules' state of one game, with the recorder as its presentation.
struct RecordedGame {
  GameOptions options;
  ProfilePair storedProfiles{};
  GameState game;
  std::uint8_t timerSoundOn = 0;
  RecordingPresentation show;
  GameRules rules{options, storedProfiles, game, timerSoundOn, show};

  explicit RecordedGame(std::uint64_t seed = 1) {
    game.rng.seedWith(seed);
    setDefaults(options, storedProfiles, game.rng);
  }
};

}  // namespace tavo::testing
