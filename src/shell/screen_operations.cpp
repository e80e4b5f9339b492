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
  if (gameMode != game_mode::kPlaying) {
    host.surface().fill(0);
    flip();
    return;
  }
  playing_.repaintAll();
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
