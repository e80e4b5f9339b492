// The operations of the game rules, on the main window's state.
#include "rules/bonuses.h"
#include "rules/kept_game_file.h"
#include "rules/new_game.h"
#include "rules/turn.h"
#include "shell/game_keeping.h"
#include "shell/main_window.h"
#include "view/sprite_sheets.h"

namespace tavo {

void TForm1::nowa_gra() {
  GameRules g = rules();
  startNewGame(g);
  // The game is kept in its own file from its start to its end.
  const std::uint64_t id = newGameId();
  startKeeping(keptGameFileOf(dataFolder(), id), FileClaim());
  beginPlaying(id);
  keepGame(keptGameNow());
}

void TForm1::beginPlaying(std::uint64_t id) {
  gameId = id;
  undo.forget();
  placeBoard(view, active());
  resetScorePanel(panel, canvas);
  resetHighlight(view, options);
  const MouseState pointer = mouse;
  mouse.mouseX = mouse.mouseY = mouse.prevMouseX = mouse.prevMouseY = 0;
  gameMode = GameMode::Playing;
  settingsCommandEnabled = false;
  abortCommandEnabled = true;
  updateMenu();
  host.setWindowTimerEnabled(true);
  releaseBallSheetsNotInPlay(Obrkul, active().colourEnabled);
  odswiezekran();
  // The game forgets where the pointer was, but it has not moved: the large cursor and the
  // highlight stay under it.
  if (pointer.inside) DXDrawMouseMove(pointer.mouseX, pointer.mouseY);
}

void TForm1::gra() {
  const TurnInput input = turnInputOf(pending, mouse, view, playArea(active()));
  // A quit inside the step (the display lost in one of its sequences) keeps the game as the step
  // found it: the state between two turns.
  const bool changing = pending.leftDown || game.board.ballCount >= playArea(active()).squares();
  if (changing) gameBeforeStep = keptGameNow();
  const bool couldUndo = undoAvailable();
  GameRules g = rules();
  stepRunning = true;
  gameStep(g, input);
  stepRunning = false;
  // A click that moved leaves the game it found to go back to.
  if (pending.leftDown && gameBeforeStep) undo.stepped(gameBeforeStep->state, game);
  gameBeforeStep.reset();
  // A step that can have changed the game leaves it kept as it now is (a game that has ended
  // leaves nothing kept).
  if ((changing || input.rightClick) && !game.turn.gameOver) keepGameAfterMove();
  if (undoAvailable() != couldUndo) updateMenu();
}

// Driven by the host's window timer, which beginPlaying turns on and zakonczenie_gry turns off.
void TForm1::zegarTimer() {
  GameRules g = rules();
  countDownTimedBonuses(g);
}

void TForm1::stopTimerSound() {
  GameRules g = rules();
  tavo::stopTimerSound(g);
}

}  // namespace tavo
