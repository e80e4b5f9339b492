// Recipes of the event cues.
#include <cmath>

#include "art/sound_recipes.h"

namespace tavo::art::recipes {

using namespace synth;

namespace {

// A bright struck bell of the chimes.
ToneShape bell(double decay) {
  ToneShape b;
  b.attack = 0.002;
  b.decay = decay;
  b.ratio = 3.5;
  b.index = 1.6;
  b.indexDecay = 0.15;
  b.octave = 0.25;
  b.detune = 4;
  b.release = 0.02;
  return b;
}

// A short woody knock (the tick, the shuffle): two damped partials and a puff of noise.
Signal knock(double hz, double decay, std::uint32_t seed) {
  // Each knock is a separate 0.08 s buffer for mixInto to place. Its parts scale with hz: at 1000
  // Hz the upper partial is 2760 Hz and the noise band is centred on 2200 Hz. The upper partial
  // gets half the decay of the lower.
  Signal s = silence(0.08);
  Oscillator low, high;
  Noise n(seed);
  Biquad air;
  air.bandpass(hz * 2.2, 1.5);
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = timeOf(i);
    s[i] = low.sine(hz) * strike(t, 0.0004, decay) + 0.5 * high.sine(hz * 2.76) * strike(t, 0.0003, decay * 0.5) +
           0.6 * air.process(n.white()) * strike(t, 0.0002, 0.0012);
  }
  return s;
}

}  // namespace

Signal selectClick(double seconds) {
  Signal s = silence(seconds);
  Oscillator body, ring;
  Noise n(101);
  Biquad air;
  air.bandpass(3400, 1.2);
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = timeOf(i);
    // Starts at 2250 Hz, is near 1776 Hz after 4 ms and settles at 1500 Hz; ring follows at 2.1
    // times that.
    const double hz = 1500.0 * (1.0 + 0.5 * std::exp(-t / 0.004));  // a quick chirp down
    s[i] = 0.8 * body.sine(hz) * strike(t, 0.0008, 0.006) + 0.3 * ring.sine(hz * 2.1) * strike(t, 0.0005, 0.003) +
           0.5 * air.process(n.white()) * strike(t, 0.0002, 0.0015);
  }
  return s;
}

Signal moveWhoosh(double seconds) {
  Signal s = silence(seconds);
  Noise n(111);
  Biquad band, soft;
  Oscillator hum;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double x = timeOf(i) / seconds;
    // Zero at the start, highest near x = 0.37 and back to about zero at the end. x must stay
    // within 0 to 1, since a negative sine raised to 1.5 would give NaN.
    const double swell = std::pow(std::sin(kPi * std::pow(x, 0.7)), 1.5);
    // The centre climbs by equal ratios in equal times: 700 Hz, about 1715 Hz halfway, 4200 Hz at
    // the end.
    band.bandpass(700.0 * std::pow(4200.0 / 700.0, x), 1.6);
    soft.lowpass(5000, 0.7);
    s[i] = swell * (soft.process(band.process(n.white())) + 0.12 * hum.sine(320.0 + 420.0 * x));
  }
  return s;
}

Signal boom(double seconds) {
  Signal s = silence(seconds);
  Noise n(121);
  Oscillator thump;
  Biquad rumble, deep, debris;
  OnePole dc(25.0);
  deep.lowpass(110, 0.7);
  debris.bandpass(2200, 0.8);
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = timeOf(i);
    const double hz = 50.0 + 110.0 * std::exp(-t / 0.08);  // the thump falls in pitch
    rumble.lowpass(160.0 + 3800.0 * std::exp(-t / 0.07), 0.8);
    // This one draw feeds both the opening crack and the rumble. The noise all comes from one
    // sequence, so adding or moving a draw changes what follows.
    const double white = n.white();
    // Sparse single-sample clicks: the chance per sample is 2% at first and about 0.7% after 0.3
    // s.
    const double crackle = n.uniform() < 0.02 * std::exp(-t / 0.3) ? n.white() : 0.0;
    double v = 0.7 * thump.sine(hz) * strike(t, 0.003, 0.22) + 0.4 * white * strike(t, 0.0004, 0.010) +
               1.2 * rumble.process(white) * strike(t, 0.002, 0.3) + 1.6 * deep.process(n.white()) * strike(t, 0.02, 0.4) +
               0.5 * debris.process(crackle) * strike(t, 0.05, 0.3);
    // tanh keeps the sum within -1 to 1: 0.5 becomes about 0.66 and 2 about 0.997.
    v = std::tanh(1.6 * v);  // a little saturation for weight
    s[i] = dc.highpass(v);
  }
  return s;
}

Signal sparkleBurst(double seconds) {
  Signal s = silence(seconds);
  // The pop: a quick falling blip with a puff of air.
  Oscillator pop;
  Noise n(131);
  Biquad fizz;
  fizz.highpass(5000, 0.7);
  // This loop assigns to s, so it must run before playNotes; placed later it would wipe out the
  // sparkles.
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = timeOf(i);
    s[i] = 0.9 * pop.sine(260.0 + 1000.0 * std::exp(-t / 0.012)) * strike(t, 0.001, 0.03) +
           0.25 * fizz.process(n.white()) * strike(t, 0.004, 0.1);
  }
  // The sparkles: tinkles on a pentatonic scale, thinning out.
  ToneShape glint;
  glint.attack = 0.001;
  glint.decay = 0.05;
  glint.ratio = 3.0;
  glint.index = 0.8;
  glint.indexDecay = 0.02;
  glint.release = 0.01;
  const double scale[10] = {84, 86, 88, 91, 93, 96, 98, 100, 103, 105};
  Noise pick(137);
  std::vector<Note> notes;
  for (int k = 0; k < 24; ++k) {
    const double x = k / 24.0;
    // The power 1.4 widens the gaps from about 5 ms to 26 ms, before the random offset. The last
    // start is at most about 0.483 s, so its 0.14 s note is over by 0.623 s, within the
    // catalogue's 0.638 s.
    const double start = 0.03 + 0.46 * std::pow(x, 1.4) + pick.between(0.0, 0.02);
    notes.push_back({start, 0.14, scale[static_cast<int>(pick.uniform() * 10)], (1.0 - 0.8 * x) * pick.between(0.45, 0.8)});
  }
  playNotes(s, glint, notes);
  addRoom(s, 0.25, 0.6);
  return s;
}

Signal zap(double seconds) {
  Signal s = silence(seconds);
  Oscillator buzz, ring, wobble;
  Noise n(141);
  Biquad tone;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = timeOf(i);
    // Falls from 2040 Hz towards 140 Hz, swung 6% either way 38 times a second. At 0.08 s that is
    // about 839 Hz, give or take 50.
    const double hz = (140.0 + 1900.0 * std::exp(-t / 0.08)) * (1.0 + 0.06 * wobble.sine(38.0));
    tone.lowpass(900.0 + 5000.0 * std::exp(-t / 0.1), 1.2);
    const double env = strike(t, 0.002, 0.14);
    s[i] = env * (0.6 * tone.process(buzz.square(hz, 0.3)) + 0.35 * ring.sine(hz * 1.5)) +
           0.3 * n.white() * strike(t, 0.0005, 0.015);
  }
  addEcho(s, 0.075, 0.35, 0.45);
  return s;
}

Signal swapSwirl(double seconds) {
  Signal s = silence(seconds);
  // Two voices glide past each other, circling in and out of hearing.
  const Curve upward({{0.0, 330.0}, {1.4, 880.0}, {seconds, 990.0}}, true);
  // Up to 1.4 s this mirrors upward, so the voices meet at 0.7 s. The length must exceed 1.5 s, or
  // the breakpoints here and in swell fall out of time order.
  const Curve downward({{0.0, 880.0}, {1.4, 330.0}, {seconds, 294.0}}, true);
  const Curve swell({{0.0, 0.0}, {0.25, 1.0}, {1.5, 0.85}, {seconds, 0.0}});
  const Curve spin({{0.0, 7.0}, {seconds, 2.5}});  // circles per second
  Oscillator a, a2, b, b2, noiseWhirl;
  Noise n(151);
  Biquad whirl;
  double orbit = 0.0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = timeOf(i);
    // The rate changes as the sound goes on, so the turns are summed sample by sample; spin(t)
    // times t would give the wrong angle.
    orbit += spin(t) / kRate;
    const double side = 0.5 + 0.5 * std::sin(2.0 * kPi * orbit);
    const double fa = upward(t), fb = downward(t);
    const double va = a.sine(fa) + 0.3 * a2.triangle(fa * 2.0);
    const double vb = b.sine(fb) + 0.3 * b2.triangle(fb * 2.0);
    // The centre swings 1.2 octaves either side of 1400 Hz, from about 609 to 3216 Hz.
    whirl.bandpass(1400.0 * std::exp2(1.2 * noiseWhirl.sine(spin(t) * 0.5)), 4.0);
    s[i] = swell(t) * (0.5 * (side * va + (1.0 - side) * vb) + 0.6 * whirl.process(n.white()));
  }
  addRoom(s, 0.3, 0.8);
  return s;
}

Signal shuffle(double seconds) {
  Signal s = silence(seconds);
  // A rattle of light knocks at random pitches, gathering and then settling.
  Noise pick(161);
  double at = 0.004;
  std::uint32_t seed = 1;
  // The margin is longer than a 0.08 s knock, so none is cut off. With a length of 0.939 s the
  // loop's knocks start before 0.819 s and the closing one at 0.829 s.
  while (at < seconds - 0.12) {
    const double x = at / seconds;
    const double level = (0.45 + 0.55 * std::sin(kPi * std::min(1.0, x * 1.15))) * pick.between(0.6, 1.0);
    mixInto(s, knock(pick.between(700.0, 1500.0), 0.008, seed++), at, level);
    at += pick.between(0.028, 0.06) * (1.0 + 0.8 * x * x);
  }
  mixInto(s, knock(560.0, 0.02, 99), seconds - 0.11, 0.9);  // the last one lands
  addRoom(s, 0.15, 0.35);
  return s;
}

Signal sweepAway(double seconds) {
  Signal s = silence(seconds);
  // A soft falling arpeggio while the air is swept away downwards.
  ToneShape vibe;
  vibe.attack = 0.003;
  vibe.decay = 0.45;
  vibe.ratio = 1.0;
  vibe.index = 0.7;
  vibe.indexDecay = 0.1;
  vibe.detune = 6;
  vibe.release = 0.05;
  playNotes(s, vibe,
            {{0.00, 0.5, 79, 0.8}, {0.08, 0.5, 76, 0.75}, {0.16, 0.55, 72, 0.7}, {0.24, 0.6, 67, 0.7},
             {0.36, 0.9, 60, 0.6}});
  Noise n(171);
  Biquad band;
  const Curve centre({{0.0, 4500.0}, {0.9, 260.0}}, true);
  const Curve level({{0.0, 0.0}, {0.08, 0.6}, {0.5, 0.45}, {1.1, 0.0}});
  // The noise is added rather than assigned because the notes are already in s.
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = timeOf(i);
    band.bandpass(centre(t), 2.5);
    s[i] += level(t) * band.process(n.white());
  }
  addRoom(s, 0.2, 0.7);
  return s;
}

Signal jokerChime(double seconds) {
  Signal s = silence(seconds);
  // A fast run up a major ninth chord, then the chord shimmers on.
  const double run[9] = {72, 76, 79, 83, 86, 88, 91, 95, 98};
  std::vector<Note> notes;
  for (int k = 0; k < 9; ++k) notes.push_back({0.055 * k, 1.0, run[k], 0.55 + 0.03 * k});
  playNotes(s, bell(0.35), notes);
  ToneShape shimmer = bell(0.5);
  shimmer.attack = 0.12;
  shimmer.vibratoHz = 6.0;
  shimmer.vibratoCents = 12;
  playNotes(s, shimmer, {{0.48, 1.0, 84, 0.35}, {0.48, 1.0, 88, 0.3}, {0.48, 1.0, 91, 0.3}});
  Noise n(181);
  Biquad fizz;
  fizz.highpass(6000, 0.7);
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = timeOf(i);
    // About three samples in ten pass at full strength and the others at a fifth, which breaks up
    // the even hiss.
    s[i] += 0.12 * fizz.process(n.white()) * strike(t - 0.05, 0.2, 0.25) * (n.uniform() < 0.3 ? 1.0 : 0.2);
  }
  addRoom(s, 0.35, 1.2);
  return s;
}

Signal colourWipe(double seconds) {
  Signal s = silence(seconds);
  // A resonant sweep up through the whole band, a rising glide under it, then a breath out.
  const Curve centre({{0.0, 220.0}, {0.78, 6500.0}, {seconds, 7000.0}}, true);
  const Curve glide({{0.0, 180.0}, {0.8, 1500.0}, {seconds, 1600.0}}, true);
  const Curve level({{0.0, 0.0}, {0.1, 0.8}, {0.7, 1.0}, {0.85, 0.5}, {seconds, 0.0}});
  Noise n(191);
  Biquad band, mellow;
  Oscillator saw, vib;
  mellow.lowpass(2500, 0.7);
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = timeOf(i);
    band.bandpass(centre(t), 5.0);
    // The vibrato moves the pitch 1% either way, so 1500 Hz wavers between 1485 and 1515 Hz.
    const double hz = glide(t) * (1.0 + 0.01 * vib.sine(6.0));
    s[i] = level(t) * (1.2 * band.process(n.white()) + 0.25 * mellow.process(saw.saw(hz)));
  }
  addRoom(s, 0.2, 0.5);
  return s;
}

Signal tickLoop(double seconds) {
  // Tick and tock, half a loop apart, drawn round the loop so that its ends join.
  Signal s = silence(seconds);
  mixInto(s, knock(2300.0, 0.006, 7), 0.004, 1.0, true);
  // At 0.409 s the tock spans 0.2085 to 0.2885 s, so neither knock reaches the end; wrapping
  // matters only for loops shorter than about 0.168 s.
  mixInto(s, knock(1750.0, 0.006, 8), 0.004 + seconds / 2.0, 0.85, true);
  return s;
}

Signal timeUp(double seconds) {
  Signal s = silence(seconds);
  // Three bell strokes falling to rest, the last one long.
  ToneShape stroke = bell(0.55);
  stroke.ratio = 2.76;
  stroke.index = 1.8;
  stroke.indexDecay = 0.35;
  stroke.octave = 0.3;
  playNotes(s, stroke, {{0.00, 0.9, 79, 0.8}, {0.32, 0.9, 76, 0.8}, {0.64, 1.2, 72, 1.0}});
  // A copy, so the index decay and octave set for the strokes carry over. Its two notes start with
  // the last stroke, two octaves below it and a fifth above that.
  ToneShape under = stroke;
  under.ratio = 1.0;
  under.index = 0.5;
  under.decay = 0.7;
  playNotes(s, under, {{0.64, 1.2, 48, 0.5}, {0.64, 1.2, 55, 0.3}});
  addRoom(s, 0.3, 1.3);
  return s;
}

Signal plop(double seconds) {
  Signal s = silence(seconds);
  // A drop: a blip rising quickly in pitch over a soft low thud.
  Oscillator drop, thud;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = timeOf(i);
    // Rises from 380 Hz towards 1140 Hz, passing about 860 Hz at 22 ms.
    const double hz = 380.0 * (1.0 + 2.0 * (1.0 - std::exp(-t / 0.022)));
    s[i] = drop.sine(hz) * strike(t, 0.0015, 0.035) + 0.45 * thud.sine(170.0) * strike(t, 0.001, 0.018);
  }
  return s;
}

}  // namespace tavo::art::recipes
