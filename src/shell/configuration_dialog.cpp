#include "shell/configuration_dialog.h"

#include "shell/main_window.h"

namespace tavo {

TFormKFG::TFormKFG(TForm1& form) : form_(form), dialog_(form.host.text(), "Konfiguracja gry", 418, 322) {}

}  // namespace tavo
