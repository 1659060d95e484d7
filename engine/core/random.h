#pragma once
// Uniform random numbers for gameplay, seedable so tests are repeatable.

#include <cstdint>
#include <random>

namespace engine {

class Random {
  public:
    explicit Random(uint64_t seed = 0x1a7c41a2d5ull) : engine_(seed) {}
    void Seed(uint64_t seed) { engine_.seed(seed); }
    // Uniform in [0, 1].
    float Value() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(engine_); }
    // Uniform in [min, max].
    float Range(float min, float max) { return min + (max - min) * Value(); }
    // Uniform whole number in [min, maxExclusive); min when the range is empty.
    int RangeInt(int min, int maxExclusive) {
        if (maxExclusive <= min) return min;
        return std::uniform_int_distribution<int>(min, maxExclusive - 1)(engine_);
    }

  private:
    std::mt19937_64 engine_;
};

}  // namespace engine
