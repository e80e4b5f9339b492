#pragma once
// Wave lists and the sound device they play on.
#include <memory>
#include <string>
#include <vector>

#include "platform/wave.h"

namespace tavo {

struct WaveItem {
  std::string list;  // the wave list that holds it ("Sound", "soundn")
  int index = 0;     // its place in that list
  std::string name;  // its own name, where it has one
  std::shared_ptr<const Wave> wave;
  bool looped = false;
  int volume = 0;     // hundredths of a decibel: 0 full, negative quieter
  int frequency = 0;  // playback rate in hertz; 0 plays at the recording's own rate
};

class WaveList {
 public:
  explicit WaveList(std::string name) : name_(std::move(name)) {}
  WaveItem& add(std::string itemName, std::shared_ptr<const Wave> wave, bool looped = false);
  WaveItem& operator[](int index) { return items_.at(static_cast<std::size_t>(index)); }
  const WaveItem& operator[](int index) const { return items_.at(static_cast<std::size_t>(index)); }
  int count() const { return static_cast<int>(items_.size()); }
  const std::string& name() const { return name_; }

 private:
  std::string name_;
  std::vector<WaveItem> items_;
};

// The sound device. Plays start a further copy of an item at its current volume and
// frequency and return at once; stop silences every copy of the item.
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  virtual bool initialize() = 0;  // false when no usable device exists
  virtual void finalize() = 0;    // all sound stops
  virtual bool initialized() const = 0;
  virtual void play(const WaveItem& item) = 0;
  virtual void stop(const WaveItem& item) = 0;
};

}  // namespace tavo
