// The sound command.
#include "shell/main_window.h"
#include "view/wave_lists.h"

namespace tavo {

void TForm1::ActionDzwiekExecute() {
  switchSound();
  settingsChanged();
}

void TForm1::switchSound() {
  // Read before the toggle: sound was off, so ending up unchecked means the request to switch it
  // on failed.
  const bool asked = options.soundOn == 0;
  soundChecked = toggleSound(options, host.audio());
  if (asked && !soundChecked)
    refusedSoundChoice = 1;
  else
    refusedSoundChoice.reset();
  updateMenu();
}

}  // namespace tavo
