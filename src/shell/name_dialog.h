#pragma once
// The best-score name dialog "Nowy rekord!": the headline, the score, the player's name.
#include "platform/widgets/controls.h"
#include "platform/widgets/dialog.h"
#include "platform/widgets/edit_box.h"

namespace tavo {

class TForm1;

class TFormwpis {
  TForm1& form_;
  Dialog dialog_;

 public:
  explicit TFormwpis(TForm1& form);
  Dialog& dialog() { return dialog_; }

  Label& nagl;  // the headline
  Label& wyn;   // the score line
  Label& Label1;
  EditBox& imie;
  Button& Button1;

  // The offered name into the box, which takes the focus with its whole text selected.
  void FormShow();
  // However the dialog closes: the name is kept for next time, the entry goes into the stored
  // list of the game type, and the title screen starts.
  void FormClose();
};

}  // namespace tavo
