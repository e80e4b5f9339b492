// The drawing operations of the playing screen and of the title screen.
#include "shell/main_window.h"
#include "view/sprite_sheets.h"

namespace tavo {

void TForm1::loadSprites() { loadSpriteSheets(Obr, Obrkul, cacheDir); }

void TForm1::DXDrawInitializeSurface() {
  buildSpriteDrawables(Obr, Obrkul);
  canvas.brushStyle = BrushStyle::Clear;
}

void TForm1::pokaz_plansze(int x, int y) { playing_.repaintSquare(x, y); }

void TForm1::odswiezekran() {
  if (gameMode != GameMode::Playing) {
    host.surface().fill(0);
    flip();
    return;
  }
  playing_.repaintAll();
}

// The frames that would complete what odswiezekran leaves to them do not come while the window is
// in the background, and come late behind quick switches: while playing, the panel, the comment
// and the bonus bar are painted at once as they stand. On the title and behind the name dialog the
// back surface still holds the last frame whole, and is shown as it is.
void TForm1::showWholePicture() {
  if (gameMode == GameMode::Playing) playing_.repaintWhole();
  flip();
}

void TForm1::winietastart() {
  startTitleScreen(title, game.rng);
  odswiezekran();
}

void TForm1::winieta() {
  const int type = options.gameType & 1;
  const TitleContent content{storedProfiles[static_cast<std::size_t>(type)], type, lastScoreShown != 0, lastScore};
  drawTitleFrame(title, host.surface(), canvas, Obrkul, game.rng, content);
}

}  // namespace tavo
