// One step of the game: the click on the board in every interaction mode, the move with the rest
// of the turn, and the per-frame work with the board-full procedure.
#include <algorithm>
#include <string>

#include "rules/score_rule.h"
#include "shell/main_window.h"

namespace tavo {

namespace {

namespace sound {
constexpr int kSelect = 0, kMove = 1, kRemoveBall = 4, kSwap = 5, kJoker = 8;
}

void redrawBoard(TForm1& form) { form.pokaz_plansze(-1, -1); }

void decrement(std::int32_t& count) { count = std::max(count - 1, 0); }

// The streak premium of a turn that ended without scoring.
void payStreakPremium(TForm1& form) {
  const std::int32_t streak = form.scoring.streak;
  const std::int32_t points = ruleScore(streak * (streak + 2) * (streak + 2), form.active());
  form.koment("Premia " + paddedDecimal(points, 0) + " pkt. za ułożenie kulek " + paddedDecimal(streak, 0) +
                  " razy pod rząd",
              comment_style::kNormal);
  form.addScore(form.bonus.triplePointsTicks > 0 ? std::int64_t{3} * points : points);
}

// A bomb clicked in the normal mode.
void explode(TForm1& form, int x, int y) {
  form.wysadz_bombe(x, y);
  if (form.board.ballCount == 0) form.fillEmptyBoard();
  redrawBoard(form);
}

// The selected ball walks to (x, y), then the rest of the turn.
void moveSelected(TForm1& form, int x, int y) {
  TurnState& turn = form.turn;
  turn.ballSelected = 0;
  BallMove& m = form.ballMove;
  m.curX = turn.selectedX;
  m.curY = turn.selectedY;
  m.targetX = static_cast<std::uint8_t>(x);
  m.targetY = static_cast<std::uint8_t>(y);
  form.grajSound(sound::kMove);
  if (!form.rusz_kulka()) {
    redrawBoard(form);
    return;
  }
  redrawBoard(form);
  if (form.sprawdz_plansze()) {
    redrawBoard(form);
    return;
  }
  form.wstaw_kulki();
  redrawBoard(form);
  if (!form.sprawdz_plansze()) {
    if (form.scoring.streak >= 2) payStreakPremium(form);
    form.scoring.streak = 0;
  }
  form.refillNextBalls();
  redrawBoard(form);
}

void normalClick(TForm1& form, int x, int y) {
  TurnState& turn = form.turn;
  const std::uint8_t c = form.board.planes.cells[squareIndex(x, y)];
  // A selected ball that has vanished meanwhile leaves nothing to move.
  if (turn.ballSelected) {
    const RuleProfile& rules = form.active();
    const bool onBoard = turn.selectedX <= std::min<int>(rules.lastColumn, kBoardSide - 1) &&
                         turn.selectedY <= std::min<int>(rules.lastRow, kBoardSide - 1);
    if (!onBoard || !cell::isPiece(form.board.planes.cells[squareIndex(turn.selectedX, turn.selectedY)]))
      turn.ballSelected = 0;
  }
  if (cell::isPiece(c)) {
    turn.ballSelected = 1;
    turn.selectedX = static_cast<std::uint8_t>(x);
    turn.selectedY = static_cast<std::uint8_t>(y);
    form.grajSound(sound::kSelect);
  } else if (c == cell::kEmpty) {
    if (turn.ballSelected)
      moveSelected(form, x, y);
    else
      form.grajSound(sound::kSelect);
  } else {
    turn.ballSelected = 0;
    explode(form, x, y);
  }
}

void bonusClick(TForm1& form, int x, int y) {
  TurnState& turn = form.turn;
  BonusState& b = form.bonus;
  BoardPlanes& p = form.board.planes;
  const int s = squareIndex(x, y);
  const std::uint8_t c = p.cells[s];
  auto dropSelection = [&] {
    if (turn.selectedX == x && turn.selectedY == y) turn.ballSelected = 0;
  };
  switch (turn.interactionMode) {
    case mode::kRemoveBall:
      if (c < 1) return;
      dropSelection();
      form.grajSound(sound::kRemoveBall);
      form.usun_kulke(x, y);
      decrement(b.removeBallCount);
      b.removeBallRedraw = 1;
      turn.interactionMode = mode::kNormal;
      return;
    case mode::kPlaceJoker:
      if (c != cell::kEmpty) return;
      p.cells[s] = cell::kJoker;
      p.animFrames[s] = 44;
      p.animKind[s] = 1;
      p.animSpeed[s] = 0;
      p.animTick[s] = 0;
      decrement(b.jokerCount);
      b.jokerRedraw = 1;
      turn.interactionMode = mode::kNormal;
      form.grajSound(sound::kJoker);
      // The vanish animation leaves its last frame on the surface; show the board as it now is.
      if (form.sprawdz_plansze()) redrawBoard(form);
      return;
    case mode::kSwapFirst:
      if (c < 1) return;
      dropSelection();
      b.swapFirstX = x;
      b.swapFirstY = y;
      turn.interactionMode = mode::kSwapSecond;
      form.grajSound(sound::kSelect);
      return;
    case mode::kSwapSecond:
      if (c < 1 || (x == b.swapFirstX && y == b.swapFirstY)) return;
      dropSelection();
      form.grajSound(sound::kSwap);
      form.zamien_kulki(b.swapFirstX, b.swapFirstY, x, y);
      decrement(b.swapCount);
      b.swapRedraw = 1;
      turn.interactionMode = mode::kNormal;
      if (form.sprawdz_plansze()) redrawBoard(form);
      return;
    default:
      return;
  }
}

// A full board: every bomb explodes, a held colour bonus is used; still full, the game is over.
void boardFull(TForm1& form) {
  const RuleProfile& rules = form.active();
  const int lastX = std::min<int>(rules.lastColumn, kBoardSide - 1);
  const int lastY = std::min<int>(rules.lastRow, kBoardSide - 1);
  for (int y = 0; y <= lastY; ++y)
    for (int x = 0; x <= lastX; ++x)
      if (form.board.planes.cells[squareIndex(x, y)] == cell::kBomb) form.wysadz_bombe(x, y);
  if (rules.bonusesOn && form.bonus.clearColour > 0) {
    form.usun_kolor(form.bonus.clearColour);
    form.bonus.clearColour = 0;
    form.bonus.clearColourRedraw = 1;
  }
  form.recountBalls();
  if (form.board.ballCount == (lastX + 1) * (lastY + 1)) {
    form.turn.gameOver = 1;
    return;
  }
  form.refillNextBalls();
  // Explosions can empty a small board; it is never left without a ball to play.
  if (form.board.ballCount == 0) form.wstaw_kulki();
  redrawBoard(form);
}

}  // namespace

void TForm1::gra() {
  const RuleProfile& rules = active();
  const int lastX = std::min<int>(rules.lastColumn, kBoardSide - 1);
  const int lastY = std::min<int>(rules.lastRow, kBoardSide - 1);

  if (mouse.leftDown && pointerInBoard()) {
    const int x = (mouse.mouseX - view.boardLeft) / kSquarePixels;
    const int y = (mouse.mouseY - view.boardTop) / kSquarePixels;
    if (x <= lastX && y <= lastY) {
      if (turn.interactionMode == mode::kNormal)
        normalClick(*this, x, y);
      else
        bonusClick(*this, x, y);
    }
  }

  BoardPlanes& p = board.planes;
  if (turn.interactionMode == mode::kSwapSecond && bonus.swapFirstX >= 0 && bonus.swapFirstX <= lastX &&
      bonus.swapFirstY >= 0 && bonus.swapFirstY <= lastY) {
    const int s = squareIndex(bonus.swapFirstX, bonus.swapFirstY);
    if (p.animFrames[s] == 0) {
      const bool bomb = p.cells[s] > cell::kJoker;
      p.animKind[s] = bomb ? 1 : 2;
      p.animSpeed[s] = 1;
      p.animTick[s] = 0;
      p.animFrames[s] = bomb ? 44 : 22;
    }
  }
  if (turn.interactionMode != mode::kNormal && mouse.rightDown) {
    turn.interactionMode = mode::kNormal;
    bonus.removeBallRedraw = bonus.jokerRedraw = bonus.swapRedraw = 1;
  }
  animacje_planszy(true);
  pokaz_punkty();
  if (active().bonusesOn) pokaz_bonusy();
  if (board.ballCount == (lastX + 1) * (lastY + 1)) boardFull(*this);
}

}  // namespace tavo
