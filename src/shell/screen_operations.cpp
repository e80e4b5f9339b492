// The drawing operations of the playing screen, and what the rules ask of it while they run.
#include "shell/main_window.h"
#include "view/ball_animations.h"
#include "view/board_sequences.h"
#include "view/bonus_bar.h"
#include "view/commentary.h"
#include "view/sprite_sheets.h"

namespace tavo {

void TForm1::loadSprites() { loadSpriteSheets(Obr, Obrkul, workDir); }

void TForm1::DXDrawInitializeSurface() {
  buildSpriteDrawables(Obr, Obrkul);
  canvas.brushStyle = BrushStyle::Clear;
}

void TForm1::pokaz_plansze(int x, int y) {
  Screen s = screen();
  paintSquare(s, x, y);
}

void TForm1::odswiezekran() {
  if (gameMode != game_mode::kPlaying) {
    host.surface().fill(0);
    flip();
    return;
  }
  Screen s = screen();
  repaintPlayingScreen(s);
}

void TForm1::animacje_planszy(bool full) {
  Screen s = screen();
  stepBoardAnimations(s, full, rng, *this);
}

void TForm1::hoverUpdate() {
  Screen s = screen();
  tavo::hoverUpdate(s);
}

void TForm1::pokaz_punkty() {
  Screen s = screen();
  paintScorePanel(s);
}

void TForm1::paintBonusBar() {
  Screen s = screen();
  tavo::paintBonusBar(s);
}

void TForm1::koment(std::string_view text, std::int32_t style) {
  if (!text.empty() && commentObserver) commentObserver(text, style);
  queueComment(comments, text, style);
}

void TForm1::travelFrame(const TravelFrame& frame) {
  Screen s = screen();
  drawTravelFrame(s, frame);
}

void TForm1::travelArrived(int fromX, int fromY) {
  Screen s = screen();
  drawTravelArrived(s, fromX, fromY);
}

void TForm1::vanishFrame(const RemovalMarks& marks, int frame) {
  Screen s = screen();
  drawVanishFrame(s, marks, frame);
}

void TForm1::explosionFrame(int x, int y, int frame) {
  Screen s = screen();
  drawExplosionFrame(s, x, y, frame);
}

void TForm1::removalFrame(int x, int y, int frame) {
  Screen s = screen();
  drawRemovalFrame(s, x, y, frame);
}

void TForm1::colourRemovalFrame(int colour, int frame) {
  Screen s = screen();
  drawColourRemovalFrame(s, colour, frame);
}

void TForm1::swapFrame(int x1, int y1, int x2, int y2, SwapHalf half, int frame) {
  Screen s = screen();
  drawSwapFrame(s, x1, y1, x2, y2, half, frame);
}

void TForm1::winietastart() {
  startTitleScreen(title, rng);
  odswiezekran();
}

void TForm1::winieta() {
  const int type = options.gameType & 1;
  const TitleContent content{storedProfiles[static_cast<std::size_t>(type)], type, lastScoreShown != 0, lastScore};
  drawTitleFrame(title, host.surface(), canvas, Obrkul, rng, content);
}

}  // namespace tavo
