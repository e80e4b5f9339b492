/*
 * Advances a 64-bit state by one multiply and add per next32 call; the other draws are built on
 * it, so a rejected draw moves the sequence on too.
 */
#include "platform/random.h"

namespace tavo {

void Random::seedWith(std::uint64_t seed) {
  state_ = 0;
  next32();
  state_ += seed;
  next32();
}

std::uint32_t Random::next32() {
  const std::uint64_t old = state_;
  state_ = old * 6364136223846793005ull + kIncrement;
  const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
  const auto rot = static_cast<std::uint32_t>(old >> 59u);
  // The mask makes the left shift 0 when rot is 0; shifting by 32 would be undefined.
  return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int Random::random(int n) {
  if (n <= 0) return 0;
  // Rejection keeps every value equally likely.
  const auto bound = static_cast<std::uint32_t>(n);
  // This is 2^32 mod n: for n = 10 it is 6, so draws 0 to 5 are repeated and the 4294967290 others
  // split evenly.
  const std::uint32_t threshold = (0u - bound) % bound;
  for (;;) {
    const std::uint32_t r = next32();
    if (r >= threshold) return static_cast<int>(r % bound);
  }
}

double Random::randomReal() {
  const std::uint64_t high = next32() >> 5;  // 27 bits
  const std::uint64_t low = next32() >> 6;   // 26 bits
  // The 53 joined bits fit a double exactly, and dividing by 2^53 keeps the largest below 1.
  return static_cast<double>((high << 26) | low) * (1.0 / 9007199254740992.0);
}

}  // namespace tavo
