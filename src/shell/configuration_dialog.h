#pragma once
// The configuration dialog "Konfiguracja gry": highlighting, cursor, faces, animations, ball
// speed, sounds and volumes. It writes nothing while open: the options go into the controls
// when it is shown and back when it hides.
#include <cstdint>

#include "platform/widgets/controls.h"
#include "platform/widgets/dialog.h"

namespace tavo {

class TForm1;

class TFormKFG {
  TForm1& form_;
  Dialog dialog_;

 public:
  explicit TFormKFG(TForm1& form);
  Dialog& dialog() { return dialog_; }

  CheckBox& krat;
  CheckBox& kur;
  CheckBox& bezg;
  RadioGroup& ilani;
  RadioGroup& szybani;
  RadioGroup& szyb;
  RadioGroup& ildz;
  CheckBox& dzwprop;
  Label& Label2;
  TrackBar& glan;
  StaticText& pglan;
  Label& Label1;
  TrackBar& gldz;
  StaticText& pgldz;
  Button& Button1;

  void FormShow();
  void FormHide();
  void glanChange();
  void gldzChange();
};

// What a volume slider's label shows for position p (-40 ... 0): 100 - |trunc(p * 2.5)|.
int volumePercent(int position);

}  // namespace tavo
