#pragma once
// FNV-1a, fed a value at a time (bytes, or wider values where a caller hashes those): a quick hash
// for tables in memory, and fed byte by byte the checksum of the kept game file, so the
// algorithm stays as it is.
#include <cstdint>

namespace tavo {

class Fnv1a {
 public:
  void feed(std::uint64_t value) {
    hash_ ^= value;
    hash_ *= 1099511628211ull;
  }
  std::uint64_t value() const { return hash_; }

 private:
  std::uint64_t hash_ = 14695981039346656037ull;
};

}  // namespace tavo
