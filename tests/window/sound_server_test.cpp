// The game's sound device (SDL audio through our mixer) against a real sound server of the
// test's own, PulseAudio or PipeWire with pipewire-pulse and WirePlumber, on a null sink: a sound
// reaches the sink in a stream named "Tavo" with the role of a game, the stream closes once it is
// silent, and after the server was killed and started again, the next sound is heard again.
// Skipped where that server is not installed.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include "platform/sdl/sdl_audio.h"
#include "test_support.h"
#include "window/sound_server.h"

namespace tavo {
namespace {

using namespace window;

// A second of a 440 Hz tone at a quarter of full scale, looped.
WaveItem tone() {
  auto wave = std::make_shared<Wave>();
  wave->sampleRate = 22050;
  wave->bitsPerSample = 16;
  for (int i = 0; i < 22050; ++i)
    wave->samples.push_back(static_cast<std::int16_t>(8192 * std::sin(2 * std::numbers::pi * 440 * i / 22050.0)));
  WaveItem item;
  item.list = "test";
  item.wave = std::move(wave);
  item.looped = true;
  return item;
}

// The sink hears clearly more than silence.
constexpr int kHeard = 2000;

struct Case {
  const char* name;
  SoundServerKind server;
  bool killedWhileSounding;  // else in the silence after the stream was let go
};

class SoundServerRestart : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    if (!SoundServer::available(GetParam().server)) GTEST_SKIP() << "the sound server is not installed";
    server_.emplace(dir_.path(), GetParam().server);
    ASSERT_TRUE(server_->start()) << fileText(dir_.path() / "home" / "server.log");
    client_.emplace(server_->clientVariables());
    audio_ = makeSdlAudioDevice();
  }
  void TearDown() override {
    audio_.reset();
    client_.reset();
    server_.reset();
  }

  // The stream let go and gone from the server, the device asked to rest as the host asks it.
  bool streamLetGo() {
    return within(10, [&] { return audio_->rest() < 0 && server_->streamCount() == 0; });
  }
  bool heard() {
    return within(10, [&] {
      audio_->rest();
      return server_->loudest() > kHeard;
    });
  }

  testing::TempDir dir_;
  std::optional<SoundServer> server_;
  std::optional<SessionEnvironment> client_;  // SDL here a client of the server
  std::unique_ptr<SdlAudio> audio_;
};

TEST_P(SoundServerRestart, ASoundIsHeardInANamedStreamWhichClosesInSilenceAndAgainAfterTheServerRestarted) {
  const WaveItem sound = tone();
  ASSERT_TRUE(audio_->initialize()) << "no stream to the server";
  audio_->play(sound);
  ASSERT_TRUE(heard()) << server_->streams();
  const std::string streams = server_->streams();
  for (const char* property : {R"(media.name = "Tavo")", R"(application.name = "Tavo")", R"(media.role = "game")"})
    EXPECT_NE(streams.find(property), std::string::npos) << property << " in\n" << streams;

  audio_->stop(sound);
  EXPECT_TRUE(streamLetGo()) << "the stream stays open in silence: " << server_->streams();
  if (GetParam().killedWhileSounding) {
    audio_->play(sound);
    ASSERT_TRUE(heard());
  }

  server_->kill();
  ASSERT_TRUE(server_->start()) << fileText(dir_.path() / "home" / "server.log");
  if (GetParam().killedWhileSounding) {
    EXPECT_TRUE(streamLetGo()) << "the lost stream is not let go";
    EXPECT_EQ(server_->loudest(), 0) << "the new server hears the old stream";
  }
  audio_->play(sound);
  EXPECT_TRUE(heard()) << "nothing heard after the restart: " << server_->streams();
  audio_->stop(sound);
  EXPECT_TRUE(streamLetGo()) << server_->streams();
}

INSTANTIATE_TEST_SUITE_P(Servers, SoundServerRestart,
                         ::testing::Values(Case{"PulseAudioKilledWhileSounding", SoundServerKind::PulseAudio, true},
                                           Case{"PulseAudioKilledInSilence", SoundServerKind::PulseAudio, false},
                                           Case{"PipeWireKilledWhileSounding", SoundServerKind::PipeWire, true},
                                           Case{"PipeWireKilledInSilence", SoundServerKind::PipeWire, false}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace tavo
