#include "shell/settings_dialog.h"

#include "shell/main_window.h"

namespace tavo {

TFormOpcje::TFormOpcje(TForm1& form) : form_(form), dialog_(form.host.text(), "Ustawienia gry", 406, 406) {}

}  // namespace tavo
