#include "engine/ui/canvas_world.h"

namespace engine {
namespace {

// The camera with canvas units as its "pixels".
Camera2D OnCanvas(const Camera2D& camera, const Rect& viewRect) {
    Camera2D c = camera;
    c.SetViewport({viewRect.x, viewRect.y, viewRect.w, viewRect.h});
    return c;
}

}  // namespace

Vec2 CanvasToWorld(Vec2 canvas, const Camera2D& camera, const Rect& viewRect) {
    return OnCanvas(camera, viewRect).ScreenToWorld(canvas);
}

Vec2 WorldToCanvas(Vec2 world, const Camera2D& camera, const Rect& viewRect) {
    return OnCanvas(camera, viewRect).WorldToScreen(world);
}

}  // namespace engine
