#pragma once
// The sound cues of the game's events (items of the wave list Sound) and the face voices
// (items of the wave list soundn).
#include <cstdint>

namespace tavo {

enum class SoundCue : std::uint8_t {
  Select = 0,        // a ball picked; an empty square clicked with nothing picked; a swap's first ball
  Send = 1,          // a picked ball sent off; a bonus of the bar armed
  Explosion = 2,     // a bomb goes off; a game ends
  Vanish = 3,        // a line or group vanishes
  RemoveBall = 4,    // a ball removed with the bonus
  Swap = 5,          // two balls swapped with the bonus
  Reroll = 6,        // the new-preview bonus used
  SkipSpawn = 7,     // the cancel-the-next-balls bonus used
  PlaceJoker = 8,    // a joker placed with the bonus
  ClearColour = 9,   // every ball of one colour removed
  Tick = 10,         // looped while a timed bonus runs
  TimeUp = 11,       // a timed bonus runs out
  NewBalls = 12,     // new balls put on the board
  EarnedReroll = 13,  // the awards, in the order they are tested
  EarnedSkipSpawn = 14,
  EarnedRemoveBall = 15,
  EarnedSwap = 16,
  EarnedJoker = 17,
  EarnedShortLines = 18,
  EarnedTriplePoints = 19,
  EarnedClearColour = 20,
};
constexpr int kSoundCueCount = 21;
constexpr SoundCue kLoopedCue = SoundCue::Tick;
constexpr int cueIndex(SoundCue cue) { return static_cast<int>(cue); }

enum class FaceVoice : std::uint8_t { Ziew = 0, Mrug = 1, Wee = 2, Hop = 3, Hmm = 4 };
constexpr int kFaceVoiceCount = 5;
// Item names of the voices in the wave list soundn, by FaceVoice.
constexpr const char* kFaceVoiceNames[kFaceVoiceCount] = {"ziew", "mrug", "wee", "hop", "hmm"};

}  // namespace tavo
