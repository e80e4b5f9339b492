// Recipes of the face voices: small cartoon utterances from the formant voice.
#include <cmath>

#include "art/sound_recipes.h"

namespace tavo::art::recipes {

using namespace synth;

Signal yawn(double seconds) {
  // "Haaaa-oummm": a breathy onset, a stretch up, a long sigh down closing to a hum.
  Utterance u{
      Curve({{0.0, 250.0}, {0.35, 390.0}, {0.6, 360.0}, {1.45, 190.0}, {seconds, 160.0}}, true),
      Curve({{0.0, 0.0}, {0.12, 0.55}, {0.4, 1.0}, {1.3, 0.8}, {1.7, 0.35}, {seconds, 0.0}}),
      Curve({{0.0, 0.7}, {0.15, 0.3}, {0.9, 0.25}, {1.5, 0.45}, {seconds, 0.2}}),
      {{0.0, vowel('a')}, {0.9, vowel('a')}, {1.3, vowel('o')}, {1.6, vowel('u')}, {1.8, vowel('m')}},
      5.0,
      18.0,
      12.0};
  return speak(u, seconds, 301);
}

Signal blink(double seconds) {
  // "mip": a hum opening into a quick high "i", rising.
  Utterance u{Curve({{0.0, 520.0}, {0.1, 780.0}}, true),
              Curve({{0.0, 0.0}, {0.012, 0.8}, {0.04, 1.0}, {0.09, 0.9}, {0.12, 0.0}}),
              Curve({{0.0, 0.05}, {0.1, 0.05}, {0.12, 0.0}}),
              {{0.0, vowel('m')}, {0.035, vowel('i')}},
              0.0,
              0.0,
              0.0};
  return speak(u, seconds, 311);
}

Signal wee(double seconds) {
  // "Wheeee!": from a rounded "u" into a long bright "i", up and wobbling, dropping at the end.
  Utterance u{
      Curve({{0.0, 330.0}, {0.25, 620.0}, {0.6, 700.0}, {0.8, 640.0}, {seconds, 520.0}}, true),
      Curve({{0.0, 0.0}, {0.04, 0.9}, {0.7, 1.0}, {0.85, 0.6}, {seconds, 0.0}}),
      Curve({{0.0, 0.15}, {seconds, 0.1}}),
      {{0.0, vowel('u')}, {0.14, vowel('i')}},
      6.5,
      30.0,
      6.0};
  return speak(u, seconds, 321);
}

Signal hop(double seconds) {
  // "Hop!": breath, a short "o", the lips close and part again with a small puff.
  Utterance u{Curve({{0.0, 390.0}, {0.08, 440.0}, {0.16, 360.0}}, true),
              Curve({{0.0, 0.0}, {0.035, 0.0}, {0.05, 1.0}, {0.14, 0.9}, {0.165, 0.0}}),
              Curve({{0.0, 0.0}, {0.005, 0.9}, {0.04, 0.7}, {0.06, 0.1}, {0.16, 0.05}, {0.17, 0.0}}),
              {{0.0, vowel('o')}, {0.12, vowel('o')}, {0.165, vowel('u')}},
              0.0,
              0.0,
              0.0};
  Signal s = speak(u, seconds, 331);
  // The release of the "p".
  Noise n(337);
  Biquad burst;
  burst.bandpass(1400, 0.9);
  const double at = 0.19;
  double voicedPeak = 0.0;
  for (double v : s) voicedPeak = std::max(voicedPeak, std::abs(v));
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = timeOf(i) - at;
    s[i] += 0.5 * voicedPeak * burst.process(n.white()) * strike(t, 0.0005, 0.005);
  }
  return s;
}

Signal hmm(double seconds) {
  // "Hmm?": a hum through the nose that dips and rises like a question.
  Utterance u{Curve({{0.0, 240.0}, {0.2, 205.0}, {0.42, 290.0}}, true),
              Curve({{0.0, 0.0}, {0.04, 1.0}, {0.35, 0.9}, {seconds, 0.0}}),
              Curve({{0.0, 0.25}, {0.05, 0.04}}),
              {{0.0, vowel('m')}},
              4.5,
              10.0,
              8.0};
  return speak(u, seconds, 341);
}

}  // namespace tavo::art::recipes
