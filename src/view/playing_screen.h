#pragma once
// The playing screen as the rules see it while they run: it paints the squares, the animations,
// the score panel and the bonus bar on the back surface, draws the frames of the sequences,
// queues the comments and plays the cues and the faces' voices. It holds references to the state
// the main window owns.
#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/audio.h"
#include "platform/host.h"
#include "platform/random.h"
#include "rules/rule_presentation.h"
#include "view/ball_animations.h"
#include "view/screen.h"

namespace tavo {

// Sees every comment with a non-empty text, whatever the queue does with it.
using CommentObserver = std::function<void(std::string_view text, CommentStyle style)>;

// What the playing screen plays through and calls back, besides the screen it draws on.
struct PlayingScreenOutputs {
  Host& host;        // pauses, flips and the sound device
  WaveList& sound;   // the cues, by SoundCue
  WaveList& voices;  // the faces' voices, by FaceVoice
  Random& rng;       // the idle animations' choices
  const CommentObserver& commentObserver;
};

class PlayingScreen final : public RulePresentation, public VoiceOutput {
 public:
  PlayingScreen(const Screen& screen, const PlayingScreenOutputs& outputs) : screen_(screen), out_(outputs) {}

  // The state as the drawing code sees it.
  Screen& screen() { return screen_; }

  // Plays a wave item through the sound gate: at the animation volume or the other sounds' one.
  void play(WaveItem& item, bool animationVolume);
  // Redraws the whole playing screen; the panel and the bonus bar follow in the next frame.
  void repaintAll();
  // The same with the panel, the comment and the bonus bar painted at once as they stand, for a
  // picture that is whole in its own flip.
  void repaintWhole();

  // --- RulePresentation ---------------------------------------------------------------------
  void repaintSquare(int x, int y) override;
  void repaintBoard() override { repaintSquare(-1, -1); }
  void stepAnimations(bool full) override;
  void paintPanel() override;
  void paintBonusBar() override;
  void bonusRowChanged(int row) override;
  void suspendHighlight() override { screen_.view.hoverHighlight = 0; }
  void restoreHighlight() override { screen_.view.hoverHighlight = screen_.options.highlightSquare ? 1 : 0; }
  void travelFrame(const TravelFrame& frame) override;
  void travelArrived(int fromX, int fromY) override;
  void vanishFrame(const RemovalMarks& marks, int frame) override;
  void explosionFrame(int x, int y, int frame) override;
  void removalFrame(int x, int y, int frame) override;
  void colourRemovalFrame(int colour, int frame) override;
  void swapFrame(int x1, int y1, int x2, int y2, SwapHalf half, int frame) override;
  void koment(std::string_view text, CommentStyle style) override;
  void graj(SoundCue cue) override;
  void stopCue(SoundCue cue) override;
  void pause(int milliseconds) override { out_.host.sleep(milliseconds); }
  void flip() override { out_.host.flip(); }

  // --- VoiceOutput --------------------------------------------------------------------------
  void playVoice(FaceVoice voice, int frequency) override;

 private:
  Screen screen_;
  PlayingScreenOutputs out_;
};

}  // namespace tavo
