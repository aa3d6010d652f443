// Random numbers for the property tests: seeded from SKARVEL_TEST_SEED when it
// is set, else at random, with the seed printed so that a failing run can be
// replayed.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <random>

namespace skarvel::test {

class SeededRandom {
 public:
  SeededRandom() : seed_(ChosenSeed()), engine_(seed_) {
    std::cout << "seed " << seed_ << " (SKARVEL_TEST_SEED replays it)\n";
  }
  std::uint64_t seed() const { return seed_; }
  std::uint64_t Bits() { return engine_(); }
  std::uint64_t Below(std::uint64_t bound) {
    return std::uniform_int_distribution<std::uint64_t>(0, bound - 1)(engine_);
  }
  int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(engine_); }

 private:
  static std::uint64_t ChosenSeed() {
    if (const char* given = std::getenv("SKARVEL_TEST_SEED")) return std::strtoull(given, nullptr, 10);
    return std::random_device{}();
  }

  std::uint64_t seed_;
  std::mt19937_64 engine_;
};

}  // namespace skarvel::test
