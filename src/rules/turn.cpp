// One step of the game.
#include "shell/main_window.h"

namespace tavo {

void TForm1::gra() {}

}  // namespace tavo
