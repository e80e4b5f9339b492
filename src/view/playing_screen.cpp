#include "view/playing_screen.h"

#include "view/board_sequences.h"
#include "view/bonus_bar.h"
#include "view/wave_lists.h"

namespace tavo {

Screen PlayingScreen::screen() {
  const RuleProfile& active = s_.activeProfiles[static_cast<std::size_t>(s_.options.gameType & 1)];
  return {s_.host.surface(), s_.canvas, s_.Obr,  s_.Obrkul, s_.options,  active,     s_.board,
          s_.turn,           s_.bonus,  s_.scoring, s_.view, s_.panel, s_.comments, s_.mouse};
}

void PlayingScreen::play(WaveItem& item, bool animationVolume) {
  playGated(s_.options, s_.host.audio(), item, animationVolume);
}

void PlayingScreen::repaintAll() {
  Screen s = screen();
  repaintPlayingScreen(s);
}

void PlayingScreen::updateHover() {
  Screen s = screen();
  hoverUpdate(s);
}

void PlayingScreen::repaintSquare(int x, int y) {
  Screen s = screen();
  paintSquare(s, x, y);
}

void PlayingScreen::stepAnimations(bool full) {
  Screen s = screen();
  stepBoardAnimations(s, full, s_.rng, *this);
}

void PlayingScreen::paintPanel() {
  Screen s = screen();
  paintScorePanel(s);
}

void PlayingScreen::paintBonusBar() {
  Screen s = screen();
  tavo::paintBonusBar(s);
}

void PlayingScreen::travelFrame(const TravelFrame& frame) {
  Screen s = screen();
  drawTravelFrame(s, frame);
}

void PlayingScreen::travelArrived(int fromX, int fromY) {
  Screen s = screen();
  drawTravelArrived(s, fromX, fromY);
}

void PlayingScreen::vanishFrame(const RemovalMarks& marks, int frame) {
  Screen s = screen();
  drawVanishFrame(s, marks, frame);
}

void PlayingScreen::explosionFrame(int x, int y, int frame) {
  Screen s = screen();
  drawExplosionFrame(s, x, y, frame);
}

void PlayingScreen::removalFrame(int x, int y, int frame) {
  Screen s = screen();
  drawRemovalFrame(s, x, y, frame);
}

void PlayingScreen::colourRemovalFrame(int colour, int frame) {
  Screen s = screen();
  drawColourRemovalFrame(s, colour, frame);
}

void PlayingScreen::swapFrame(int x1, int y1, int x2, int y2, SwapHalf half, int frame) {
  Screen s = screen();
  drawSwapFrame(s, x1, y1, x2, y2, half, frame);
}

void PlayingScreen::koment(std::string_view text, std::int32_t style) {
  if (!text.empty() && s_.commentObserver) s_.commentObserver(text, style);
  queueComment(s_.comments, text, style);
}

void PlayingScreen::graj(SoundCue cue) {
  const int index = cueIndex(cue);
  if (index < s_.sound.count()) play(s_.sound[index], false);
}

void PlayingScreen::stopCue(SoundCue cue) {
  const int index = cueIndex(cue);
  if (index < s_.sound.count()) s_.host.audio().stop(s_.sound[index]);
}

void PlayingScreen::playVoice(FaceVoice voice, int frequency) {
  const int index = static_cast<int>(voice);
  if (index >= s_.voices.count()) return;
  s_.voices[index].frequency = frequency;
  play(s_.voices[index], true);
}

}  // namespace tavo
