// The built-in recordings: format, length and the basic health of each signal.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/resources.h"
#include "platform/wave.h"

namespace tavo {
namespace {

struct Expected {
  const char* name;
  int bits;
  double seconds;
  bool looped;
};

const Expected kRecordings[] = {
    {"SOUND_0", 8, 0.031, false},  {"SOUND_1", 8, 0.038, false},  {"SOUND_2", 8, 0.948, false},
    {"SOUND_3", 8, 0.638, false},  {"SOUND_4", 8, 0.550, false},  {"SOUND_5", 8, 2.122, false},
    {"SOUND_6", 8, 0.939, false},  {"SOUND_7", 8, 1.335, false},  {"SOUND_8", 8, 1.506, false},
    {"SOUND_9", 8, 1.011, false},  {"SOUND_10", 8, 0.409, true},  {"SOUND_11", 8, 1.873, false},
    {"SOUND_12", 8, 0.189, false}, {"SOUND_13", 8, 1.373, false}, {"SOUND_14", 8, 0.933, false},
    {"SOUND_15", 8, 0.606, false}, {"SOUND_16", 8, 1.126, false}, {"SOUND_17", 8, 0.526, false},
    {"SOUND_18", 8, 1.275, false}, {"SOUND_19", 8, 0.577, false}, {"SOUND_20", 8, 1.179, false},
    {"VOICE_ziew", 8, 1.883, false}, {"VOICE_mrug", 16, 0.302, false}, {"VOICE_wee", 8, 0.949, false},
    {"VOICE_hop", 16, 0.237, false}, {"VOICE_hmm", 16, 0.459, false},
};

class Recording : public testing::TestWithParam<Expected> {};

TEST_P(Recording, HasItsFormatAndLength) {
  const Expected& e = GetParam();
  const auto wave = decodeWav(builtinResource(e.name));
  ASSERT_TRUE(wave) << e.name;
  EXPECT_EQ(wave->sampleRate, 22050);
  EXPECT_EQ(wave->bitsPerSample, e.bits);
  EXPECT_NEAR(wave->seconds(), e.seconds, 0.05 * e.seconds);
}

TEST_P(Recording, IsAHealthySignal) {
  const Expected& e = GetParam();
  const auto wave = decodeWav(builtinResource(e.name));
  ASSERT_TRUE(wave && !wave->samples.empty()) << e.name;
  const auto& s = wave->samples;

  // Loud enough to hear, and not clipped: no two neighbouring samples at the extremes.
  int peak = 0;
  int extremeRun = 0, longestExtremeRun = 0;
  double sum = 0;
  for (std::int16_t v : s) {
    peak = std::max(peak, std::abs(int{v}));
    extremeRun = (v >= 32512 || v <= -32512) ? extremeRun + 1 : 0;
    longestExtremeRun = std::max(longestExtremeRun, extremeRun);
    sum += v;
  }
  EXPECT_GT(peak, 32768 / 4) << e.name << ": too quiet";
  EXPECT_LT(longestExtremeRun, 2) << e.name << ": clipped";
  EXPECT_LT(std::abs(sum / static_cast<double>(s.size())), 0.002 * 32768) << e.name << ": DC offset";

  // 8-bit steps are 256: near zero is within two steps of it.
  const int nearZero = 512;
  if (e.looped) {
    EXPECT_LT(std::abs(s.back() - s.front()), nearZero) << e.name << ": the loop jumps";
    // The join is as smooth as the rest of the loop: no step there larger than the largest
    // step between neighbouring samples anywhere else.
    int largestStep = 0;
    for (std::size_t i = 1; i < s.size(); ++i) largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
    EXPECT_LE(std::abs(s.front() - s.back()), largestStep) << e.name;
  } else {
    EXPECT_LT(std::abs(int{s.front()}), nearZero) << e.name << ": starts with a click";
    EXPECT_LT(std::abs(int{s.back()}), nearZero) << e.name << ": ends with a click";
  }
}

INSTANTIATE_TEST_SUITE_P(Builtin, Recording, testing::ValuesIn(kRecordings),
                         [](const testing::TestParamInfo<Expected>& p) { return std::string(p.param.name); });

// The ticks lie inside the loop: the samples round the join are quiet next to them, so no tick
// is cut in two where the loop starts again.
TEST(Recording, TickLoopHasItsTicksInsideTheLoop) {
  const auto wave = decodeWav(builtinResource("SOUND_10"));
  ASSERT_TRUE(wave);
  const auto& s = wave->samples;
  const std::size_t n = s.size(), edge = n / 100;
  int nearJoin = 0, inside = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const int v = std::abs(int{s[i]});
    if (i >= n - edge || (i > 0 && i < 8)) nearJoin = std::max(nearJoin, v);
    else inside = std::max(inside, v);
  }
  EXPECT_GT(inside, 8 * std::max(nearJoin, 256));
}

}  // namespace
}  // namespace tavo
