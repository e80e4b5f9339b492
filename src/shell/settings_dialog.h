#pragma once
// The game settings dialog: the game type and the rules of its profile.
#include <memory>

#include "platform/widgets/dialog.h"

namespace tavo {

class TForm1;

class TFormOpcje {
 public:
  explicit TFormOpcje(TForm1& form);
  Dialog& dialog() { return dialog_; }

 private:
  TForm1& form_;
  Dialog dialog_;
};

}  // namespace tavo
