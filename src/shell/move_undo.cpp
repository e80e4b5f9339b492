// "Cofnij ruch": the last move of the running game taken back.
#include "shell/main_window.h"

namespace tavo {

bool TForm1::undoAvailable() const {
  return gameMode == GameMode::Playing && !game.turn.gameOver && !stepRunning && undo.available();
}

void TForm1::ActionCofnijruchExecute() {
  if (!undoAvailable()) return;
  undo.takeBack(game);
  pending.clear();
  // A timed bonus taken back with the move stops its ticking; one given back starts it again at
  // the next count.
  if (game.bonus.shortLineTicks <= 0 && game.bonus.triplePointsTicks <= 0) stopTimerSound();
  odswiezekran();
  keepGameAfterMove();
  updateMenu();
}

}  // namespace tavo
