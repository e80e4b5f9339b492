#pragma once
// Cues print by their number in test messages.
#include <ostream>

#include "rules/sound_cue.h"

namespace tavo {
inline void PrintTo(SoundCue cue, std::ostream* os) { *os << cueIndex(cue); }
}  // namespace tavo
