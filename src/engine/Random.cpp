#include "engine/Random.h"

#include <limits>

namespace engine {

Random::Random(std::uint64_t seed) : seed_(seed), engine_(seed) {}

int Random::range(int minIncl, int maxExcl) {
  if (maxExcl <= minIncl) return minIncl;
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExcl) - minIncl);
  // Reject the top sliver of draws that would make low values more likely than high ones.
  const std::uint64_t max = std::numeric_limits<std::uint64_t>::max();
  const std::uint64_t limit = max - (max % span + 1) % span;
  std::uint64_t draw = engine_();
  while (draw > limit) draw = engine_();
  return static_cast<int>(static_cast<std::int64_t>(minIncl) + static_cast<std::int64_t>(draw % span));
}

double Random::value() {
  // The top 53 bits fill a double's mantissa exactly.
  return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
}

double Random::uniform(double lo, double hi) {
  if (!(hi > lo)) return lo;
  const double v = lo + (hi - lo) * value();
  return v < hi ? v : lo;  // rounding can reach hi for wide ranges
}

void Random::reseed(std::uint64_t seed) {
  seed_ = seed;
  engine_.seed(seed);
}

}  // namespace engine
