// The catalogue of built-in recordings: name, stored format, length and recipe of each.
#include <string>

#include "art/sound_recipes.h"
#include "art/sounds.h"

namespace tavo::art {

namespace {

// One row of the table: seconds is handed to make when the sound is built, then finish and bits
// are applied to the signal it returns.
struct Entry {
  const char* name;
  int bits;
  double seconds;
  synth::Signal (*make)(double seconds);
  synth::Finish finish;
};

constexpr synth::Finish kCue{0.001, 0.012, -3.0, false};
constexpr synth::Finish kShort{0.0005, 0.004, -3.0, false};
constexpr synth::Finish kRinging{0.001, 0.08, -3.0, false};
constexpr synth::Finish kJingle{0.001, 0.15, -3.0, false};
// Only this finish passes true and has zeros in its first two places. SOUND_10 alone uses it, as
// its end must run into its start.
constexpr synth::Finish kLoop{0.0, 0.0, -6.0, true};
constexpr synth::Finish kVoice{0.003, 0.02, -3.0, false};
// A hum is nearly a sine: at the same peak it would sound far louder than the other voices.
constexpr synth::Finish kHum{0.003, 0.02, -6.0, false};

// bonusJingle takes two arguments, so the template fixes the first and yields a function that fits
// Entry::make. SOUND_13 to SOUND_20 use 0 to 7 in turn; SOUND_16, for instance, is jingle<3>.
template <int Which>
synth::Signal jingle(double seconds) {
  return recipes::bonusJingle(Which, seconds);
}

const Entry kEntries[] = {
    {"SOUND_0", 8, 0.031, recipes::selectClick, kShort},
    {"SOUND_1", 8, 0.038, recipes::moveWhoosh, kShort},
    {"SOUND_2", 8, 0.948, recipes::boom, kRinging},
    {"SOUND_3", 8, 0.638, recipes::sparkleBurst, kRinging},
    {"SOUND_4", 8, 0.550, recipes::zap, kRinging},
    {"SOUND_5", 8, 2.122, recipes::swapSwirl, kRinging},
    {"SOUND_6", 8, 0.939, recipes::shuffle, kRinging},
    {"SOUND_7", 8, 1.335, recipes::sweepAway, kRinging},
    {"SOUND_8", 8, 1.506, recipes::jokerChime, kRinging},
    {"SOUND_9", 8, 1.011, recipes::colourWipe, kRinging},
    {"SOUND_10", 8, 0.409, recipes::tickLoop, kLoop},
    {"SOUND_11", 8, 1.873, recipes::timeUp, kRinging},
    {"SOUND_12", 8, 0.189, recipes::plop, kCue},
    {"SOUND_13", 8, 1.373, jingle<0>, kJingle},
    {"SOUND_14", 8, 0.933, jingle<1>, kJingle},
    {"SOUND_15", 8, 0.606, jingle<2>, kJingle},
    {"SOUND_16", 8, 1.126, jingle<3>, kJingle},
    {"SOUND_17", 8, 0.526, jingle<4>, kJingle},
    {"SOUND_18", 8, 1.275, jingle<5>, kJingle},
    {"SOUND_19", 8, 0.577, jingle<6>, kJingle},
    {"SOUND_20", 8, 1.179, jingle<7>, kJingle},
    {"VOICE_ziew", 8, 1.883, recipes::yawn, kVoice},
    {"VOICE_mrug", 16, 0.302, recipes::blink, kVoice},
    {"VOICE_wee", 8, 0.949, recipes::wee, kVoice},
    {"VOICE_hop", 16, 0.237, recipes::hop, kVoice},
    {"VOICE_hmm", 16, 0.459, recipes::hmm, kHum},
};

}  // namespace

const std::vector<RecordingRecipe>& allRecordings() {
  // The list is built once, on the first call, without synthesising anything; that work is done
  // whenever a recipe's function is called.
  static const std::vector<RecordingRecipe> recipes = [] {
    std::vector<RecordingRecipe> r;
    std::uint32_t seed = 1;
    for (const Entry& e : kEntries) {
      // The entry is copied into the closure. dither counts 1, 2, 3 in table order, so a row
      // inserted midway changes the value for those after it.
      r.push_back({e.name, [e, dither = seed++] {
                     synth::Signal s = e.make(e.seconds);
                     synth::finish(s, e.finish);
                     return synth::toWave(s, e.bits, 0xD17E0000u + dither);
                   }});
    }
    return r;
  }();
  return recipes;
}

}  // namespace tavo::art
