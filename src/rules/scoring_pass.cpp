// Stand-in until the scoring pass lands.
#include "shell/main_window.h"

namespace tavo {

bool TForm1::sprawdz_plansze() { return false; }

}  // namespace tavo
