#pragma once
// Products in the 80-bit extended format (64-bit significand), each rounded to the nearest value,
// ties to even: the score arithmetic done in software, for machines whose long double is another
// format.
#include <cstdint>

namespace tavo {

class Extended {
 public:
  static Extended fromInteger(std::int64_t n);
  // The extended values nearest to 0.1 and 0.2.
  static Extended tenth();
  static Extended fifth();

  Extended operator*(const Extended& other) const;
  // The nearest integer, a half going to the even one; saturates at the 64-bit range.
  std::int64_t roundToInteger() const;

 private:
  // value = (negative ? -1 : 1) * significand * 2^exponent; the significand's top bit is set
  // unless the value is zero.
  std::uint64_t significand_ = 0;
  int exponent_ = 0;
  bool negative_ = false;
};

}  // namespace tavo
