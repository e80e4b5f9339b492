// The operations of the game rules, on the main window's state.
#include "rules/bonuses.h"
#include "rules/kept_game_file.h"
#include "rules/new_game.h"
#include "rules/scoring_pass.h"
#include "rules/turn.h"
#include "shell/game_keeping.h"
#include "shell/main_window.h"
#include "view/bonus_bar.h"
#include "view/sprite_sheets.h"

namespace tavo {

void TForm1::nowa_gra() {
  GameRules g = rules();
  startNewGame(g);
  game.comments.commentCount = 0;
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
  gameMode = game_mode::kPlaying;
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

void TForm1::refillNextBalls() {
  GameRules g = rules();
  tavo::refillNextBalls(g);
}

void TForm1::wstaw_kulki() {
  GameRules g = rules();
  placeNextBalls(g);
}

void TForm1::fillEmptyBoard() {
  GameRules g = rules();
  tavo::fillEmptyBoard(g);
}

void TForm1::recountBalls() { tavo::recountBalls(game.board, playArea(active())); }

void TForm1::addScore(std::int64_t points) { tavo::addScore(game.scoring, points); }

bool TForm1::rusz_kulka() {
  GameRules g = rules();
  return moveBall(g);
}

bool TForm1::sprawdz_plansze() {
  GameRules g = rules();
  return scoringPass(g);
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

void TForm1::zegarTimer() {
  GameRules g = rules();
  countDownTimedBonuses(g);
}

void TForm1::stopTimerSound() {
  GameRules g = rules();
  tavo::stopTimerSound(g);
}

void TForm1::wysadz_bombe(int x, int y) {
  GameRules g = rules();
  explodeBomb(g, x, y);
}

void TForm1::usun_kulke(int x, int y) {
  GameRules g = rules();
  removePiece(g, x, y);
}

void TForm1::usun_kolor(int colour) {
  GameRules g = rules();
  removeColour(g, colour);
}

void TForm1::zamien_kulki(int x1, int y1, int x2, int y2) {
  GameRules g = rules();
  swapPieces(g, x1, y1, x2, y2);
}

}  // namespace tavo
