// The sound cues: the gate every play goes through, and switching sound on and off.
#include "shell/main_window.h"

namespace tavo {

void TForm1::graj(WaveItem& item, bool animationVolume) {
  if (!options.soundOn) return;
  item.volume = animationVolume ? options.animVolume : options.otherVolume;
  host.audio().play(item);
}

void TForm1::ActionDzwiekExecute() {
  options.soundOn = options.soundOn ? 0 : 1;
  AudioDevice& device = host.audio();
  if (options.soundOn && !device.initialized()) {
    if (!device.initialize()) options.soundOn = 0;
  }
  if (!options.soundOn) device.finalize();
  soundChecked = options.soundOn != 0;
}

}  // namespace tavo
