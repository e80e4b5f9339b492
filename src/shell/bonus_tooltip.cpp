/*
 * Times how long the pointer rests on one bonus row and shows or withdraws the tip as an overlay;
 * TForm1 supplies the row on each tick.
 */
#include "shell/bonus_tooltip.h"

#include "shell/main_window.h"
#include "view/bonus_bar.h"
#include "view/sprite_sheets.h"

namespace tavo {

namespace {
constexpr int kArrowHeight = 20;  // the standard arrow
}  // namespace

void BonusTooltip::tick(int row, std::string_view name, int x, int y, int pointerHeight) {
  if (row != row_) {
    hide();
    row_ = row;
    dismissed_ = false;
    restTicks_ = 0;
  }
  if (shown() && tip_.bounds().contains(x, y)) pressed();  // the pointer went onto the tip itself
  if (row < 0 || shown() || dismissed_) return;
  if (restTicks_ > 0 && (x != restX_ || y != restY_)) restTicks_ = 0;  // it moved: rest anew
  restX_ = x;
  restY_ = y;
  // This tick counts too, so the tip appears on the 25th tick in a row at the same position.
  if (++restTicks_ < kRestTicks) return;
  tip_.setText(name);
  tip_.placeAtPointer(x, y, pointerHeight);
  host_.showOverlay(tip_);
}

void BonusTooltip::pressed() {
  // Stays set until tick() sees another row, which keeps the tip from returning.
  if (row_ >= 0) dismissed_ = true;
  hide();
}

void BonusTooltip::hide() {
  if (tip_.shown()) host_.hideOverlay(tip_);
}

void TForm1::updateBonusTooltip() {
  // Outside play the row stays -1, which makes tick() hide a tip still showing.
  int row = -1;
  if (gameMode == GameMode::Playing && host.inputReachesGame()) {
    row = bonusBarRowAt(mouse);
    if (!bonusBarRowHeld(game.bonus, row)) row = -1;
  }
  bonusTooltip.tick(row, bonusName(row), mouse.mouseX, mouse.mouseY,
                    options.bigCursor ? kCursorSize : kArrowHeight);
}

}  // namespace tavo
