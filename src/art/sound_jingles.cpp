// Recipes of the jingles for earned bonuses: one family (a lead over a soft bass, a glint of
// sparkle on the last note, the same room), each with its own tune and lead timbre.
#include <algorithm>

#include "art/sound_recipes.h"

namespace tavo::art::recipes {

using namespace synth;

namespace {

ToneShape mallet(double ratio, double index, double indexDecay, double decay) {
  ToneShape m;
  m.attack = 0.002;
  m.decay = decay;
  m.ratio = ratio;
  m.index = index;
  m.indexDecay = indexDecay;
  m.release = 0.03;
  return m;
}

ToneShape held(double index, double indexSustain, double sustain) {
  ToneShape h;
  h.attack = 0.02;
  h.decay = 0.15;
  h.sustain = sustain;
  h.ratio = 1.0;
  h.index = index;
  h.indexDecay = 0.1;
  h.indexSustain = indexSustain;
  h.release = 0.05;
  h.vibratoHz = 5.5;
  h.vibratoCents = 8;
  return h;
}

struct Tune {
  ToneShape lead;
  std::vector<Note> melody;
  std::vector<Note> bass;
  double sparkleAt;  // s: when the glints of the ending start
};

Signal perform(const Tune& tune, double seconds, std::uint32_t seed) {
  Signal s = silence(seconds);
  playNotes(s, tune.lead, tune.melody);
  ToneShape bass = mallet(1.0, 0.4, 0.08, 0.3);
  bass.attack = 0.006;
  playNotes(s, bass, tune.bass);
  // Glints: a few quiet high tinkles over the last note.
  ToneShape glint = mallet(3.0, 0.7, 0.02, 0.06);
  glint.release = 0.01;
  Noise pick(seed);
  const double scale[6] = {96, 100, 103, 105, 108, 110};
  std::vector<Note> glints;
  for (int k = 0; k < 5; ++k)
    glints.push_back({tune.sparkleAt + 0.035 * k + pick.between(0.0, 0.015), 0.12,
                      scale[static_cast<int>(pick.uniform() * 6)], 0.16 * pick.between(0.6, 1.0)});
  playNotes(s, glint, glints);
  addRoom(s, 0.22, 0.7);
  return s;
}

// Lays notes one after another from `start`, `step` seconds apart, each lasting `length`.
std::vector<Note> run(std::initializer_list<double> pitches, double start, double step, double length,
                      double level = 0.8) {
  std::vector<Note> notes;
  double at = start;
  for (double p : pitches) {
    notes.push_back({at, length, p, level});
    at += step;
  }
  return notes;
}

std::vector<Note> joined(std::vector<Note> a, const std::vector<Note>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

Tune tuneFor(int which, double seconds) {
  const double end = seconds - 0.02;
  switch (which) {
    case 0:  // a new preview: a rolling arpeggio with a turn, marimba
      return {mallet(4.0, 1.2, 0.03, 0.25),
              joined(run({72, 76, 79, 76, 79, 84}, 0.0, 0.085, 0.3), {{0.51, end - 0.51, 88, 0.85}}),
              {{0.0, 0.5, 48, 0.6}, {0.51, end - 0.51, 43, 0.5}, {0.51, end - 0.51, 55, 0.4}},
              0.55};
    case 1:  // an empty preview: down and back up, vibraphone
    {
      ToneShape vibe = mallet(1.0, 0.6, 0.15, 0.5);
      vibe.detune = 7;
      return {vibe, joined(run({79, 76, 72}, 0.0, 0.09, 0.35), {{0.3, end - 0.3, 84, 0.9}}),
              {{0.0, 0.3, 52, 0.5}, {0.3, end - 0.3, 48, 0.6}}, 0.34};
    }
    case 2:  // remove a ball: three quick plucks up
      return {mallet(1.0, 2.5, 0.05, 0.15), joined(run({76, 79}, 0.0, 0.07, 0.15), {{0.14, end - 0.14, 84, 0.9}}),
              {{0.14, end - 0.14, 48, 0.6}}, 0.16};
    case 3:  // swap: two notes trading places, then the answer
    {
      ToneShape reed = held(1.4, 0.5, 0.3);
      reed.vibratoCents = 0;
      return {reed, joined(run({77, 81, 77, 81, 79}, 0.0, 0.11, 0.1), {{0.58, end - 0.58, 84, 0.85}}),
              {{0.0, 0.55, 53, 0.5}, {0.58, end - 0.58, 48, 0.6}}, 0.6};
    }
    case 4:  // joker: a quick sparkling climb, glockenspiel
      return {mallet(3.5, 1.0, 0.04, 0.3), joined(run({84, 88, 91}, 0.0, 0.05, 0.2), {{0.15, end - 0.15, 96, 0.9}}),
              {{0.15, end - 0.15, 60, 0.45}}, 0.17};
    case 5:  // shorter lines: the notes get shorter, then a held answer, soft brass
    {
      std::vector<Note> m = {{0.00, 0.28, 79, 0.8}, {0.28, 0.18, 77, 0.8}, {0.46, 0.12, 76, 0.8},
                             {0.58, 0.08, 74, 0.8}, {0.66, end - 0.66, 84, 0.85}};
      return {held(1.8, 0.6, 0.55), m, {{0.0, 0.66, 55, 0.5}, {0.66, end - 0.66, 48, 0.6}}, 0.7};
    }
    case 6:  // triple points: three bright hits climbing
    {
      ToneShape brassy = mallet(1.0, 3.0, 0.08, 0.35);
      brassy.octave = 0.4;
      return {brassy, joined(run({72, 76}, 0.0, 0.1, 0.14, 0.75), {{0.2, end - 0.2, 79, 0.9}, {0.2, end - 0.2, 84, 0.6}}),
              {{0.0, 0.1, 48, 0.5}, {0.1, 0.1, 52, 0.5}, {0.2, end - 0.2, 48, 0.6}}, 0.22};
    }
    default:  // colour: a scale run up into a chord, harp
    {
      ToneShape harp = mallet(2.0, 1.0, 0.1, 0.45);
      std::vector<Note> m = run({72, 74, 76, 77, 79, 81, 83}, 0.0, 0.045, 0.25, 0.7);
      for (double p : {84.0, 88.0, 91.0}) m.push_back({0.32, end - 0.32, p, 0.65});
      return {harp, m, {{0.0, 0.3, 48, 0.4}, {0.32, end - 0.32, 36, 0.55}, {0.32, end - 0.32, 48, 0.4}}, 0.36};
    }
  }
}

}  // namespace

Signal bonusJingle(int which, double seconds) {
  which = std::clamp(which, 0, 7);
  return perform(tuneFor(which, seconds), seconds, 201u + static_cast<std::uint32_t>(which));
}

}  // namespace tavo::art::recipes
