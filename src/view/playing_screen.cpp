/*
 * Turns the rules' presentation calls into drawing, comments and sound. Painting passes the one
 * screen_ bundle of references to free functions, while sounds, the observer and random choices
 * come from out_. Playing a cue or a voice ends in play() and its gate; stopCue() goes straight to
 * the audio device.
 */
#include "view/playing_screen.h"

#include "view/board_sequences.h"
#include "view/bonus_bar.h"
#include "view/score_panel.h"
#include "view/wave_lists.h"

namespace tavo {

void PlayingScreen::play(WaveItem& item, bool animationVolume) {
  playGated(screen_.options, out_.host.audio(), item, animationVolume);
}

void PlayingScreen::repaintAll() { repaintPlayingScreen(screen_); }

void PlayingScreen::repaintWhole() {
  // The whole screen goes first; the panel, the comment and the bonus bar are then drawn over it.
  repaintPlayingScreen(screen_);
  paintSettledScorePanel(screen_);
  paintCommentaryAsItStands(screen_);
  if (screen_.rules().bonusesOn) tavo::paintBonusBar(screen_);
}

void PlayingScreen::repaintSquare(int x, int y) { paintSquare(screen_, x, y); }

void PlayingScreen::stepAnimations(bool full) { stepBoardAnimations(screen_, full, out_.rng, *this); }

void PlayingScreen::paintPanel() { paintScorePanel(screen_); }

// Without tavo:: the name would find this member, which takes no argument, and the call would not
// compile.
void PlayingScreen::paintBonusBar() { tavo::paintBonusBar(screen_); }

void PlayingScreen::bonusRowChanged(int row) { markBonusRow(screen_.bar, row); }

void PlayingScreen::travelFrame(const TravelFrame& frame) { drawTravelFrame(screen_, frame); }

void PlayingScreen::travelArrived(int fromX, int fromY) { drawTravelArrived(screen_, fromX, fromY); }

void PlayingScreen::vanishFrame(const RemovalMarks& marks, int frame) { drawVanishFrame(screen_, marks, frame); }

void PlayingScreen::explosionFrame(int x, int y, int frame) { drawExplosionFrame(screen_, x, y, frame); }

void PlayingScreen::removalFrame(int x, int y, int frame) { drawRemovalFrame(screen_, x, y, frame); }

void PlayingScreen::colourRemovalFrame(int colour, int frame) { drawColourRemovalFrame(screen_, colour, frame); }

void PlayingScreen::swapFrame(int x1, int y1, int x2, int y2, SwapHalf half, int frame) {
  drawSwapFrame(screen_, x1, y1, x2, y2, half, frame);
}

void PlayingScreen::koment(std::string_view text, CommentStyle style) {
  // Told before the queue decides, so the observer also sees a text that a full queue drops.
  if (!text.empty() && out_.commentObserver) out_.commentObserver(text, style);
  queueComment(screen_.game.comments, text, style);
}

void PlayingScreen::graj(SoundCue cue) {
  const int index = cueIndex(cue);
  // A cue past the end of the list stays silent instead of indexing outside it.
  if (index < out_.sound.count()) play(out_.sound[index], false);
}

void PlayingScreen::stopCue(SoundCue cue) {
  const int index = cueIndex(cue);
  if (index < out_.sound.count()) out_.host.audio().stop(out_.sound[index]);
}

void PlayingScreen::playVoice(FaceVoice voice, int frequency) {
  const int index = static_cast<int>(voice);
  if (index >= out_.voices.count()) return;
  // Must precede play(): the frequency travels inside the wave item, not as an argument.
  out_.voices[index].frequency = frequency;
  play(out_.voices[index], true);
}

}  // namespace tavo
