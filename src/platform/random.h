#pragma once
#include <cstdint>

namespace platform {

// The game's one random generator: uniform numbers in [0, 1).
class Random {
 public:
  explicit Random(uint64_t seed = 1) { Seed(seed); }
  void Seed(uint64_t seed);
  double Rnd();
  // A seed from the time of day, for a normal start.
  static uint64_t TimeSeed();

 private:
  uint64_t s_[4];
};

}  // namespace platform
