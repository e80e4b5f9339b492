// The software mixer: volume, summing, stopping, looping, playback rate and the voice cap.
#include "platform/mixer.h"
#include "platform/wave.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <cstdlib>
#include <vector>

namespace tavo {
namespace {

constexpr int kOutputRate = 44100;

std::shared_ptr<const Wave> constant(std::int16_t value, std::size_t samples) {
  auto w = std::make_shared<Wave>();
  w->sampleRate = 22050;
  w->bitsPerSample = 16;
  w->samples.assign(samples, value);
  return w;
}

// Mixes `frames` stereo frames; checks that both channels carry the same and returns the left.
std::vector<int> mixFrames(Mixer& m, int frames) {
  std::vector<std::int16_t> out(static_cast<std::size_t>(frames) * 2, 12345);
  m.mix(out.data(), frames);
  std::vector<int> left(static_cast<std::size_t>(frames));
  for (std::size_t i = 0; i < left.size(); ++i) {
    EXPECT_EQ(out[2 * i], out[2 * i + 1]);
    left[i] = out[2 * i];
  }
  return left;
}

struct VolumeCase {
  int volume;
  double gain;
};

TEST(Mixer, VolumeIsInHundredthsOfADecibel) {
  const VolumeCase cases[] = {{0, 1.0},      {-2000, 0.1},  {-600, 0.501187}, {-4000, 0.01},
                              {-10000, 0.0}, {-30000, 0.0}, {500, 1.0}};
  for (const VolumeCase& c : cases) {
    Mixer m(kOutputRate);
    m.play(constant(20000, 1000), 1, c.volume, 0, false);
    const auto out = mixFrames(m, 100);
    EXPECT_NEAR(out[50], 20000 * c.gain, 1.0) << "volume " << c.volume;
  }
}

TEST(Mixer, CopiesOfOneItemSumAndSaturateSmoothly) {
  int previous = 0;
  for (int copies = 1; copies <= 12; ++copies) {
    for (const std::int16_t value : {std::int16_t{8000}, std::int16_t{-8000}}) {
      Mixer m(kOutputRate);
      const auto w = constant(value, 1000);
      for (int i = 0; i < copies; ++i) m.play(w, 7, 0, 0, false);
      ASSERT_EQ(m.voiceCount(), copies);
      const int got = mixFrames(m, 10)[5];
      const int sum = copies * value;
      if (std::abs(sum) <= 24000) {
        EXPECT_EQ(got, sum) << copies << " copies";  // quiet enough: an exact sum
      } else {
        // Too loud: bent below full scale, never wrapped round, louder sums never quieter.
        EXPECT_EQ(got > 0, sum > 0) << copies << " copies";
        EXPECT_LE(std::abs(got), 32767);
        EXPECT_LT(std::abs(got), std::abs(sum));
        if (value > 0) {
          EXPECT_GE(got, previous) << copies << " copies";
        }
      }
      if (value > 0) previous = got;
    }
  }
}

TEST(Mixer, StopSilencesEveryCopyOfOneItemOnly) {
  Mixer m(kOutputRate);
  m.play(constant(1000, 5000), 1, 0, 0, false);
  m.play(constant(1000, 5000), 1, 0, 0, false);
  m.play(constant(300, 5000), 2, 0, 0, true);
  mixFrames(m, 100);
  m.stop(1);
  EXPECT_FALSE(m.playing(1));
  EXPECT_TRUE(m.playing(2));
  mixFrames(m, m.fadeFrames());  // the stopped copies fade out
  EXPECT_EQ(mixFrames(m, 10)[5], 300);
  m.stopAll();
  EXPECT_EQ(m.voiceCount(), 0);
  mixFrames(m, m.fadeFrames());
  EXPECT_TRUE(m.silent());
  EXPECT_EQ(mixFrames(m, 10)[5], 0);
}

// A sine of `period` output frames (at 22050 Hz, played at 44100 Hz: half as many samples).
std::shared_ptr<const Wave> sine(double amplitude, int period, std::size_t samples) {
  auto w = std::make_shared<Wave>();
  w->sampleRate = 22050;
  for (std::size_t i = 0; i < samples; ++i)
    w->samples.push_back(static_cast<std::int16_t>(std::lround(amplitude * std::sin(4.0 * std::numbers::pi * static_cast<double>(i) / period))));
  return w;
}

struct CutCase {
  const char* how;
  void (*cut)(Mixer&);  // stops the voice of key 1
  int othersLeft;       // voices still playing after it
};

// However a voice is stopped early, it falls to silence within the fade, its samples never
// stepping further than the wave's own steepest slope plus its share of the fade; then it is gone.
TEST(Mixer, AVoiceStoppedEarlyFadesOutInsteadOfCutting) {
  const CutCase cases[] = {
      {"stop", [](Mixer& m) { m.stop(1); }, 0},
      {"stopAll", [](Mixer& m) { m.stopAll(); }, 0},
      {"over the cap",
       [](Mixer& m) {
         for (int i = 0; i < Mixer::kMaxVoices; ++i) m.play(constant(0, 50000), static_cast<Mixer::Key>(100 + i), 0, 0, true);
       },
       Mixer::kMaxVoices},
  };
  const double amplitude = 20000.0;
  const int period = 40;  // about 1.1 kHz
  for (const CutCase& c : cases) {
    for (const bool looped : {false, true}) {
      Mixer m(kOutputRate);
      m.play(sine(amplitude, period, 50000), 1, 0, 0, looped);
      const int before = mixFrames(m, 1013).back();  // mid-wave, far from a zero crossing
      ASSERT_GT(std::abs(before), 5000) << c.how;
      c.cut(m);
      EXPECT_FALSE(m.playing(1)) << c.how;
      const int fade = m.fadeFrames();
      ASSERT_GE(fade, kOutputRate * 2 / 1000) << "a few milliseconds";
      ASSERT_LE(fade, kOutputRate * 10 / 1000);
      const auto out = mixFrames(m, fade + 100);
      const double steepest = amplitude * 2.0 * std::numbers::pi / period;
      int previous = before;
      for (int i = 0; i < fade; ++i) {
        const double envelope = amplitude * (1.0 - static_cast<double>(i) / fade) + 2.0;
        ASSERT_LE(std::abs(out[static_cast<std::size_t>(i)]), envelope) << c.how << ", frame " << i;
        ASSERT_LE(std::abs(out[static_cast<std::size_t>(i)] - previous), steepest + amplitude / fade + 2.0)
            << c.how << ", frame " << i;
        previous = out[static_cast<std::size_t>(i)];
      }
      for (std::size_t i = static_cast<std::size_t>(fade); i < out.size(); ++i) ASSERT_EQ(out[i], 0) << c.how << ", frame " << i;
      EXPECT_EQ(m.voiceCount(), c.othersLeft) << c.how;
    }
  }
}

TEST(Mixer, AVoiceKeepsItsPitchWhenTheOutputRateChanges) {
  Mixer m(kOutputRate);
  m.play(constant(5000, 2205), 1, 0, 0, false);  // 0.1 s
  mixFrames(m, 2205);                            // half of it at 44100 Hz
  m.setOutputRate(22050);
  int sounding = 0;
  for (int v : mixFrames(m, 5000)) sounding += v != 0;
  EXPECT_NEAR(sounding, 1103, 2) << "the other half at 22050 Hz";
  EXPECT_EQ(m.fadeFrames(), 22050 * Mixer::kFadeMilliseconds / 1000);
}

TEST(Mixer, LoopedVoiceGoesOnPastItsEndWithoutAJump) {
  // Ten whole cycles of a cosine: the wave is at its highest at both ends.
  auto w = std::make_shared<Wave>();
  w->sampleRate = 22050;
  const int period = 100;
  for (int i = 0; i < 10 * period; ++i)
    w->samples.push_back(static_cast<std::int16_t>(std::lround(10000.0 * std::cos(2.0 * std::numbers::pi * i / period))));
  Mixer m(kOutputRate);
  m.play(w, 1, 0, 0, true);
  m.play(w, 2, 0, 0, false);
  // 1000 samples at 22050 Hz last 2000 frames at 44100 Hz; run two and a half loops.
  const auto out = mixFrames(m, 5000);
  EXPECT_TRUE(m.playing(1));
  EXPECT_FALSE(m.playing(2));
  const double steepest = 10000.0 * 2.0 * std::numbers::pi / period / 2.0;  // per output frame, one voice
  for (std::size_t i = 2001; i < out.size(); ++i)
    ASSERT_LE(std::abs(out[i] - out[i - 1]), steepest + 2.0) << "at frame " << i;
  EXPECT_NEAR(out[2000], 10000, 2);  // the loop starts again at its first sample
  EXPECT_NEAR(out[4000], 10000, 2);
}

struct RateCase {
  int frequency;
  int frames;  // output frames the 2205-sample wave lasts
};

TEST(Mixer, PlaybackFrequencyResamples) {
  const RateCase cases[] = {{0, 4410}, {22050, 4410}, {44100, 2205}, {11025, 8820}};
  for (const RateCase& c : cases) {
    Mixer m(kOutputRate);
    m.play(constant(5000, 2205), 1, 0, c.frequency, false);
    const auto out = mixFrames(m, 10000);
    int sounding = 0;
    for (int v : out) sounding += v != 0;
    EXPECT_NEAR(sounding, c.frames, 2) << "at " << c.frequency << " Hz";
    EXPECT_FALSE(m.playing(1));
  }
}

TEST(Mixer, InterpolatesBetweenSamples) {
  auto w = std::make_shared<Wave>();
  w->samples = {0, 1000, 2000, 3000};
  Mixer m(kOutputRate);
  m.play(w, 1, 0, 0, false);
  const auto out = mixFrames(m, 6);
  const std::vector<int> expected = {0, 500, 1000, 1500, 2000, 2500};
  EXPECT_EQ(out, expected);
}

TEST(Mixer, MoreVoicesThanTheCapReplaceTheOldestOneShots) {
  Mixer m(kOutputRate);
  const Mixer::Key loop = 1000;
  m.play(constant(100, 22050), loop, 0, 0, true);  // the oldest of all, but a loop
  const int extra = 20;
  for (int i = 0; i < Mixer::kMaxVoices + extra; ++i)
    m.play(constant(100, 22050), static_cast<Mixer::Key>(i), 0, 0, false);
  EXPECT_EQ(m.voiceCount(), Mixer::kMaxVoices);
  EXPECT_TRUE(m.playing(loop));
  EXPECT_FALSE(m.playing(0));
  EXPECT_FALSE(m.playing(extra));
  EXPECT_TRUE(m.playing(extra + 1));
  EXPECT_TRUE(m.playing(Mixer::kMaxVoices + extra - 1));
  mixFrames(m, m.fadeFrames());  // the voices that gave way fade out
  EXPECT_EQ(mixFrames(m, 10)[5], 100 * Mixer::kMaxVoices);
  // Loops alone over the cap: the oldest loop gives way.
  Mixer loops(kOutputRate);
  for (int i = 0; i <= Mixer::kMaxVoices; ++i) loops.play(constant(100, 100), static_cast<Mixer::Key>(i), 0, 0, true);
  EXPECT_EQ(loops.voiceCount(), Mixer::kMaxVoices);
  EXPECT_FALSE(loops.playing(0));
  EXPECT_TRUE(loops.playing(1));
}

TEST(Mixer, NothingToPlayStartsNoVoice) {
  Mixer m(kOutputRate);
  m.play(nullptr, 1, 0, 0, false);
  m.play(std::make_shared<Wave>(), 2, 0, 0, true);
  EXPECT_EQ(m.voiceCount(), 0);
  EXPECT_EQ(mixFrames(m, 4)[2], 0);
}

}  // namespace
}  // namespace tavo

namespace tavo {
namespace {

TEST(Mixer, SilenceIsMixedAsZeros) {
  Mixer m(kOutputRate, 2);
  EXPECT_TRUE(m.silent());
  for (int v : mixFrames(m, 300)) ASSERT_EQ(v, 0);
  m.play(constant(100, 10), 1, 0, 0, false);
  EXPECT_FALSE(m.silent());
}

// A mono 8-bit recording read in place keeps its samples in the file's bytes and sounds exactly
// as its decoded copy; any other recording is decoded all the same.
TEST(Mixer, An8BitRecordingLeftInItsFileSoundsAsItsCopy) {
  Wave eightBit;
  eightBit.sampleRate = 11025;
  eightBit.bitsPerSample = 8;
  for (int i = 0; i < 3000; ++i)
    eightBit.samples.push_back(static_cast<std::int16_t>(((i * 37) % 256 - 128) * 256));
  const std::vector<std::uint8_t> file = encodeWav(eightBit);

  const auto inPlace = decodeWavInPlace(file);
  const auto copied = decodeWav(file);
  ASSERT_TRUE(inPlace && copied);
  EXPECT_TRUE(inPlace->samples.empty());
  ASSERT_EQ(inPlace->storedBytes.size(), 3000u);
  EXPECT_GE(inPlace->storedBytes.data(), file.data());
  EXPECT_LT(inPlace->storedBytes.data(), file.data() + file.size());
  EXPECT_EQ(inPlace->length(), copied->length());
  EXPECT_DOUBLE_EQ(inPlace->seconds(), copied->seconds());
  for (std::size_t i = 0; i < copied->length(); ++i) ASSERT_EQ(inPlace->sample(i), copied->samples[i]) << i;
  EXPECT_EQ(encodeWav(*inPlace), file);

  // Played looped at another rate, so that interpolation and the wrap both read the bytes.
  Mixer fromBytes(kOutputRate, 2), fromCopy(kOutputRate, 2);
  fromBytes.play(std::make_shared<const Wave>(*inPlace), 1, 0, 15000, true);
  fromCopy.play(std::make_shared<const Wave>(*copied), 1, 0, 15000, true);
  EXPECT_EQ(mixFrames(fromBytes, 20000), mixFrames(fromCopy, 20000));

  Wave sixteenBit = eightBit;
  sixteenBit.bitsPerSample = 16;
  const auto decoded = decodeWavInPlace(encodeWav(sixteenBit));
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->samples.size(), 3000u);
  EXPECT_TRUE(decoded->storedBytes.empty());
}

}  // namespace
}  // namespace tavo
