#pragma once
// Building blocks of the synthesiser: signals, contours and envelopes, noise, oscillators,
// filters, struck tones, a formant voice, and the finishing into a PCM recording.
// Everything runs at the recordings' rate of 22050 Hz, in double precision, deterministically.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

#include "platform/wave.h"

namespace tavo::art::synth {

constexpr double kRate = 22050.0;
constexpr double kPi = 3.14159265358979323846;

using Signal = std::vector<double>;

// Samples in a duration at kRate, rounded to the nearest.
std::size_t samplesIn(double seconds);
inline double timeOf(std::size_t sample) { return static_cast<double>(sample) / kRate; }
// A silent signal of that duration.
Signal silence(double seconds);
// Adds gain × part into `into` from `at` seconds on. What runs past the end is cut, or wrapped
// round to the start when `wrap` is set (a loop).
void mixInto(Signal& into, const Signal& part, double at, double gain = 1.0, bool wrap = false);

// Equal-tempered pitch: MIDI note 69 is 440 Hz.
double midiHz(double note);
double dbGain(double db);

// ---- Contours and envelopes ----

// A piecewise-linear curve through (time, value) points, held flat before the first and after
// the last. A logarithmic curve interpolates the logarithm of positive values (for pitch).
class Curve {
 public:
  Curve(std::initializer_list<std::pair<double, double>> points, bool logarithmic = false);
  double operator()(double t) const;

 private:
  std::vector<std::pair<double, double>> points_;
  bool logarithmic_;
};

// A struck envelope: linear rise over `attack` seconds, then exponential decay with time
// constant `decay`.
double strike(double t, double attack, double decay);
// A smooth 0 → 1 step over x in [0, 1] (clamped outside).
double smoothStep(double x);

// ---- Noise ----

// Our own small generator (xorshift32), so every build makes the same recordings.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
  double uniform();                  // [0, 1)
  double between(double lo, double hi) { return lo + (hi - lo) * uniform(); }
  double white() { return 2.0 * uniform() - 1.0; }
  double triangular() { return uniform() - uniform(); }  // −1 … 1, peaked at 0

 private:
  std::uint32_t state_;
};

// ---- Oscillators ----

// A phase accumulator whose frequency may change every sample. Each call returns the value at
// the current phase and then advances it by hz / kRate. Saw and square are band-limited.
class Oscillator {
 public:
  explicit Oscillator(double phase = 0.0) : phase_(phase) {}
  double sine(double hz);
  double triangle(double hz);
  double saw(double hz);
  double square(double hz, double width = 0.5);
  double phase() const { return phase_; }

 private:
  void advance(double hz);
  double phase_;
};

// ---- Filters ----

// Two-pole filter of the usual cookbook forms; the coefficients may be set again every sample
// for sweeps. The band-pass has 0 dB gain at its centre.
class Biquad {
 public:
  void lowpass(double hz, double q);
  void highpass(double hz, double q);
  void bandpass(double hz, double q);
  double process(double x);

 private:
  void set(double b0, double b1, double b2, double a0, double a1, double a2);
  double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  double z1_ = 0, z2_ = 0;
};

// One-pole smoothing low-pass, and the high-pass that is its complement.
class OnePole {
 public:
  explicit OnePole(double hz = 1000.0) { tune(hz); }
  void tune(double hz);
  double lowpass(double x) { return y_ += a_ * (x - y_); }
  double highpass(double x) { return x - lowpass(x); }

 private:
  double a_ = 1.0, y_ = 0.0;
};

// A two-pole resonance with unity gain at 0 Hz: one formant of a vocal tract.
class Resonator {
 public:
  void tune(double hz, double bandwidth);
  double process(double x);

 private:
  double a_ = 1, b_ = 0, c_ = 0, y1_ = 0, y2_ = 0;
};

// A small room (parallel combs into series all-passes) added to a signal: `wet` is the level of
// the reflections, `seconds` their time to fall by 60 dB.
void addRoom(Signal& s, double wet, double seconds);
// A feedback echo: each repeat `delay` seconds later and `feedback` times as loud.
void addEcho(Signal& s, double delay, double feedback, double wet);

// ---- Struck and held tones ----

// One note of a small FM instrument: a sine carrier phase-modulated by a sine at `ratio` × the
// pitch, with its own envelopes for loudness and brightness.
struct ToneShape {
  double attack = 0.004;       // rise time, s
  double decay = 0.4;          // loudness time constant, s
  double sustain = 0.0;        // level the loudness decays to (held notes)
  double release = 0.03;       // fade at the end of the note, s
  double ratio = 1.0;          // modulator : carrier frequency
  double index = 1.0;          // modulation depth at the strike (radians)
  double indexDecay = 0.2;     // brightness time constant, s
  double indexSustain = 0.0;   // part of the depth that stays
  double octave = 0.0;         // level of an added partial an octave up (shimmer, bells)
  double detune = 0.0;         // cents of a second, slightly detuned carrier (chorus)
  double vibratoHz = 0.0;
  double vibratoCents = 0.0;
  double bendSemitones = 0.0;  // pitch glide over the note (negative droops)
};

// A note of `seconds` at `hz`, shaped by `shape`; it starts and ends at zero.
Signal tone(const ToneShape& shape, double hz, double seconds);

struct Note {
  double start;      // s
  double length;     // s
  double midi;       // pitch as a MIDI note
  double level = 1;  // linear
};
// Renders every note of a melody into `into` with one instrument.
void playNotes(Signal& into, const ToneShape& shape, const std::vector<Note>& notes);

// ---- Voice ----

// Formant frequencies and bandwidths of a vowel-like sound, in Hz.
struct Formants {
  double hz[4];
  double bandwidth[4];
};
// 'a', 'e', 'i', 'o', 'u', and 'm' for a closed-mouth hum; a little higher than an adult's,
// for small cartoon voices.
Formants vowel(char which);
Formants blend(const Formants& a, const Formants& b, double x);

// The glottal source: a pulse train (the derivative of a Rosenberg pulse, band-limited at its
// closure) with aspiration noise that puffs with each cycle.
class Glottis {
 public:
  explicit Glottis(std::uint32_t seed) : noise_(seed) {}
  // One sample at pitch hz, `voicing` the level of the pulses, `breath` that of the noise.
  double next(double hz, double voicing, double breath);

 private:
  Noise noise_;
  OnePole breathTone_{3500.0};
  double phase_ = 0.0;
};

// A cascade of four formant resonances fed by the glottis.
class VocalTract {
 public:
  void shape(const Formants& f);
  double process(double x);

 private:
  Resonator stage_[4];
};

// What a voice says over time: its pitch, the levels of voicing and breath, the vowel.
struct Utterance {
  Curve pitch;                                       // Hz
  Curve voicing;                                     // 0 … 1
  Curve breath;                                      // 0 … 1
  std::vector<std::pair<double, Formants>> vowels;   // targets at times, blended between
  double vibratoHz = 0.0;
  double vibratoCents = 0.0;
  double jitterCents = 0.0;  // slow random wander of the pitch
};
Signal speak(const Utterance& u, double seconds, std::uint32_t seed);

// ---- Finishing ----

struct Finish {
  double fadeIn = 0.002;   // s; 0 for a loop
  double fadeOut = 0.010;  // s; 0 for a loop
  double peakDb = -3.0;    // level of the highest sample, dBFS
  bool loop = false;       // the recording is played round and round: no fades
};
// Removes any DC (keeping the faded ends at zero), fades the ends and sets the peak level.
void finish(Signal& s, const Finish& how);
// The PCM recording of a finished signal, 8-bit or 16-bit, with triangular dither where the
// signal is not silent (silence stays exactly zero).
Wave toWave(const Signal& s, int bits, std::uint32_t ditherSeed);

}  // namespace tavo::art::synth
