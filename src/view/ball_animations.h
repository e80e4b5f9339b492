#pragma once
// The per-square animations of balls, jokers and bombs: stepping the planes, the selected
// ball's excitement, idle faces with their voices, and the update of the square under the pointer.
#include "platform/random.h"
#include "rules/sound_cue.h"

namespace tavo {

struct Screen;

// Where the face voices go: the wave list soundn at the animation volume.
class VoiceOutput {
 public:
  virtual ~VoiceOutput() = default;
  virtual void playVoice(FaceVoice voice, int frequency) = 0;
};

// One step of every animation on the board; with `full`, the selected ball's animation and
// the idle animations are started too. Ends with the hover update.
void stepBoardAnimations(Screen& screen, bool full, Random& rng, VoiceOutput& voices);

// Repaints the squares under the old and the new pointer position when the pointer changed
// squares or the highlighting was switched.
void hoverUpdate(Screen& screen);

}  // namespace tavo
