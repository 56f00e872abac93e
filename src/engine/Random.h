#pragma once
// The game's random numbers. The same seed gives the same sequence on every machine and
// standard library: the mapping from raw 64-bit draws to ranges is our own, not a
// standard distribution's.

#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  explicit Random(std::uint64_t seed);

  // An integer in [minIncl, maxExcl), every value equally likely; minIncl when the range is empty.
  int range(int minIncl, int maxExcl);
  // A number in [0, 1).
  double value();
  // A number in [lo, hi) (lo when hi <= lo).
  double uniform(double lo, double hi);

  // Restarts the sequence from `seed`.
  void reseed(std::uint64_t seed);
  std::uint64_t seed() const { return seed_; }

 private:
  std::uint64_t seed_;
  std::mt19937_64 engine_;
};

}  // namespace engine
