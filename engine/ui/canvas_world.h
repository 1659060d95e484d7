#pragma once
// Between canvas units and the world a camera shows, for UI placed over world objects (a hand
// pointing at a pin, a label over an enemy) and world things placed by UI positions. The
// camera draws into `viewRect` of the canvas (the whole canvas unless told), as the renderer's
// world views do; the mapping does not depend on the screen size.

#include "engine/camera/camera2d.h"
#include "engine/canvas_geometry/canvas_layout.h"
#include "engine/math/vec.h"
#include "engine/ui/canvas.h"

namespace engine {

inline constexpr Rect kWholeCanvas{0, 0, kCanvasWidth, kCanvasHeight};

// `viewRect` is in canvas units (top-left corner, y down) and must have a positive size.
Vec2 CanvasToWorld(Vec2 canvas, const Camera2D& camera, const Rect& viewRect = kWholeCanvas);
Vec2 WorldToCanvas(Vec2 world, const Camera2D& camera, const Rect& viewRect = kWholeCanvas);

}  // namespace engine
