// The sound stream: opened for a sound, let go after a silence or when its device is lost, and
// opened again for the next sound. A fake device stands in for SDL; its clock is the frames the
// stream is asked for.
#include "platform/audio_stream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace tavo {
namespace {

constexpr int kBufferFrames = 256;

std::shared_ptr<const Wave> constant(std::int16_t value, std::size_t samples) {
  auto w = std::make_shared<Wave>();
  w->sampleRate = 22050;
  w->samples.assign(samples, value);
  return w;
}

// A device whose thread is the test: it asks for a first buffer as soon as it starts, and run()
// asks for more.
struct FakeDevice : AudioStream::Device {
  AudioStream* stream = nullptr;
  bool available = true;  // false: no device can be opened
  int rate = 44100;       // the rate the next open gives
  bool gone = false;      // the open stream's device went away
  bool isOpen = false, started = false;
  std::vector<int> firstBuffer;  // asked for at the start, handed on by the next run()
  int opens = 0, closes = 0, locks = 0, unlocks = 0;

  int open() override {
    EXPECT_FALSE(isOpen);
    if (!available) return 0;
    ++opens;
    isOpen = true;
    return rate;
  }
  void start() override {
    EXPECT_TRUE(isOpen && !started);
    started = true;
    if (stream) firstBuffer = buffer(*stream);
  }
  void close() override {
    EXPECT_TRUE(isOpen);
    ++closes;
    isOpen = started = gone = false;
  }
  bool lost() override { return gone; }
  void lock() override { ++locks; }
  void unlock() override { ++unlocks; }

  // `milliseconds` of stereo frames as the device's thread asks for them, in buffers; the left
  // channel of each frame.
  std::vector<int> run(AudioStream& s, int milliseconds) {
    EXPECT_TRUE(started) << "only a started stream asks for frames";
    std::vector<int> left = std::move(firstBuffer);
    firstBuffer.clear();
    while (static_cast<int>(left.size()) < rate * milliseconds / 1000) {
      const auto more = buffer(s);
      left.insert(left.end(), more.begin(), more.end());
    }
    return left;
  }

  static std::vector<int> buffer(AudioStream& s) {
    std::vector<std::int16_t> frames(2 * kBufferFrames);
    s.fill(frames.data(), kBufferFrames);
    std::vector<int> left;
    for (std::size_t i = 0; i < frames.size(); i += 2) left.push_back(frames[i]);
    return left;
  }
};

struct AudioStreamTest : ::testing::Test {
  AudioStreamTest() { device.stream = &stream; }
  FakeDevice device;
  AudioStream stream{device, 2};

  void TearDown() override { EXPECT_EQ(device.locks, device.unlocks); }
};

bool allZero(const std::vector<int>& v) {
  return std::all_of(v.begin(), v.end(), [](int s) { return s == 0; });
}

TEST_F(AudioStreamTest, TheFirstSoundOpensTheStreamAndBeginsItsFirstBuffer) {
  EXPECT_EQ(stream.rest(), -1);
  stream.play(nullptr, 1, 0, 0, false);
  stream.play(std::make_shared<Wave>(), 2, 0, 0, false);
  EXPECT_EQ(device.opens, 0) << "nothing to play opens nothing";
  stream.play(constant(1000, 4410), 3, 0, 0, false);
  EXPECT_EQ(device.opens, 1);
  EXPECT_TRUE(stream.isOpen());
  EXPECT_EQ(device.run(stream, 10).front(), 1000);
}

TEST_F(AudioStreamTest, ItLetsGoAfterTheSilenceAndOpensAgainForTheNextCue) {
  stream.play(constant(1000, 2205), 1, 0, 0, false);  // 0.1 s
  device.run(stream, 100);
  EXPECT_TRUE(allZero(device.run(stream, 1500)));
  const int wait = stream.rest();
  EXPECT_NEAR(wait, AudioStream::kIdleReleaseMilliseconds - 1500, 10) << "it asks to be called when it is due";
  EXPECT_TRUE(stream.isOpen());
  device.run(stream, AudioStream::kIdleReleaseMilliseconds - 1500 - 50);
  EXPECT_GT(stream.rest(), 0);
  EXPECT_TRUE(stream.isOpen()) << "not before the whole silence";
  device.run(stream, 60);
  EXPECT_EQ(stream.rest(), -1);
  EXPECT_FALSE(stream.isOpen());
  EXPECT_EQ(device.closes, 1);
  EXPECT_EQ(stream.rest(), -1);

  // The next cue, from a device that now runs at another rate: in its first buffer, at its pitch.
  device.rate = 22050;
  stream.play(constant(-700, 2205), 2, 0, 0, false);
  EXPECT_EQ(device.opens, 2);
  const auto next = device.run(stream, 200);
  EXPECT_EQ(next.front(), -700);
  const int sounding = static_cast<int>(std::count(next.begin(), next.end(), -700));
  EXPECT_NEAR(sounding, 2205, 1);
}

TEST_F(AudioStreamTest, ACueAtTheEndOfTheSilenceKeepsTheStreamBeforeItIsMixed) {
  stream.play(constant(1000, 100), 1, 0, 0, false);
  device.run(stream, AudioStream::kIdleReleaseMilliseconds + 50);
  stream.play(constant(800, 2205), 2, 0, 0, false);  // before the release was noticed
  EXPECT_GT(stream.rest(), 0);
  EXPECT_TRUE(stream.isOpen());
  EXPECT_EQ(device.run(stream, 10).front(), 800);
  EXPECT_EQ(device.opens, 1);
}

TEST_F(AudioStreamTest, ALoopKeepsTheStreamOpenUntilItIsStopped) {
  stream.play(constant(500, 100), 7, 0, 0, true);
  for (int second = 0; second < 10; ++second) {
    EXPECT_EQ(device.run(stream, 1000)[100], 500);
    EXPECT_GT(stream.rest(), 0);
  }
  stream.stop(7);
  device.run(stream, AudioStream::kIdleReleaseMilliseconds - 20);
  EXPECT_GT(stream.rest(), 0);
  device.run(stream, 30);
  EXPECT_EQ(stream.rest(), -1);
  EXPECT_EQ(device.closes, 1);
}

// Sound switched off mid-voice: the voice falls smoothly to silence, and the stream is let go
// soon after, not after the whole idle time.
TEST_F(AudioStreamTest, StoppingEverythingFadesOutAndLetsGoSoon) {
  stream.play(constant(20000, 100000), 1, 0, 0, false);
  stream.play(constant(-4000, 100000), 2, 0, 0, true);
  device.run(stream, 100);
  stream.stopAll();
  const auto out = device.run(stream, 20);
  int previous = 16000;
  for (std::size_t i = 0; i < out.size(); ++i) {
    ASSERT_LE(std::abs(out[i] - previous), 100) << "frame " << i;
    previous = out[i];
  }
  EXPECT_EQ(out.back(), 0);
  device.run(stream, AudioStream::kStoppedReleaseMilliseconds - 30);
  EXPECT_GT(stream.rest(), 0);
  device.run(stream, 20);
  EXPECT_EQ(stream.rest(), -1);
  EXPECT_EQ(device.closes, 1);
}

struct LossCase {
  const char* when;
  bool looping;     // something sounds when the device goes
  bool restedSince;  // rest() was called between the loss and the next cue
};

TEST_F(AudioStreamTest, ALostDeviceIsClosedAndTheNextCueOpensOneAgain) {
  const LossCase cases[] = {
      {"while a loop sounds", true, true}, {"in a silence", false, true}, {"just before the cue", false, false}};
  for (const LossCase& c : cases) {
    FakeDevice dev;
    AudioStream s(dev, 2);
    dev.stream = &s;
    s.play(constant(500, 100), 1, 0, 0, c.looping);
    dev.run(s, 100);
    dev.gone = true;
    if (c.restedSince) {
      EXPECT_EQ(s.rest(), -1) << c.when;
      EXPECT_FALSE(s.isOpen()) << c.when;
    }
    s.play(constant(-300, 1000), 2, 0, 0, false);
    EXPECT_EQ(dev.closes, 1) << c.when;
    EXPECT_EQ(dev.opens, 2) << c.when;
    const auto next = dev.run(s, 20);
    EXPECT_EQ(next.front(), -300) << c.when << ": the new cue alone, the old loop is gone with its device";
    EXPECT_EQ(dev.locks, dev.unlocks);
  }
}

TEST_F(AudioStreamTest, WithoutADeviceNothingOpensUntilOneComes) {
  device.available = false;
  EXPECT_FALSE(stream.open());
  stream.play(constant(1000, 100), 1, 0, 0, false);
  EXPECT_FALSE(stream.isOpen());
  EXPECT_EQ(stream.rest(), -1);
  stream.stopAll();
  stream.stop(1);
  device.available = true;
  stream.play(constant(1000, 100), 1, 0, 0, false);
  EXPECT_TRUE(stream.isOpen());
  EXPECT_EQ(device.run(stream, 10).front(), 1000);
}

}  // namespace
}  // namespace tavo
