#pragma once
// Small types shared by the tween headers: loop kinds, the clock a tween follows, and the
// packing of tweenable values (float, Vec2, Vec3, Color) into four floats.

#include <array>
#include <cstdint>

#include "engine/math/vec.h"

namespace engine {

enum class LoopType : uint8_t {
    Restart,      // every loop plays from the start value again
    Yoyo,         // odd loops play backwards (the same curve mirrored in time)
    Incremental,  // every loop continues from where the last one ended
};

enum class TweenTime : uint8_t {
    Scaled,  // game time: follows the time scale (pause freezes, x2 speed doubles)
    Real,    // real time: unaffected by the time scale and by the frame-time cap
};

// Endless loops for SetLoops.
inline constexpr int kInfiniteLoops = -1;

namespace tween_detail {

using Values = std::array<float, 4>;

template <typename T>
struct ValueTraits;

template <>
struct ValueTraits<float> {
    static constexpr int kDims = 1;
    static Values Pack(float v) { return {v, 0, 0, 0}; }
    static float Unpack(const Values& v) { return v[0]; }
};
template <>
struct ValueTraits<Vec2> {
    static constexpr int kDims = 2;
    static Values Pack(Vec2 v) { return {v.x, v.y, 0, 0}; }
    static Vec2 Unpack(const Values& v) { return {v[0], v[1]}; }
};
template <>
struct ValueTraits<Vec3> {
    static constexpr int kDims = 3;
    static Values Pack(Vec3 v) { return {v.x, v.y, v.z, 0}; }
    static Vec3 Unpack(const Values& v) { return {v[0], v[1], v[2]}; }
};
template <>
struct ValueTraits<Color> {
    static constexpr int kDims = 4;
    static Values Pack(Color c) { return {c.r, c.g, c.b, c.a}; }
    static Color Unpack(const Values& v) { return {v[0], v[1], v[2], v[3]}; }
};

template <typename T>
concept Tweenable = requires {
    ValueTraits<T>::kDims;
};

}  // namespace tween_detail
}  // namespace engine
