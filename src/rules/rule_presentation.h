#pragma once
// What the rules ask of the presentation while they run: repaint squares, step the animations,
// draw the frames of the sequences that play inside a tick, comment, play cues, pause and flip.
// The playing screen (view/playing_screen.h) implements it; a test can record it.
#include <cstdint>
#include <string_view>

#include "rules/comment_queue.h"
#include "rules/line_detection.h"
#include "rules/sound_cue.h"

namespace tavo {

// One frame of a ball rolling from one square to the next: the piece drawn at the first square's
// picture corner shifted by (offsetX, offsetY), its face turned to `phase` of the rolling row
// for the direction of the step.
struct TravelFrame {
  std::uint8_t code = 0;
  int fromX = 0, fromY = 0, toX = 0, toY = 0;
  int offsetX = 0, offsetY = 0;
  int phase = 0;
};

// The two halves of a swap: both pieces vanish, then the exchanged ones appear.
enum class SwapHalf { Vanishing, Appearing };

class RulePresentation {
 public:
  virtual ~RulePresentation() = default;

  virtual void repaintSquare(int x, int y) = 0;
  virtual void repaintBoard() = 0;
  // The per-frame painting of the playing screen: the square animations (`full` once per tick,
  // not full between the frames of a ball's travel), the score panel, the bonus bar.
  virtual void stepAnimations(bool full) = 0;
  virtual void paintPanel() = 0;
  virtual void paintBonusBar() = 0;
  // A row of the bonus bar (bar_row) shows something new: it is painted again by paintBonusBar.
  virtual void bonusRowChanged(int row) = 0;
  // No square is highlighted under the pointer while a sequence plays; afterwards the option holds.
  virtual void suspendHighlight() = 0;
  virtual void restoreHighlight() = 0;

  // Frames of the sequences that play inside a tick; frame counts 0..43.
  virtual void travelFrame(const TravelFrame& frame) = 0;
  virtual void travelArrived(int fromX, int fromY) = 0;  // the square left behind shows its tile
  virtual void vanishFrame(const RemovalMarks& marks, int frame) = 0;
  virtual void explosionFrame(int x, int y, int frame) = 0;
  virtual void removalFrame(int x, int y, int frame) = 0;
  virtual void colourRemovalFrame(int colour, int frame) = 0;
  virtual void swapFrame(int x1, int y1, int x2, int y2, SwapHalf half, int frame) = 0;

  virtual void koment(std::string_view text, CommentStyle style) = 0;
  virtual void graj(SoundCue cue) = 0;
  virtual void stopCue(SoundCue cue) = 0;
  virtual void pause(int milliseconds) = 0;
  virtual void flip() = 0;
};

}  // namespace tavo
