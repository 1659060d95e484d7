#pragma once
// Repeatable variety for drawn scenery: a hash that turns a seed and an index into a number,
// and a smooth flicker for flames and glows. Same inputs, same picture, on every machine.

#include <cmath>
#include <cstdint>

namespace engine {

inline uint32_t ArtHash(uint32_t a, uint32_t b = 0x9E3779B9u) {
    uint32_t h = a * 0x85EBCA6Bu ^ (b + 0x7F4A7C15u + (a << 6) + (a >> 2));
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}

// In [0, 1).
inline float ArtHash01(uint32_t a, uint32_t b = 0x9E3779B9u) {
    return static_cast<float>(ArtHash(a, b) >> 8) / 16777216.0f;
}

// A flame's brightness at `time` seconds, in [0, 1]: a few unrelated waves, so neighbouring
// flames with other seeds never pulse together. Smooth, so it never strobes.
inline float Flicker(double time, uint32_t seed) {
    const float p = ArtHash01(seed) * 6.2831853f;
    const float t = static_cast<float>(std::fmod(time, 1000.0));
    const float v = 0.5f + 0.22f * std::sin(t * 9.3f + p) + 0.16f * std::sin(t * 17.1f + 2 * p) +
                    0.12f * std::sin(t * 3.7f + 3 * p);
    return v < 0 ? 0 : v > 1 ? 1 : v;
}

}  // namespace engine
