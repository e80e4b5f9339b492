#pragma once
// The about window: the about picture inset by one pixel in a raised panel, with no border.
#include "platform/widgets/controls.h"
#include "platform/widgets/dialog.h"

namespace tavo {

class TForm1;

class TFormoprog {
  Dialog dialog_;

 public:
  explicit TFormoprog(TForm1& form);
  Dialog& dialog() { return dialog_; }

  Panel& Panel1;
  PictureView& tlo;

  // Enter or Escape closes the window; other keys do nothing.
  bool FormKeyPress(int key);
  // Any mouse button on the picture closes it.
  void tloMouseDown();
};

}  // namespace tavo
