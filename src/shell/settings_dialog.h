#pragma once
// The game settings dialog "Ustawienia gry": the game type and the rules of its stored profile.
// Every control writes its value into the profile as soon as it changes; hiding the dialog
// writes them all once more.
#include "platform/widgets/controls.h"
#include "platform/widgets/dialog.h"

namespace tavo {

class TForm1;
struct RuleProfile;

class TFormOpcje {
  TForm1& form_;
  Dialog dialog_;
  // Set while odswiez changes the range of ilpotrz: a slider the new range moves writes nothing.
  bool rangeChanging_ = false;

 public:
  explicit TFormOpcje(TForm1& form);
  Dialog& dialog() { return dialog_; }

  RadioGroup& typ;
  RadioGroup& poz;
  CheckBox& bon;
  CheckBox& bom;
  CheckBox& rospoz;
  Label& Label1;
  TrackBar& wx;
  StaticText& pwx;
  TrackBar& wy;
  StaticText& pwy;
  PaintBox& PaintBox1;
  Label& Label2;
  TrackBar& ilpoj;
  StaticText& pilpoj;
  Label& Label3;
  TrackBar& ilpotrz;
  StaticText& pilpotrz;
  Label& Label4;
  TrackBar& ilkol;
  StaticText& pilkol;
  PaintBox& PaintBox2;
  Button& Button1;

  void FormShow();
  void FormHide();
  // The stored profile of the current type into the controls, and the controls back into it.
  void odswiez();
  void ekrandokfg();

  void typClick();
  void pozClick();
  void bonClick();
  void bomClick();
  void rospozClick();
  void wxChange();
  void wyChange();
  void ilpojChange();
  void ilpotrzChange();
  void ilkolChange();
  void PaintBox1Paint(Painter& p);
  void PaintBox2Paint(Painter& p);
  void PaintBox2MouseDown(int x, int y);

 private:
  RuleProfile& profile();
  // The sliders and the colour picker, usable only while "Dowolny" is selected.
  void enableFreeChoice(bool enabled);
};

}  // namespace tavo
