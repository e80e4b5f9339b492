// Playing with a game controller, as from the keyboard (keyboard_play.cpp): the d-pad or the left
// stick moves the pointer over the board square by square, A clicks where it is, B is a right
// click, the shoulder buttons move it to the previous or next row of the bonus bar (wrapping
// round; A then uses the row), and Start is "Nowa gra", as A is on the title.
#include "rules/bonuses.h"
#include "shell/main_window.h"
#include "view/bonus_bar.h"

namespace tavo {

namespace {

// The key of keyboard play that a pad button stands for; 0 for none.
int playKeyOf(PadButton button) {
  switch (button) {
    case PadButton::DPadUp: return vk::kUp;
    case PadButton::DPadDown: return vk::kDown;
    case PadButton::DPadLeft: return vk::kLeft;
    case PadButton::DPadRight: return vk::kRight;
    case PadButton::B: return vk::kEscape;
    default: return 0;
  }
}

// A: a left click where the cursor is, on the board or on the bar's row the shoulders chose;
// from elsewhere the cursor comes to the board first, as with Space. On the title it starts a
// game, as a click does there.
void clickAtCursor(TForm1& form) {
  if (form.gameMode == GameMode::Title) {
    form.ActionNowagraExecute();
    return;
  }
  if (form.gameMode != GameMode::Playing) return;
  if (const int row = bonusBarRowAt(form.mouse); row >= 0)
    form.pending.clickBarRow(row);
  else
    form.keyboardPlay(vk::kSpace);
}

}  // namespace

void TForm1::onPadButton(PadButton button, bool down) {
  if (!down) return;
  switch (button) {
    case PadButton::Start: ActionNowagraExecute(); return;
    case PadButton::A: clickAtCursor(*this); return;
    case PadButton::LeftShoulder: stepBarRow(-1); return;
    case PadButton::RightShoulder: stepBarRow(1); return;
    default: break;
  }
  if (const int key = playKeyOf(button); key != 0) keyboardPlay(key);
}

// The stick is followed even behind a dialog, so that it is known where it rests when the dialog
// closes; it moves the pointer only while presses reach the game.
void TForm1::onPadAxis(PadAxis axis, float position) {
  const StickRepeat::Step step = padStick.moved(axis, position, host.now());
  if (step && gameMode == GameMode::Playing && host.inputReachesGame()) moveKeyboardCursor(step.dx, step.dy);
}

void TForm1::stepPadStick() {
  const StickRepeat::Step step = padStick.due(host.now());
  if (step && gameMode == GameMode::Playing && host.inputReachesGame()) moveKeyboardCursor(step.dx, step.dy);
}

void TForm1::stepBarRow(int delta) {
  if (gameMode != GameMode::Playing) return;
  const int current = bonusBarRowAt(mouse);
  const int row = current < 0 ? (delta > 0 ? 0 : bar_row::kCount - 1) : (current + delta + bar_row::kCount) % bar_row::kCount;
  pointAtBarRow(row);
}

}  // namespace tavo
