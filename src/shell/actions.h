#pragma once
// The main window's commands: caption, shortcut, what they do, when they are available and
// what their check mark shows. The menu and the keyboard shortcuts both run them from here.
#include <array>
#include <span>

namespace tavo {

class TForm1;

struct Action {
  const char* caption;       // Polish, with its access letter: "&Nowa gra" (tr() shows it)
  int shortcut;              // virtual-key code, plus vk::kCtrl for Ctrl; 0 for none
  int otherShortcut;         // a second key of the same command (the keypad's), or 0
  const char* shortcutText;  // as the menu shows it
  void (TForm1::*execute)();
  bool (TForm1::*enabled)() const;  // null: always available
  bool (TForm1::*checked)() const;  // null: no check mark
};

// Every command, in the order of the menu.
std::span<const Action> allActions();

// Where each command stands in the menu: the menus' captions and, per menu, its actions by
// index into allActions(), -1 for a separator.
struct MenuLayout {
  const char* caption;  // Polish, as Action's
  std::array<int, 8> entries;  // unused entries are -2
};
std::span<const MenuLayout> menuLayout();

}  // namespace tavo
