// The bonus bar, the countdown of the timed bonuses, and the board operations of bombs and
// bonuses with their animations: explode a bomb, remove a piece, remove a colour, swap two pieces.
#include <algorithm>
#include <array>
#include <string>

#include "shell/main_window.h"

namespace tavo {

namespace {

constexpr int kFrames = 44;

namespace sound {
constexpr int kSelect = 0, kArm = 1, kExplosion = 2, kReroll = 6, kSkipSpawn = 7, kClearColour = 9;
constexpr int kTick = 10, kTimeUp = 11;
}  // namespace sound

// The squares around an exploding bomb, in the order they are handled.
constexpr int kBombNeighbours[8][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
// Flame on an empty neighbour, by frame / 2; drawn as Bomby pattern 22 + entry.
constexpr std::array<int, 22> kFlameTable = {19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9,
                                             10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};

// The bar: row tops, and the rows' horizontal extent.
constexpr int kBarLeft = 17, kBarRight = 108, kTextRight = 105, kRowHeight = 30;
constexpr int rowTop(int slot) { return 90 + 40 * slot; }

int lastX(const RuleProfile& r) { return std::min<int>(r.lastColumn, kBoardSide - 1); }
int lastY(const RuleProfile& r) { return std::min<int>(r.lastRow, kBoardSide - 1); }
bool onBoard(const RuleProfile& r, int x, int y) { return x >= 0 && y >= 0 && x <= lastX(r) && y <= lastY(r); }

}  // namespace

// The vanish frame of a ball or joker, the tile and piece positions of a square.
namespace {
struct SquareDrawer {
  TForm1& form;
  int left(int x) const { return form.view.boardLeft + kSquarePixels * x; }
  int top(int y) const { return form.view.boardTop + kSquarePixels * y; }
  void tile(int x, int y, int pattern) { form.drawPattern(form.Obr, obr::kKratki, left(x), top(y), pattern); }
  void ball(int x, int y, int code, int pattern) {
    form.drawPattern(form.Obrkul, code - 1, left(x) + kPieceInset, top(y) + kPieceInset, pattern);
  }
  void bomb(int x, int y, int pattern) {
    form.drawPattern(form.Obr, obr::kBomby, left(x) + kPieceInset, top(y) + kPieceInset, pattern);
  }
  void vanishing(int x, int y, int code, int k) { ball(x, y, code, form.options.noFaces ? 72 : 242 + k / 2); }
};
}  // namespace

void TForm1::pokaz_bonusy() {
  BonusState& b = bonus;
  const int mode = turn.interactionMode;
  canvas.font = FontSpec{"Arial", 15, false};
  canvas.fontColour = {255, 255, 255};
  canvas.brushStyle = BrushStyle::Clear;

  struct Row {
    std::int32_t value;  // above 0: the row shows
    std::int32_t shown;  // the number after "X"
    int picture;
    std::uint8_t* redraw;
  };
  const Row rows[8] = {
      {b.rerollCount, b.rerollCount, 0, &b.rerollRedraw},
      {b.skipSpawnCount, b.skipSpawnCount, 17, &b.skipSpawnRedraw},
      {b.removeBallCount, b.removeBallCount, mode == mode::kRemoveBall ? 4 : 3, &b.removeBallRedraw},
      {b.swapCount, b.swapCount, (mode == mode::kSwapFirst || mode == mode::kSwapSecond) ? 19 : 18, &b.swapRedraw},
      {b.jokerCount, b.jokerCount, mode == mode::kPlaceJoker ? 6 : 5, &b.jokerRedraw},
      {b.shortLineTicks, (b.shortLineTicks + 9) / 10, 2, &b.shortLineRedraw},
      {b.triplePointsTicks, (b.triplePointsTicks + 9) / 10, 1, &b.triplePointsRedraw},
      {b.clearColour, 0, b.clearColour + 6, &b.clearColourRedraw},
  };
  for (int slot = 0; slot < 8; ++slot) {
    const Row& row = rows[slot];
    if (!*row.redraw) continue;
    const int top = rowTop(slot);
    if (row.value > 0) {
      drawPattern(Obr, obr::kBonusy, kBarLeft, top, row.picture);
      if (slot < 7) {
        std::string text = "X";
        text += paddedDecimal(row.shown, 0);
        canvas.textOut(kTextRight - canvas.textWidth(text), top + 7, text);
      }
    } else if (Obr.count() > obr::kTlo) {
      Obr[obr::kTlo].copyTo(host.surface(), Rect{kBarLeft, top, kBarRight + 1, top + kRowHeight}, kBarLeft, top);
    }
    canvas.release();
    *row.redraw = 0;
  }

  if (!mouse.leftDown) return;
  auto hit = [&](int slot) {
    return pointerInRect(mouse, kBarLeft, rowTop(slot), kBarRight, rowTop(slot) + kRowHeight - 1);
  };
  auto arm = [&](std::uint8_t newMode) {
    turn.interactionMode = newMode;
    b.removeBallRedraw = b.jokerRedraw = b.swapRedraw = 1;
    grajSound(sound::kArm);
  };
  if (hit(0)) {
    if (b.rerollCount > 0) {
      --b.rerollCount;
      refillNextBalls();
      b.rerollRedraw = 1;
      grajSound(sound::kReroll);
    }
  } else if (hit(1)) {
    if (b.skipSpawnCount > 0 && board.nextBalls[0] != 0) {
      --b.skipSpawnCount;
      board.nextBalls.fill(0);
      board.nextBallsChanged = 1;
      b.skipSpawnRedraw = 1;
      grajSound(sound::kSkipSpawn);
    }
  } else if (hit(2)) {
    if (b.removeBallCount > 0) arm(mode::kRemoveBall);
  } else if (hit(3)) {
    if (b.swapCount > 0) arm(mode::kSwapFirst);
  } else if (hit(4)) {
    if (b.jokerCount > 0) arm(mode::kPlaceJoker);
  } else if (hit(7)) {
    if (b.clearColour > 0) {
      usun_kolor(b.clearColour);
      b.clearColour = 0;
      b.clearColourRedraw = 1;
      // The removal leaves its last frame on the surface; show the board as it now is.
      pokaz_plansze(-1, -1);
    }
  }
}

void TForm1::zegarTimer() {
  BonusState& b = bonus;
  auto countDown = [&](std::int32_t& ticks, std::uint8_t& redraw) {
    if (ticks <= 0) return;
    if (ticks == 1) grajSound(sound::kTimeUp);
    --ticks;
    redraw = 1;
    if (!timerSoundOn) {
      grajSound(sound::kTick);
      timerSoundOn = 1;
    }
  };
  countDown(b.shortLineTicks, b.shortLineRedraw);
  countDown(b.triplePointsTicks, b.triplePointsRedraw);
  if (b.shortLineTicks <= 0 && b.triplePointsTicks <= 0) stopTimerSound();
}

void TForm1::stopTimerSound() {
  if (!timerSoundOn) return;
  if (Sound.count() > sound::kTick) host.audio().stop(Sound[sound::kTick]);
  timerSoundOn = 0;
}

void TForm1::wysadz_bombe(int x, int y) {
  const RuleProfile& rules = active();
  if (!onBoard(rules, x, y)) return;
  SquareDrawer d{*this};
  BoardPlanes& p = board.planes;
  grajSound(sound::kExplosion);
  const bool t = pointerInRect(mouse, d.left(x), d.top(y), d.left(x) + kSquarePixels - 1, d.top(y) + kSquarePixels - 1);
  const int tile = t ? 1 : 0;
  for (int k = 0; k < kFrames; ++k) {
    d.tile(x, y, tile);
    d.bomb(x, y, 22 + k / 2);
    for (const auto& n : kBombNeighbours) {
      const int nx = x + n[0], ny = y + n[1];
      if (!onBoard(rules, nx, ny)) continue;
      const std::uint8_t code = p.cells[squareIndex(nx, ny)];
      d.tile(nx, ny, tile);
      if (code == cell::kEmpty)
        d.bomb(nx, ny, 22 + kFlameTable[static_cast<std::size_t>(k / 2)]);
      else if (code <= cell::kJoker)
        d.vanishing(nx, ny, code, k);
      else
        d.bomb(nx, ny, 22 + k / 2);
    }
    flip();
    pause(2 * options.animDelay);
  }
  p.cells[squareIndex(x, y)] = cell::kEmpty;
  for (const auto& n : kBombNeighbours)
    if (onBoard(rules, x + n[0], y + n[1])) p.cells[squareIndex(x + n[0], y + n[1])] = cell::kEmpty;
  recountBalls();
}

void TForm1::usun_kulke(int x, int y) {
  if (!onBoard(active(), x, y)) return;
  SquareDrawer d{*this};
  BoardPlanes& p = board.planes;
  const int s = squareIndex(x, y);
  for (int k = 0; k < kFrames; ++k) {
    pause(2 * options.animDelay);
    d.tile(x, y, 0);
    if (p.cells[s] > cell::kJoker)
      d.bomb(x, y, 21 - k / 2);
    else
      d.vanishing(x, y, p.cells[s], k);
    flip();
  }
  p.cells[s] = cell::kEmpty;
  pokaz_plansze(x, y);
  recountBalls();
}

void TForm1::usun_kolor(int colour) {
  if (colour < 1 || colour >= cell::kJoker) return;
  const RuleProfile& rules = active();
  SquareDrawer d{*this};
  BoardPlanes& p = board.planes;
  grajSound(sound::kClearColour);
  for (int k = 0; k < kFrames; ++k) {
    pause(2 * options.animDelay);
    for (int x = 0; x <= lastX(rules); ++x)
      for (int y = 0; y <= lastY(rules); ++y) {
        const int s = squareIndex(x, y);
        if (p.cells[s] != colour) continue;
        d.tile(x, y, 0);
        d.vanishing(x, y, colour, k);
        if (k == kFrames - 1) p.cells[s] = cell::kEmpty;
      }
    flip();
  }
  recountBalls();
}

void TForm1::zamien_kulki(int x1, int y1, int x2, int y2) {
  const RuleProfile& rules = active();
  if (!onBoard(rules, x1, y1) || !onBoard(rules, x2, y2)) return;
  SquareDrawer d{*this};
  BoardPlanes& p = board.planes;
  const int s1 = squareIndex(x1, y1), s2 = squareIndex(x2, y2);
  const int squares[2][3] = {{x1, y1, s1}, {x2, y2, s2}};
  for (int k = 0; k < kFrames; ++k) {
    pause(2 * options.animDelay);
    for (const auto& q : squares) {
      const std::uint8_t code = p.cells[q[2]];
      d.tile(q[0], q[1], 0);
      if (code <= cell::kJoker)
        d.vanishing(q[0], q[1], code, k);
      else
        d.bomb(q[0], q[1], 21 - k / 2);
    }
    flip();
  }
  std::swap(p.cells[s1], p.cells[s2]);
  for (int k = 0; k < kFrames; ++k) {
    pause(2 * options.animDelay);
    for (const auto& q : squares) {
      const std::uint8_t code = p.cells[q[2]];
      d.tile(q[0], q[1], 0);
      if (code <= cell::kJoker)
        d.ball(q[0], q[1], code, options.noFaces ? 72 : k);
      else
        d.bomb(q[0], q[1], k / 2);
    }
    flip();
  }
  p.animKind[s1] = p.animFrames[s1] = 0;
  p.animKind[s2] = p.animFrames[s2] = 0;
  pokaz_plansze(x1, y1);
  pokaz_plansze(x2, y2);
}

}  // namespace tavo
