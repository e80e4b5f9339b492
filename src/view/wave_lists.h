#pragma once
// The wave lists of the cues and the voices filled with the built-in recordings, the gate every
// play goes through, and switching sound on and off.
#include "platform/audio.h"
#include "rules/options.h"

namespace tavo {

// Sound: the 21 cues (only the ticking of the timed bonuses looped); soundn: the five voices.
void loadWaveLists(WaveList& sound, WaveList& soundn);

// Nothing while sound is off; else the item at the animation volume or the other sounds' volume.
void playGated(const GameOptions& options, AudioDevice& device, WaveItem& item, bool animationVolume);

// Inverts soundOn and brings the device up or down with it; a device that cannot start leaves
// sound off. Returns the new state, for the menu's check mark.
bool toggleSound(GameOptions& options, AudioDevice& device);

}  // namespace tavo
