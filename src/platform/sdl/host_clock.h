#pragma once
// The SDL host's clock: microseconds since the host was made, kept as last read, so that what
// one turn of the loop does (a tick, its flips) sees one time unless it reads the clock again.
#include <chrono>
#include <cstdint>

namespace tavo {

class HostClock {
 public:
  // The time now, kept as the last read.
  std::int64_t read() { return last_ = sinceStart(); }
  // The time as last read (or set).
  std::int64_t last() const { return last_; }
  void set(std::int64_t micros) { last_ = micros; }
  // The time now, without keeping it.
  std::int64_t sinceStart() const {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start_).count();
  }

 private:
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  std::int64_t last_ = 0;
};

}  // namespace tavo
