#pragma once
// The affine map from a draw list's units to output pixels: a scale per axis (negative y for
// world units, whose y grows upward) and the output position of the list's origin.

#include <cmath>

#include "engine/camera/camera2d.h"
#include "engine/canvas_geometry/canvas_layout.h"

namespace engine {

struct PixelMap {
    Vec2 origin;  // output pixel of the list's (0, 0)
    float sx = 1, sy = 1;
    // Multiplies RoundedRect::rotation so that it turns counter-clockwise on screen in both
    // y-up (world) and y-down (canvas) lists.
    float rotationSign = 1;

    Vec2 Apply(Vec2 p) const { return {origin.x + p.x * sx, origin.y + p.y * sy}; }
    float Length(float l) const { return l * std::fabs(sx); }

    static PixelMap ForCamera(const Camera2D& camera) {
        const float ppu = camera.PixelsPerUnit();
        return {camera.WorldToScreen({0, 0}), ppu, -ppu, 1};
    }
    static PixelMap ForCanvas(const CanvasLayout& layout) {
        const Viewport& vp = layout.CanvasViewport();
        return {{vp.x, vp.y}, layout.Scale(), layout.Scale(), -1};
    }
};

}  // namespace engine
