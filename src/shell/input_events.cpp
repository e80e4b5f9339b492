// Mouse buttons and keys as the host delivers them, before the plain handlers: the title starts a
// game on a new press of Space or Enter or a left click in the picture, as F2 does, and every
// press sends the bonus tooltip away.
#include "shell/main_window.h"

namespace tavo {

namespace {

bool startsTitleGame(int key) { return key == vk::kSpace || key == vk::kEnter; }
bool inPicture(int x, int y) { return x >= 0 && x < kSurfaceWidth && y >= 0 && y < kSurfaceHeight; }

}  // namespace

void TForm1::onMouseButton(MouseButton button, bool down, int x, int y, MouseButtons /*held*/) {
  if (down) bonusTooltip.pressed();
  if (down && button == MouseButton::Left && gameMode == GameMode::Title && inPicture(x, y)) {
    ActionNowagraExecute();  // the press is the start, not a click of the game
    return;
  }
  if (down) DXDrawMouseDown(button);
}

void TForm1::onKey(int key, KeyModifiers mods, bool down) {
  if (!down) {
    heldKeys.release(key);
    if (key == titleStartKey) titleStartKey = 0;
    EventSink::onKey(key, mods, down);
    return;
  }
  bonusTooltip.pressed();
  const bool newPress = heldKeys.press(key);
  if (!newPress && key == titleStartKey) return;  // the start key still held is no click of the game
  if (newPress && !mods.ctrl && !mods.alt && startsTitleGame(key) && gameMode == GameMode::Title) {
    titleStartKey = key;
    ActionNowagraExecute();
    return;
  }
  EventSink::onKey(key, mods, down);
}

}  // namespace tavo
