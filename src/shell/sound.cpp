// The sound gate of the main window and the sound command.
#include "shell/main_window.h"
#include "view/sound_cues.h"

namespace tavo {

void TForm1::graj(WaveItem& item, bool animationVolume) { playGated(options, host.audio(), item, animationVolume); }

void TForm1::graj(SoundCue cue) {
  const int index = cueIndex(cue);
  if (index < Sound.count()) graj(Sound[index], false);
}

void TForm1::stopCue(SoundCue cue) {
  const int index = cueIndex(cue);
  if (index < Sound.count()) host.audio().stop(Sound[index]);
}

void TForm1::playVoice(FaceVoice voice, int frequency) {
  const int index = static_cast<int>(voice);
  if (index >= soundn.count()) return;
  soundn[index].frequency = frequency;
  graj(soundn[index], true);
}

void TForm1::ActionDzwiekExecute() {
  switchSound();
  settingsChanged();
}

void TForm1::switchSound() {
  const bool asked = options.soundOn == 0;
  soundChecked = toggleSound(options, host.audio());
  if (asked && !soundChecked)
    refusedSoundChoice = 1;
  else
    refusedSoundChoice.reset();
  updateMenu();
}

}  // namespace tavo
