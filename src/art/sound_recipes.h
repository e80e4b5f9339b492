#pragma once
// The recipes of the built-in recordings. Each makes a raw signal of the given length at the
// synthesiser's rate; the catalogue finishes it (DC, fades, level) and stores it as PCM.
#include "art/sound_synth.h"

namespace tavo::art::recipes {

using synth::Signal;

// Cues of game events (sound_cue_recipes.cpp).
Signal selectClick(double seconds);   // a ball is picked
Signal moveWhoosh(double seconds);    // a ball is sent off
Signal boom(double seconds);          // a bomb, the end of a game
Signal sparkleBurst(double seconds);  // a line or group vanishes
Signal zap(double seconds);           // one ball is removed
Signal swapSwirl(double seconds);     // two balls trade places
Signal shuffle(double seconds);       // a new preview is drawn
Signal sweepAway(double seconds);     // the preview is emptied
Signal jokerChime(double seconds);    // a joker is placed
Signal colourWipe(double seconds);    // every ball of one colour goes
Signal tickLoop(double seconds);      // ticking of a timed bonus; loops seamlessly
Signal timeUp(double seconds);        // a timed bonus runs out
Signal plop(double seconds);          // new balls land

// Jingles of earned bonuses (sound_jingles.cpp), one family: 0 new preview, 1 empty preview,
// 2 remove a ball, 3 swap, 4 joker, 5 shorter lines, 6 triple points, 7 colour.
Signal bonusJingle(int which, double seconds);

// Face voices (sound_voices.cpp).
Signal yawn(double seconds);
Signal blink(double seconds);
Signal wee(double seconds);
Signal hop(double seconds);
Signal hmm(double seconds);

}  // namespace tavo::art::recipes
