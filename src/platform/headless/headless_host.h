#pragma once
// The headless backend: a memory surface, a virtual clock that never waits, recorded sound
// plays. Tests and tools drive it; nothing here touches a display or an audio device.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/host.h"

namespace tavo {

struct SoundPlay {
  std::string list;
  int index = 0;
  std::string name;
  int volume = 0;
  int frequency = 0;
  bool looped = false;
};

class HeadlessAudio : public AudioDevice {
 public:
  bool available = true;  // false: behaves as a machine without a sound device
  std::vector<SoundPlay> plays;
  std::vector<SoundPlay> stops;

  bool initialize() override;
  void finalize() override { initialized_ = false; }
  bool initialized() const override { return initialized_; }
  void play(const WaveItem& item) override;
  void stop(const WaveItem& item) override;

 private:
  bool initialized_ = false;
};

class HeadlessHost : public Host {
 public:
  HeadlessHost();

  Surface& surface() override { return surface_; }
  TextRenderer& text() override { return *text_; }
  AudioDevice& audio() override { return audio_; }
  HeadlessAudio& recordedAudio() { return audio_; }

  std::int64_t now() override { return nowMicros_ / 1000; }
  void sleep(int milliseconds) override;
  void flip() override;

  bool initializeDisplay(bool fullScreen) override;
  void finalizeDisplay() override { displayOpen_ = false; }

  void setCaption(const char* utf8) override { caption = utf8; }
  void installDefaultPointer(const Picture& picture) override { installedPointer = picture; }
  void setSystemPointerVisible(bool visible) override { systemPointerVisible = visible; }
  void setWindowTimerEnabled(bool enabled) override;
  bool windowTimerEnabled() const override { return windowTimerEnabled_; }

  // Runs the timers on the virtual clock, jumping from one due tick to the next.
  void run(EventSink& sink, const std::function<bool()>& stop) override;
  void quit() override { quitRequested_ = true; }
  bool quitRequested() const override { return quitRequested_; }

  // What the tests read.
  std::string caption;
  bool systemPointerVisible = true;
  Picture installedPointer;
  bool fullScreen = false;
  bool displayOpen() const { return displayOpen_; }
  int flipCount() const { return flips_; }
  // Pixels handed to the display by the flips so far.
  std::int64_t presentedPixels() const { return presentedPixels_; }

 private:
  Surface surface_;
  std::unique_ptr<TextRenderer> text_;
  HeadlessAudio audio_;
  std::int64_t nowMicros_ = 0;
  std::int64_t nextFrameMicros_ = 20000;
  std::int64_t nextWindowTimerMicros_ = 100000;
  bool windowTimerEnabled_ = false;
  bool displayOpen_ = false;
  bool quitRequested_ = false;
  int flips_ = 0;
  std::int64_t presentedPixels_ = 0;
};

}  // namespace tavo
