#pragma once
// The main menu bar: "Gra", "Opcje" and "Pomoc" with the entries of the commands, their shortcut
// texts, check marks and the entries not available now greyed.
#include <vector>

#include "platform/widgets/menu_bar.h"

namespace tavo {

class TForm1;

class MainMenu {
 public:
  explicit MainMenu(TForm1& form);
  MenuBar& bar() { return bar_; }
  // The check marks and the available entries as the main window's state has them now.
  void update();

 private:
  struct Entry {
    int menu, item, action;
  };
  TForm1& form_;
  MenuBar bar_;
  std::vector<Entry> entries_;
};

}  // namespace tavo
