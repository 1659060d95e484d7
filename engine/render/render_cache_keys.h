#pragma once
// Keys of the renderer's layer cache (renderer.h): 64-bit digests of what decides a run's
// pixels — each shape's every field, the pixel map and clip of its pass, the output size, and
// for the leading run the canvas background. Equal keys stand for equal pictures; a key of 0 is
// never made (the renderer uses it for "not cacheable").

#include <SDL.h>

#include <bit>
#include <cstdint>

#include "engine/canvas_geometry/canvas_layout.h"
#include "engine/draw/draw_list.h"
#include "engine/render/pixel_map.h"
#include "engine/render/render_frame.h"

namespace engine::render_cache {

// Frames a cached run may go undrawn before its texture is let go.
inline constexpr uint64_t kIdleFrames = 120;
// Shorter runs (after the leading one) are drawn directly: copying a texture costs more.
inline constexpr size_t kMinRunShapes = 16;
// Most cached runs held at once (each a texture of the output's size).
inline constexpr size_t kMaxRuns = 6;

inline uint64_t Mix(uint64_t key, uint64_t value) {
    // A multiply-rotate step (as in the xxHash family): every bit of `value` reaches the key.
    key ^= value * 0x9E3779B185EBCA87ull;
    key = (key << 31 | key >> 33) * 0xC2B2AE3D27D4EB4Full;
    return key;
}
inline uint64_t Mix(uint64_t key, float value) {
    return Mix(key, static_cast<uint64_t>(std::bit_cast<uint32_t>(value)));
}
inline uint64_t Mix(uint64_t key, Vec2 v) {
    return Mix(Mix(key, v.x), v.y);
}
inline uint64_t Mix(uint64_t key, Color c) {
    return Mix(Mix(Mix(Mix(key, c.r), c.g), c.b), c.a);
}
inline uint64_t Mix(uint64_t key, int value) {
    return Mix(key, static_cast<uint64_t>(static_cast<uint32_t>(value)));
}
inline uint64_t NonZero(uint64_t key) {
    return key != 0 ? key : 1;
}

inline uint64_t PassKey(const PixelMap& map, const SDL_Rect& clip, int outputWidth,
                        int outputHeight) {
    uint64_t key = Mix(Mix(Mix(0x5041535300000000ull, map.origin), map.sx), map.sy);
    key = Mix(Mix(key, map.rotationSign), clip.x);
    key = Mix(Mix(Mix(key, clip.y), clip.w), clip.h);
    return Mix(Mix(key, outputWidth), outputHeight);
}

inline uint64_t ShapeKey(const DrawShape& s, uint64_t passKey) {
    uint64_t key = Mix(passKey, static_cast<int>(s.kind));
    key = Mix(Mix(key, static_cast<int>(s.points.size())), s.sortingLayer);
    for (Vec2 p : s.points) key = Mix(key, p);
    key = Mix(Mix(Mix(Mix(key, s.center), s.size), s.radius), s.rotation);
    key = Mix(Mix(Mix(Mix(key, s.width), s.fill), s.outline), s.outlineWidth);
    return NonZero(Mix(key, s.order));
}

inline uint64_t BackgroundKey(const RenderFrame& frame, const Viewport& canvas, int outputWidth,
                              int outputHeight) {
    uint64_t key = Mix(0x4241434B00000000ull, static_cast<int>(frame.clear));
    key = Mix(Mix(Mix(Mix(key, frame.clearColor), frame.style.skyTop), frame.style.skyBottom),
              frame.barColor);
    key = Mix(Mix(Mix(Mix(key, canvas.x), canvas.y), canvas.width), canvas.height);
    return NonZero(Mix(Mix(key, outputWidth), outputHeight));
}

// Seeds the key of a run that does not carry the background.
inline constexpr uint64_t kOverlaySeed = 0x4F5645524C415900ull;

}  // namespace engine::render_cache
