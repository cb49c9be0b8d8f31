// xoshiro256** (Blackman and Vigna, public domain), seeded through
// splitmix64 so that any 64-bit seed, 0 included, gives a usable state.
#include "platform/random.h"

#include <chrono>

namespace platform {

namespace {

uint64_t SplitMix64(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

inline uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

void Random::Seed(uint64_t seed) {
  uint64_t x = seed;
  for (uint64_t& word : s_) word = SplitMix64(x);
}

double Random::Rnd() {
  const uint64_t result = Rotl(s_[1] * 5, 7) * 9;
  const uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 45);
  // The top 53 bits make a double in [0, 1) with every value equally likely.
  return static_cast<double>(result >> 11) * 0x1.0p-53;
}

uint64_t Random::TimeSeed() {
  const auto wall = std::chrono::system_clock::now().time_since_epoch();
  const auto steady = std::chrono::steady_clock::now().time_since_epoch();
  uint64_t x = static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(wall).count());
  x ^= Rotl(static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(steady).count()), 32);
  return SplitMix64(x);
}

}  // namespace platform
