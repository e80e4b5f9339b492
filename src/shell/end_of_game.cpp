// The end of a game.
#include "shell/main_window.h"

namespace tavo {

void TForm1::zakonczenie_gry() {
  if (gameEndObserver) gameEndObserver();
  turn.gameOver = 0;
  stopTimerSound();
  settingsCommandEnabled = true;
  abortCommandEnabled = false;
  host.setWindowTimerEnabled(false);
  gameMode = game_mode::kTitle;
  winietastart();
}

}  // namespace tavo
