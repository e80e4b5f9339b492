/*
 * Signals are plain vectors of samples, filled one sample at a time by small stateful parts.
 * Oscillators, filters, noise and delay lines keep their phase or history between calls, so each
 * call both yields a sample and moves time on, and samples must be asked for in order. tone and
 * speak run these parts into whole notes and utterances; mixInto overlays the results, while
 * addRoom and addEcho rework a signal in place. finish and then toWave come last, since toWave
 * clips whatever lies outside −1 … 1.
 */
#include "art/sound_synth.h"

#include <algorithm>
#include <cmath>

namespace tavo::art::synth {

std::size_t samplesIn(double seconds) {
  return seconds > 0 ? static_cast<std::size_t>(std::lround(seconds * kRate)) : 0;
}

Signal silence(double seconds) { return Signal(samplesIn(seconds), 0.0); }

void mixInto(Signal& into, const Signal& part, double at, double gain, bool wrap) {
  // Besides saving work, this keeps the modulo below from dividing by zero.
  if (into.empty()) return;
  const std::size_t start = samplesIn(at);
  for (std::size_t i = 0; i < part.size(); ++i) {
    std::size_t j = start + i;
    if (j >= into.size()) {
      if (!wrap) break;
      // A modulo, not one subtraction, lets a part longer than the loop wrap several times. With
      // 100 samples and a start at 90, part sample 10 lands on 0 and sample 29 on 19.
      j %= into.size();
    }
    into[j] += gain * part[i];
  }
}

double midiHz(double note) { return 440.0 * std::exp2((note - 69.0) / 12.0); }
double dbGain(double db) { return std::pow(10.0, db / 20.0); }

// ---- Contours and envelopes ----

Curve::Curve(std::initializer_list<std::pair<double, double>> points, bool logarithmic)
    : points_(points), logarithmic_(logarithmic) {
  // One point must exist, because evaluation reads both front() and back().
  if (points_.empty()) points_.push_back({0.0, 0.0});
  if (logarithmic_)
    for (auto& p : points_) p.second = std::log(std::max(p.second, 1e-9));
}

double Curve::operator()(double t) const {
  double v = points_.back().second;
  if (t <= points_.front().first) {
    v = points_.front().second;
  } else {
    for (std::size_t i = 1; i < points_.size(); ++i) {
      // The first point later than t ends the search, so t1 is strictly greater than t0 and the
      // division is defined even where two points share a time.
      if (t < points_[i].first) {
        const auto& [t0, v0] = points_[i - 1];
        const auto& [t1, v1] = points_[i];
        v = v0 + (v1 - v0) * (t - t0) / (t1 - t0);
        break;
      }
    }
  }
  // Logarithmic curves give the geometric mean halfway: between 250 and 390 Hz that is about 312,
  // not 320.
  return logarithmic_ ? std::exp(v) : v;
}

// The rise follows smoothStep and the decay waits for its end, so the peak of 1 falls at t =
// attack. Negative t gives 0, which lets a caller delay a strike by shifting t, as hop does.
double strike(double t, double attack, double decay) {
  if (t < 0) return 0.0;
  const double rise = attack > 0 && t < attack ? smoothStep(t / attack) : 1.0;
  return rise * std::exp(-std::max(0.0, t - attack) / decay);
}

double smoothStep(double x) {
  x = std::clamp(x, 0.0, 1.0);
  return x * x * (3.0 - 2.0 * x);
}

// ---- Noise ----

double Noise::uniform() {
  // The state must never be zero, since these shifts would then return zero for good; the
  // constructor replaces a zero seed.
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  // The upper 24 bits over 2^24 keep the result strictly below 1.
  return static_cast<double>(state_ >> 8) / 16777216.0;
}

// ---- Oscillators ----

namespace {
// The correction that takes the corner off a unit step at phase 0 (polynomial band-limited step).
double polyBlep(double t, double dt) {
  if (dt <= 0) return 0.0;
  // Only the sample on each side of the step is altered, for a step of height 2. At 441 Hz dt is
  // 0.02, so phase 0.01 gives t = 0.5 and a correction of −0.25.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}
double wrap01(double p) { return p - std::floor(p); }
}  // namespace

void Oscillator::advance(double hz) { phase_ = wrap01(phase_ + hz / kRate); }

double Oscillator::sine(double hz) {
  const double v = std::sin(2.0 * kPi * phase_);
  advance(hz);
  return v;
}

double Oscillator::triangle(double hz) {
  const double v = 4.0 * std::abs(phase_ - 0.5) - 1.0;
  advance(hz);
  return v;
}

double Oscillator::saw(double hz) {
  const double dt = std::abs(hz) / kRate;
  // Subtracted because the saw falls by 2 where its phase wraps.
  const double v = 2.0 * phase_ - 1.0 - polyBlep(phase_, dt);
  advance(hz);
  return v;
}

double Oscillator::square(double hz, double width) {
  const double dt = std::abs(hz) / kRate;
  double v = phase_ < width ? 1.0 : -1.0;
  v += polyBlep(phase_, dt);
  // Shifting the phase puts the falling edge, at phase = width, on the 0 that polyBlep expects.
  v -= polyBlep(wrap01(phase_ + 1.0 - width), dt);
  advance(hz);
  return v;
}

// ---- Filters ----

namespace {
// The upper limit is 9922.5 Hz, short of the 11025 Hz at which half the sample rate is reached.
double clampHz(double hz) { return std::clamp(hz, 10.0, 0.45 * kRate); }
}  // namespace

void Biquad::set(double b0, double b1, double b2, double a0, double a1, double a2) {
  // Only coefficients change here; z1_ and z2_ carry on, so a sweep does not restart the filter.
  b0_ = b0 / a0;
  b1_ = b1 / a0;
  b2_ = b2 / a0;
  a1_ = a1 / a0;
  a2_ = a2 / a0;
}

void Biquad::lowpass(double hz, double q) {
  const double w = 2.0 * kPi * clampHz(hz) / kRate, c = std::cos(w), alpha = std::sin(w) / (2.0 * q);
  set((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::highpass(double hz, double q) {
  const double w = 2.0 * kPi * clampHz(hz) / kRate, c = std::cos(w), alpha = std::sin(w) / (2.0 * q);
  set((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::bandpass(double hz, double q) {
  const double w = 2.0 * kPi * clampHz(hz) / kRate, c = std::cos(w), alpha = std::sin(w) / (2.0 * q);
  set(alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha);
}

double Biquad::process(double x) {
  const double y = b0_ * x + z1_;
  // z1_ needs the previous z2_, so these two updates cannot be swapped.
  z1_ = b1_ * x - a1_ * y + z2_;
  z2_ = b2_ * x - a2_ * y;
  return y;
}

void OnePole::tune(double hz) { a_ = 1.0 - std::exp(-2.0 * kPi * clampHz(hz) / kRate); }

void Resonator::tune(double hz, double bandwidth) {
  const double r = std::exp(-kPi * bandwidth / kRate);
  c_ = -r * r;
  b_ = 2.0 * r * std::cos(2.0 * kPi * clampHz(hz) / kRate);
  // Makes the three coefficients add up to 1, which is what gives a steady input unity gain.
  a_ = 1.0 - b_ - c_;
}

double Resonator::process(double x) {
  const double y = a_ * x + b_ * y1_ + c_ * y2_;
  y2_ = y1_;
  y1_ = y;
  return y;
}

namespace {

class DelayLine {
 public:
  // At least one cell, so that read() and the modulo in write() work for length 0. A value returns
  // after as many writes as the line has cells, so each read is paired with one write.
  explicit DelayLine(std::size_t length) : line_(std::max<std::size_t>(length, 1), 0.0) {}
  double read() const { return line_[at_]; }
  void write(double v) {
    line_[at_] = v;
    at_ = (at_ + 1) % line_.size();
  }

 private:
  std::vector<double> line_;
  std::size_t at_ = 0;
};

}  // namespace

void addRoom(Signal& s, double wet, double seconds) {
  const std::size_t combLengths[4] = {558, 594, 639, 678};
  const std::size_t passLengths[3] = {278, 170, 112};
  std::vector<DelayLine> combs, passes;
  double feedback[4];
  for (int i = 0; i < 4; ++i) {
    combs.emplace_back(combLengths[i]);
    // Each trip round a comb loses its share of the 60 dB. For 558 samples and 0.5 s the factor is
    // 10^(−1674/11025), about 0.705.
    feedback[i] = std::pow(10.0, -3.0 * static_cast<double>(combLengths[i]) / (seconds * kRate));
  }
  for (std::size_t len : passLengths) passes.emplace_back(len);
  double damp[4] = {0, 0, 0, 0};
  for (double& x : s) {
    double sum = 0.0;
    for (int i = 0; i < 4; ++i) {
      const double out = combs[i].read();
      damp[i] += 0.45 * (out - damp[i]);  // the walls soak up the highs
      combs[i].write(x + feedback[i] * damp[i]);
      sum += out;
    }
    double y = 0.25 * sum;
    for (DelayLine& p : passes) {
      // The same 0.5 fed back and forward makes an all-pass: it smears the echoes in time but
      // leaves the level of every frequency alone.
      const double delayed = p.read();
      const double v = y + 0.5 * delayed;
      p.write(v);
      y = delayed - 0.5 * v;
    }
    x += wet * y;
  }
}

void addEcho(Signal& s, double delay, double feedback, double wet) {
  DelayLine line(samplesIn(delay));
  for (double& x : s) {
    const double echoed = line.read();
    // The line takes x before the echo is mixed in, so wet does not affect the repeats. Wet 0.5
    // and feedback 0.4 give repeats at 0.5, 0.2 and 0.08; those past the end of the signal are
    // lost.
    line.write(x + feedback * echoed);
    x += wet * echoed;
  }
}

// ---- Struck and held tones ----

namespace {
// sin(2π phase + pm), then the phase advances by hz.
double phaseModulated(double& phase, double hz, double pm) {
  const double v = std::sin(2.0 * kPi * phase + pm);
  phase = wrap01(phase + hz / kRate);
  return v;
}
}  // namespace

Signal tone(const ToneShape& shape, double hz, double seconds) {
  Signal out(samplesIn(seconds), 0.0);
  double carrier = 0, second = 0.25, upper = 0, modulator = 0, vibrato = 0;
  const double detuneRatio = std::exp2(shape.detune / 1200.0);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = timeOf(i);
    const double bend = std::exp2(shape.bendSemitones * (t / seconds) / 12.0);
    const double vib = std::exp2(shape.vibratoCents * std::sin(2.0 * kPi * vibrato) / 1200.0);
    vibrato = wrap01(vibrato + shape.vibratoHz / kRate);
    const double f = hz * bend * vib;

    double level = shape.sustain + (1.0 - shape.sustain) * std::exp(-t / shape.decay);
    if (t < shape.attack) level *= smoothStep(t / shape.attack);
    const double left = seconds - t;
    // The release lies inside the note's length, not after it.
    if (shape.release > 0 && left < shape.release) level *= smoothStep(left / shape.release);

    // Keep the strongest sidebands below the top of the band: no aliasing on high notes.
    double index = shape.index * (shape.indexSustain + (1.0 - shape.indexSustain) * std::exp(-t / shape.indexDecay));
    // At f = 2000 Hz and ratio 2 the cap is 10000 / 4000 − 1 = 1.5; a modulator above 10000 Hz
    // gets 0, leaving a plain sine.
    index = std::min(index, std::max(0.0, 10000.0 / (f * shape.ratio) - 1.0));

    const double m = index * phaseModulated(modulator, f * shape.ratio, 0.0);
    double v = phaseModulated(carrier, f, m);
    if (shape.detune != 0.0) v = 0.5 * (v + phaseModulated(second, f * detuneRatio, m));
    if (shape.octave != 0.0) v += shape.octave * phaseModulated(upper, 2.0 * f, 0.5 * m);
    out[i] = level * v;
  }
  return out;
}

void playNotes(Signal& into, const ToneShape& shape, const std::vector<Note>& notes) {
  for (const Note& n : notes) mixInto(into, tone(shape, midiHz(n.midi), n.length), n.start, n.level);
}

// ---- Voice ----

Formants vowel(char which) {
  switch (which) {
    case 'a': return {{900, 1350, 2900, 3800}, {90, 110, 170, 250}};
    case 'e': return {{580, 2000, 2750, 3800}, {70, 110, 170, 250}};
    case 'i': return {{340, 2500, 3200, 4000}, {60, 110, 170, 250}};
    case 'o': return {{560, 950, 2700, 3700}, {80, 100, 170, 250}};
    case 'u': return {{360, 850, 2500, 3600}, {60, 90, 170, 250}};
    default:  return {{280, 1100, 2400, 3500}, {70, 400, 400, 500}};  // 'm': a hum through the nose
  }
}

Formants blend(const Formants& a, const Formants& b, double x) {
  // x is not clamped here; speak passes it through smoothStep first.
  Formants f{};
  for (int i = 0; i < 4; ++i) {
    f.hz[i] = a.hz[i] + (b.hz[i] - a.hz[i]) * x;
    f.bandwidth[i] = a.bandwidth[i] + (b.bandwidth[i] - a.bandwidth[i]) * x;
  }
  return f;
}

double Glottis::next(double hz, double voicing, double breath) {
  constexpr double opening = 0.40, closing = 0.16;  // parts of a cycle
  const double p = phase_;
  const double dt = hz / kRate;
  // Flow derivative, scaled so that the closure is a step of 1 back up to zero.
  double pulse = 0.0, open = 0.0;
  if (p < opening) {
    // The factor 0.4 gives the opening lobe the same area as the closing one, about 0.102 of a
    // cycle, so the pulses add no DC.
    pulse = (closing / opening) * std::sin(kPi * p / opening);
    open = 0.5 * (1.0 - std::cos(kPi * p / opening));
  } else if (p < opening + closing) {
    pulse = -std::sin(0.5 * kPi * (p - opening) / closing);
    open = std::cos(0.5 * kPi * (p - opening) / closing);
  }
  // Halved because polyBlep corrects a step of 2 and the closure jumps by 1.
  pulse += 0.5 * polyBlep(wrap01(p - opening - closing), dt);
  phase_ = wrap01(p + dt);
  // Unvoiced breath is steady noise; with voicing it swells from 0.35 to 1 as the glottis opens.
  const double puff = breathTone_.lowpass(noise_.white()) * (0.35 + 0.65 * (voicing > 0 ? open : 1.0));
  return voicing * pulse + 0.6 * breath * puff;
}

void VocalTract::shape(const Formants& f) {
  for (int i = 0; i < 4; ++i) stage_[i].tune(f.hz[i], f.bandwidth[i]);
}

double VocalTract::process(double x) {
  for (Resonator& r : stage_) x = r.process(x);
  return x;
}

Signal speak(const Utterance& u, double seconds, std::uint32_t seed) {
  Signal out(samplesIn(seconds), 0.0);
  Glottis glottis(seed);
  VocalTract tract;
  Noise wander(seed * 2654435761u + 1);
  double jitter = 0.0, jitterTarget = 0.0, vibrato = 0.0;
  const std::size_t jitterStep = samplesIn(0.07);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = timeOf(i);
    if (i % jitterStep == 0) jitterTarget = u.jitterCents * wander.white();
    // Gliding by 1/500 of the gap per sample, a time constant near 23 ms, avoids pitch jumps at
    // each new target.
    jitter += (jitterTarget - jitter) * 0.002;
    const double cents = jitter + u.vibratoCents * std::sin(2.0 * kPi * vibrato);
    vibrato = wrap01(vibrato + u.vibratoHz / kRate);
    const double hz = u.pitch(t) * std::exp2(cents / 1200.0);

    Formants f = u.vowels.empty() ? vowel('a') : u.vowels.front().second;
    for (std::size_t k = 1; k < u.vowels.size(); ++k) {
      const auto& [t0, f0] = u.vowels[k - 1];
      const auto& [t1, f1] = u.vowels[k];
      // Passed targets overwrite f until the segment holding t is found, so the last vowel is
      // held. In yawn, t = 1.1 lies midway from 'a' to 'o', giving a first formant of 730 Hz.
      if (t >= t1) {
        f = f1;
      } else if (t > t0) {
        f = blend(f0, f1, smoothStep((t - t0) / (t1 - t0)));
        break;
      }
    }
    tract.shape(f);
    out[i] = tract.process(glottis.next(hz, std::max(0.0, u.voicing(t)), std::max(0.0, u.breath(t))));
  }
  return out;
}

// ---- Finishing ----

void finish(Signal& s, const Finish& how) {
  if (s.empty()) return;
  const double n = static_cast<double>(s.size());
  if (how.loop) {
    double mean = 0.0;
    for (double v : s) mean += v;
    mean /= n;
    for (double& v : s) v -= mean;
  } else {
    // Fade the ends, then take the DC out in proportion to the fade so that the ends stay zero.
    const std::size_t in = std::max<std::size_t>(samplesIn(how.fadeIn), 1);
    // A minimum of one sample avoids division by zero, and even a zero fade silences the end
    // sample.
    const std::size_t out = std::max<std::size_t>(samplesIn(how.fadeOut), 1);
    Signal window(s.size(), 1.0);
    for (std::size_t i = 0; i < s.size(); ++i) {
      const double fromStart = static_cast<double>(i) / static_cast<double>(in);
      const double toEnd = static_cast<double>(s.size() - 1 - i) / static_cast<double>(out);
      window[i] = smoothStep(fromStart) * smoothStep(toEnd);
    }
    double sum = 0.0, weight = 0.0;
    for (std::size_t i = 0; i < s.size(); ++i) {
      s[i] *= window[i];
      sum += s[i];
      weight += window[i];
    }
    const double dc = weight > 0 ? sum / weight : 0.0;
    // The subtracted total equals the sum, leaving a mean of zero. A constant input cancels
    // completely.
    for (std::size_t i = 0; i < s.size(); ++i) s[i] -= dc * window[i];
  }
  double peak = 0.0;
  for (double v : s) peak = std::max(peak, std::abs(v));
  // Scaling comes last because fading and DC removal both move the peak; a silent signal is left
  // as it is.
  if (peak > 0) {
    const double g = dbGain(how.peakDb) / peak;
    for (double& v : s) v *= g;
  }
}

Wave toWave(const Signal& s, int bits, std::uint32_t ditherSeed) {
  Wave w;
  w.sampleRate = static_cast<int>(kRate);
  w.bitsPerSample = bits == 16 ? 16 : 8;
  const double full = w.bitsPerSample == 16 ? 32767.0 : 127.0;
  const double lsb = 1.0 / full;
  // Dither only where there is something to dither: a peak follower run both ways.
  Signal level(s.size(), 0.0);
  const double fall = std::exp(-1.0 / (0.02 * kRate));
  double env = 0.0;
  for (std::size_t i = 0; i < s.size(); ++i) level[i] = env = std::max(std::abs(s[i]), env * fall);
  env = 0.0;
  // The backward pass raises the level ahead of a loud sample too; this loop form also copes with
  // an empty signal and an unsigned index.
  for (std::size_t i = s.size(); i-- > 0;) level[i] = std::max(level[i], env = std::max(std::abs(s[i]), env * fall));

  Noise noise(ditherSeed);
  constexpr std::size_t taper = 16;  // the first and last samples are left undithered
  w.samples.resize(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    const std::size_t edge = std::min(i, s.size() - 1 - i);
    const double ends = edge >= taper ? 1.0 : static_cast<double>(edge) / taper;
    // Full dither starts at two quantising steps; a level of one step gets half.
    const double amount = std::min(1.0, level[i] / (2.0 * lsb)) * ends;
    const double q = std::floor(std::clamp(s[i], -1.0, 1.0) * full + amount * noise.triangular() + 0.5);
    // Dither can push a peak past full scale, so the range is enforced again before the narrowing
    // cast.
    const double clamped = std::clamp(q, -full, full);
    // 8-bit values sit in the high byte: 127 is stored as 32512.
    w.samples[i] = static_cast<std::int16_t>(w.bitsPerSample == 16 ? clamped : clamped * 256.0);
  }
  return w;
}

}  // namespace tavo::art::synth
