#pragma once
// What runs in a square's animation planes: the kind is the sheet row the animation starts from.
#include <cstdint>

#include "rules/board.h"

namespace tavo {

enum class AnimationKind : std::uint8_t {
  Grow = 0,          // a new bomb grows (bomb sheet row 0)
  Appear = 1,        // 44 frames: a new ball grows and its face forms; a bomb grows and explodes
  Spin = 2,          // the face spins once
  RollOver = 3,      // the face rolls over the top
  TurnSideways = 4,  // the face turns sideways
  Yawn = 5,
  Mouth = 6,
  Blink = 7,
  LookRound = 8,
  Excited = 10,      // 44 frames from row 9, looping in row 10: the selected ball
};
constexpr std::uint8_t kindByte(AnimationKind kind) { return static_cast<std::uint8_t>(kind); }

// Starts `frames` frames of `kind` on square s, one frame every `period` frames of the game.
inline void startAnimation(BoardPlanes& planes, int s, AnimationKind kind, int frames, int period) {
  planes.animKind[s] = kindByte(kind);
  planes.animSpeed[s] = static_cast<std::uint8_t>(period);
  planes.animTick[s] = 0;
  planes.animFrames[s] = static_cast<std::uint8_t>(frames);
}

// Stops what runs on square s; the square keeps its last shown count for one more repaint.
inline void stopAnimation(BoardPlanes& planes, int s) {
  planes.animFrames[s] = 0;
  planes.animKind[s] = 0;
}

// All five animation planes of square s cleared.
inline void clearAnimation(BoardPlanes& planes, int s) {
  planes.animFrames[s] = planes.animShown[s] = planes.animKind[s] = planes.animSpeed[s] = planes.animTick[s] = 0;
}

}  // namespace tavo
