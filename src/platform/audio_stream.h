#pragma once
// The mixer behind a sound device's stream, which is open only while there is something to play.
// The first sound opens it; once nothing has sounded for kIdleReleaseMilliseconds it is let go,
// so that a sound server sees an idle client and its card may suspend. A stream whose device
// went away (unplugged, the sound server restarted) is closed, and the next sound opens one again.
//
// How long the stream has been silent is counted in the frames it was given, so the stream's own
// pace is the clock.
#include <atomic>
#include <cstdint>
#include <memory>

#include "platform/mixer.h"

namespace tavo {

class AudioStream {
 public:
  // Nothing sounded for so long: the stream is let go.
  static constexpr int kIdleReleaseMilliseconds = 2000;
  // After everything was stopped, the stream is let go once the fade has played out of the
  // server's buffers too.
  static constexpr int kStoppedReleaseMilliseconds = 150;

  // What the stream needs of the device.
  class Device {
   public:
    virtual ~Device() = default;
    // Opens a stream, not yet asking for frames; its frame rate, 0 when no device can be had.
    virtual int open() = 0;
    // From now on the stream asks fill() for frames, on a thread of its own.
    virtual void start() = 0;
    // fill() is not called again once this returns.
    virtual void close() = 0;
    // The open stream's device has gone away.
    virtual bool lost() = 0;
    // Held around everything the controlling thread does with the mixer (a lockable, so that
    // std::lock_guard holds it); fill() runs under the same lock.
    virtual void lock() = 0;
    virtual void unlock() = 0;
  };

  AudioStream(Device& device, int channels) : device_(device), mixer_(44100, channels) {}
  AudioStream(const AudioStream&) = delete;
  AudioStream& operator=(const AudioStream&) = delete;

  // --- the controlling thread; the device closes the stream before it goes --------------------
  // Opens the stream unless it is open; false when no device can be had.
  bool open();
  // Starts a voice, opening the stream first if need be (again, when its device is lost). The
  // voice is in the mixer before the stream starts, so the first buffer it asks for begins the
  // sound. Without a device, nothing.
  void play(std::shared_ptr<const Wave> wave, Mixer::Key key, int volume, int frequency, bool looped);
  void stop(Mixer::Key key);
  // Fades every voice out; the stream is let go kStoppedReleaseMilliseconds later.
  void stopAll();
  // Called now and then: closes a stream whose device is lost or that has been silent long
  // enough. Returns the milliseconds until it should be called again, -1 when the stream is closed.
  int rest();
  // Closes the stream at once; what still sounds stops.
  void close();
  bool isOpen() const { return open_; }
  int outputRate() const { return mixer_.outputRate(); }

  // --- the device's thread ------------------------------------------------------------------------
  // The next `frames` frames.
  void fill(std::int16_t* out, int frames);

 private:
  bool openPaused();
  std::int64_t framesOf(int milliseconds) const { return std::int64_t{mixer_.outputRate()} * milliseconds / 1000; }

  Device& device_;
  Mixer mixer_;
  bool open_ = false;
  int releaseAfter_ = kIdleReleaseMilliseconds;
  // Frames of silence given to the device since the last sound; written by fill() and by plays,
  // both under the device's lock.
  std::atomic<std::int64_t> silentFrames_{0};
};

}  // namespace tavo
