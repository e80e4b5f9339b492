// One step of the game.
#include "shell/main_window.h"

namespace tavo {

void TForm1::gra() {}

void TForm1::zegarTimer() {}

}  // namespace tavo
