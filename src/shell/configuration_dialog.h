#pragma once
// The configuration dialog: highlighting, cursor, faces, animations, ball speed, sounds and volumes.
#include <memory>

#include "platform/widgets/dialog.h"

namespace tavo {

class TForm1;

class TFormKFG {
 public:
  explicit TFormKFG(TForm1& form);
  Dialog& dialog() { return dialog_; }

 private:
  TForm1& form_;
  Dialog dialog_;
};

}  // namespace tavo
