#include "platform/headless/headless_host.h"

namespace tavo {

namespace {
constexpr std::int64_t kVblankMicros = 1000000 / 60;

SoundPlay recordOf(const WaveItem& item) {
  return {item.list, item.index, item.name, item.volume, item.frequency, item.looped};
}
}  // namespace

bool HeadlessAudio::initialize() {
  initialized_ = available;
  return initialized_;
}

void HeadlessAudio::play(const WaveItem& item) {
  if (initialized_) plays.push_back(recordOf(item));
}

void HeadlessAudio::stop(const WaveItem& item) {
  if (initialized_) stops.push_back(recordOf(item));
}

HeadlessHost::HeadlessHost() : text_(makeTextRenderer()) {}

void HeadlessHost::sleep(int milliseconds) {
  if (milliseconds > 0) nowMicros_ += std::int64_t{milliseconds} * 1000;
}

void HeadlessHost::flip() {
  ++flips_;
  for (const Rect& r : surface_.takeDirtyRects()) presentedPixels_ += std::int64_t{r.width()} * r.height();
  nowMicros_ = (nowMicros_ / kVblankMicros + 1) * kVblankMicros;
}

bool HeadlessHost::initializeDisplay(bool full) {
  fullScreen = full;
  displayOpen_ = true;
  surface_.markDirty(surface_.bounds());
  return true;
}

void HeadlessHost::setWindowTimerEnabled(bool enabled) {
  if (enabled && !windowTimerEnabled_) nextWindowTimerMicros_ = nowMicros_ + 100000;
  windowTimerEnabled_ = enabled;
}

void HeadlessHost::run(EventSink& sink, const std::function<bool()>& stop) {
  while (!quitRequested_ && !(stop && stop())) {
    if (windowTimerEnabled_ && nextWindowTimerMicros_ <= nextFrameMicros_) {
      if (nowMicros_ < nextWindowTimerMicros_) nowMicros_ = nextWindowTimerMicros_;
      nextWindowTimerMicros_ = nowMicros_ + 100000;
      sink.onWindowTimer();
    } else {
      if (nowMicros_ < nextFrameMicros_) nowMicros_ = nextFrameMicros_;
      nextFrameMicros_ = nowMicros_ + 20000;
      sink.onFrameTimer();
    }
  }
}

}  // namespace tavo
