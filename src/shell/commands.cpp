// Menu commands and their keyboard shortcuts.
#include <array>

#include "shell/main_window.h"

namespace tavo {

namespace {

struct Shortcut {
  int code;  // virtual-key code, plus vk::kCtrl for Ctrl
  void (TForm1::*command)();
};

constexpr std::array<Shortcut, 4> kShortcuts = {{
    {vk::kF2, &TForm1::ActionNowagraExecute},
    {vk::kF4, &TForm1::ActionPelnyExecute},
    {vk::kF10, &TForm1::ActionWyjscieExecute},
    {vk::kCtrl + 'S', &TForm1::ActionDzwiekExecute},
}};

}  // namespace

bool TForm1::runShortcut(int code) {
  for (const Shortcut& s : kShortcuts) {
    if (s.code == code) {
      (this->*s.command)();
      return true;
    }
  }
  return false;
}

// Until the menu with its confirmations lands, a new game starts at once.
void TForm1::ActionNowagraExecute() { nowa_gra(); }

// Until the menu lands, leaving asks nothing: the settings are written and the loop ends.
void TForm1::ActionWyjscieExecute() {
  host.finalizeDisplay();
  FormClose();
  host.quit();
}

void TForm1::FormClose() {
  if ((options.fullScreen != 0) != fullScreenChecked) options.fullScreen = fullScreenChecked ? 1 : 0;
  saveSettings();
}

void TForm1::ActionPelnyExecute() {
  options.fullScreen = options.fullScreen ? 0 : 1;
  fullScreenChecked = options.fullScreen != 0;
  host.finalizeDisplay();
  if (host.initializeDisplay(fullScreenChecked)) {
    DXDrawInitializeSurface();
    odswiezekran();
    flip();
  }
}

}  // namespace tavo
