/*
 * Does extended-precision products with 64-bit integers alone. An integer enters exactly through
 * fromInteger, each multiplication rounds once to 64 significant bits, and roundToInteger rounds
 * once more on the way out. Every nonzero result is normalised, which the multiplication relies on
 * to find its top bit in one of two places.
 */
#include "rules/extended_product.h"

#include <bit>
#include <limits>

namespace tavo {

namespace {

struct U128 {
  std::uint64_t high = 0, low = 0;
};

U128 multiply(std::uint64_t a, std::uint64_t b) {
  const std::uint64_t aLow = a & 0xFFFFFFFFu, aHigh = a >> 32;
  const std::uint64_t bLow = b & 0xFFFFFFFFu, bHigh = b >> 32;
  const std::uint64_t lowLow = aLow * bLow, lowHigh = aLow * bHigh, highLow = aHigh * bLow, highHigh = aHigh * bHigh;
  // Three terms below 2^32 cannot overflow 64 bits; their carry goes into the high half.
  const std::uint64_t middle = (lowLow >> 32) + (lowHigh & 0xFFFFFFFFu) + (highLow & 0xFFFFFFFFu);
  return {highHigh + (lowHigh >> 32) + (highLow >> 32) + (middle >> 32), (middle << 32) | (lowLow & 0xFFFFFFFFu)};
}

}  // namespace

Extended Extended::fromInteger(std::int64_t n) {
  Extended e;
  if (n == 0) return e;
  e.negative_ = n < 0;
  // Negated as unsigned, because the magnitude of the lowest value, 2^63, does not fit the signed
  // type.
  const std::uint64_t magnitude = e.negative_ ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
  // For 5 the shift is 61: significand 5 * 2^61, exponent -61.
  const int shift = std::countl_zero(magnitude);
  e.significand_ = magnitude << shift;
  e.exponent_ = -shift;
  return e;
}

Extended Extended::tenth() {
  Extended e;
  e.significand_ = 0xCCCCCCCCCCCCCCCDull;  // 0.1 * 2^67, rounded up
  e.exponent_ = -67;
  return e;
}

Extended Extended::fifth() {
  Extended e = tenth();
  // Doubling raises only the exponent, so the significand of a tenth serves unchanged.
  e.exponent_ = -66;
  return e;
}

Extended Extended::operator*(const Extended& other) const {
  Extended e;
  if (significand_ == 0 || other.significand_ == 0) return e;
  e.negative_ = negative_ != other.negative_;
  const U128 p = multiply(significand_, other.significand_);
  // The product lies in [2^126, 2^128): keep its top 64 bits, rounding on the rest.
  const bool top = (p.high >> 63) != 0;
  const int dropped = top ? 64 : 63;
  std::uint64_t kept = top ? p.high : (p.high << 1) | (p.low >> 63);
  const std::uint64_t rest = top ? p.low : p.low << 1;
  constexpr std::uint64_t kHalf = 1ull << 63;
  if (rest > kHalf || (rest == kHalf && (kept & 1))) {
    ++kept;
    if (kept == 0) {  // rounded up to 2^64
      kept = kHalf;
      e.exponent_ = 1;
    }
  }
  e.significand_ = kept;
  // Added to, not assigned, to keep the 1 set when rounding carried over.
  e.exponent_ += exponent_ + other.exponent_ + dropped;
  return e;
}

std::int64_t Extended::roundToInteger() const {
  if (significand_ == 0) return 0;
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  std::uint64_t magnitude = 0;
  if (exponent_ >= 0) {
    // A positive exponent means at least 2^64; 2^63 stands in for it, enough to trigger the
    // saturation below.
    magnitude = exponent_ > 0 ? static_cast<std::uint64_t>(kMax) + 1 : significand_;
  } else if (exponent_ <= -65) {
    magnitude = 0;  // below a half
  } else {
    // Shifting a 64-bit value by 64 is undefined, hence the separate case. 5 times a tenth arrives
    // as 2^63 with exponent -64, exactly a half, and goes to 0; 15 times a tenth is 1.5 and goes
    // to 2.
    const int shift = -exponent_;
    const std::uint64_t whole = shift == 64 ? 0 : significand_ >> shift;
    const std::uint64_t fraction = shift == 64 ? significand_ : significand_ << (64 - shift);
    constexpr std::uint64_t kHalf = 1ull << 63;
    magnitude = whole + ((fraction > kHalf || (fraction == kHalf && (whole & 1))) ? 1 : 0);
  }
  if (magnitude > static_cast<std::uint64_t>(kMax)) return negative_ ? -kMax - 1 : kMax;
  const auto value = static_cast<std::int64_t>(magnitude);
  return negative_ ? -value : value;
}

}  // namespace tavo
