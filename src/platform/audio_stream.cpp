/*
 * Opens a sound device when a sound is played and closes it after enough silence. play() hands the
 * voice to the mixer, fill() mixes on the device's thread and counts silent frames, and rest()
 * compares that count with releaseAfter_ to decide on closing.
 */
#include "platform/audio_stream.h"

#include <mutex>

namespace tavo {

bool AudioStream::openPaused() {
  if (open_) return true;
  const int rate = device_.open();
  if (rate <= 0) return false;
  // Not yet started: the device's thread does not touch the mixer.
  mixer_.setOutputRate(rate);
  silentFrames_ = 0;
  releaseAfter_ = kIdleReleaseMilliseconds;
  open_ = true;
  return true;
}

bool AudioStream::open() {
  if (open_) return true;
  if (!openPaused()) return false;
  device_.start();
  return true;
}

void AudioStream::play(std::shared_ptr<const Wave> wave, Mixer::Key key, int volume, int frequency, bool looped) {
  if (!wave || wave->length() == 0) return;
  if (open_ && device_.lost()) close();  // gone since the last rest()
  // Read before openPaused() sets open_, so only a stream opened here is started below.
  const bool starting = !open_;
  if (!openPaused()) return;
  {
    const std::lock_guard<Device> locked(device_);
    mixer_.play(std::move(wave), key, volume, frequency, looped);
    silentFrames_ = 0;
    releaseAfter_ = kIdleReleaseMilliseconds;
  }
  if (starting) device_.start();
}

void AudioStream::stop(Mixer::Key key) {
  if (!open_) return;
  const std::lock_guard<Device> locked(device_);
  mixer_.stop(key);
}

void AudioStream::stopAll() {
  if (!open_) return;
  const std::lock_guard<Device> locked(device_);
  mixer_.stopAll();
  releaseAfter_ = kStoppedReleaseMilliseconds;
}

int AudioStream::rest() {
  if (!open_) return -1;
  if (device_.lost()) {
    close();
    return -1;
  }
  const std::int64_t due = framesOf(releaseAfter_);
  // At 44100 frames a second and 2000 ms, due is 88200; after 44100 silent frames the wait is
  // 1001. The added 1 keeps a remainder under a millisecond from reading as due.
  const auto untilDue = [&] {
    const std::int64_t silent = silentFrames_.load(std::memory_order_relaxed);
    return silent < due ? static_cast<int>((due - silent) * 1000 / mixer_.outputRate()) + 1 : 0;
  };
  if (const int wait = untilDue()) return wait;
  {
    // A play resets the count under the same lock.
    const std::lock_guard<Device> locked(device_);
    if (const int wait = untilDue()) return wait;
  }
  close();
  return -1;
}

void AudioStream::close() {
  if (!open_) return;
  // Once this returns fill() no longer runs, so the mixer is cleared without the lock.
  device_.close();
  open_ = false;
  mixer_.clear();
}

void AudioStream::fill(std::int16_t* out, int frames) {
  // Asked before mixing, which changes the mixer's state.
  const bool silence = mixer_.silent();
  mixer_.mix(out, frames);
  if (silence)
    silentFrames_.store(silentFrames_.load(std::memory_order_relaxed) + frames, std::memory_order_relaxed);
  else
    silentFrames_.store(0, std::memory_order_relaxed);
}

}  // namespace tavo
