#pragma once
// The per-square animations of balls, jokers and bombs: stepping the planes, the selected
// ball's excitement, idle faces with their voices, the final pose after a game, and the update of
// the square under the pointer.
#include "platform/random.h"
#include "rules/board.h"
#include "rules/play_area.h"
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

// The still picture the board shows after a game: every ball in the pose of a style 0..3 (the
// animation planes written, never advanced), bombs at rest.
void freezeFinalPose(BoardPlanes& planes, PlayArea area, int style, Random& rng);

// Repaints the squares under the old and the new pointer position when the pointer changed
// squares or the highlighting was switched.
void hoverUpdate(Screen& screen);

}  // namespace tavo
