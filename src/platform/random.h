#pragma once
// The game's one pseudo-random generator: PCG32 (XSH RR), so that a seed gives the same
// sequence with every compiler and standard library.
#include <cstdint>

namespace tavo {

class Random {
 public:
  explicit Random(std::uint64_t seed = 1) { seedWith(seed); }

  void seedWith(std::uint64_t seed);
  std::uint32_t next32();
  // A uniform integer in 0 .. n-1; 0 when n <= 0.
  int random(int n);
  // A uniform real in [0, 1).
  double randomReal();

  // The whole state: a generator given back the state it had draws what it would have drawn.
  std::uint64_t state() const { return state_; }
  void restoreState(std::uint64_t state) { state_ = state; }

 private:
  std::uint64_t state_ = 0;
  static constexpr std::uint64_t kIncrement = 1442695040888963407ull;
};

}  // namespace tavo
