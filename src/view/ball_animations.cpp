// The per-square animations of balls, jokers and bombs.
#include "shell/main_window.h"

namespace tavo {

void TForm1::animacje_planszy(bool) {}
void TForm1::hoverUpdate() {}

}  // namespace tavo
