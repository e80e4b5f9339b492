// The title screen between games.
#include "shell/main_window.h"

namespace tavo {

// The animated title comes with its own work; until then the screen stays black.
void TForm1::winietastart() { odswiezekran(); }

void TForm1::winieta() {}

}  // namespace tavo
