// The score box, the preview column, the streak meter and the commentary line.
#include "shell/main_window.h"

namespace tavo {

void TForm1::pokaz_punkty() {}

}  // namespace tavo
