#pragma once
// A camera of the scene: an orthographic view placed by its object's transform.
//
// The view shows the world around the object's world position (x, y) plus Offset(), 2 *
// OrthographicSize() world units tall. Where it draws is a rectangle of the canvas, given in
// fractions of the canvas with the origin at its bottom-left corner (the default, 0..1, is the
// whole canvas). The canvas keeps the 9:16 reference shape on every window (the renderer
// letterboxes it), so Aspect() is known from the start and does not depend on the window:
// 1080 / 1920 = 0.5625 for a full-canvas camera.
//
// Cameras draw in increasing Depth() (then creation order): each later camera draws over the
// earlier ones inside its rectangle. The first camera's clear mode fills the canvas.
// A camera sees the objects whose physics layer is in its culling mask.
//
// Screen positions here are canvas units (origin top-left, y down, 1080 x 1920): pointer
// positions arrive in those units (CanvasLayout::OutputToCanvas).

#include <cstdint>
#include <vector>

#include "engine/camera/camera2d.h"
#include "engine/core/component.h"
#include "engine/math/vec.h"
#include "engine/render/render_style.h"

namespace engine {

class World;

enum class CameraClear : uint8_t {
    Sky,         // the night-sky gradient
    SolidColor,  // BackgroundColor()
};

class Camera : public Component {
  public:
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }

    float OrthographicSize() const { return orthographicSize_; }
    // Sizes that are not > 0 are refused (logged).
    void SetOrthographicSize(float size);
    // Width over height of the camera's rectangle on the canvas.
    float Aspect() const;

    // Fractions of the canvas, origin bottom-left: x, y of the rectangle's bottom-left corner.
    Rect ViewportRect() const { return viewportRect_; }
    // Refused (logged) unless the width and height are > 0.
    void SetViewportRect(Rect rect);
    // The same rectangle in canvas units (top-left corner, y down).
    Rect CanvasRect() const;

    int Depth() const { return depth_; }
    void SetDepth(int depth) { depth_ = depth; }
    // Bit n set: objects on physics layer n are seen. All layers by default.
    uint32_t CullingMask() const { return cullingMask_; }
    void SetCullingMask(uint32_t mask) { cullingMask_ = mask; }
    bool SeesLayer(int layer) const {
        return layer >= 0 && layer < 32 && (cullingMask_ >> layer & 1u) != 0;
    }

    CameraClear Clear() const { return clear_; }
    void SetClear(CameraClear clear) { clear_ = clear; }
    Color BackgroundColor() const { return background_; }
    void SetBackgroundColor(Color color) { background_ = color; }

    // Draws past its canvas rectangle to the window's edges (over the letterbox bars), for a
    // full-canvas camera whose scene has a backdrop wide enough. Off by default.
    bool FillsWindow() const { return fillsWindow_; }
    void SetFillsWindow(bool fills) { fillsWindow_ = fills; }

    // Added to the position for what the camera shows (camera shakes write it).
    Vec2 Offset() const { return offset_; }
    void SetOffset(Vec2 offset) { offset_ = offset; }

    // The view as it is now, with the canvas rectangle as its viewport (canvas units).
    Camera2D View() const;
    // Takes position (moving the object), offset and orthographic size from `view`: lets
    // CameraFollow and CameraShake, which work on a Camera2D, drive this camera.
    void Apply(const Camera2D& view);

    Vec2 WorldToCanvas(Vec2 world) const { return View().WorldToScreen(world); }
    Vec2 CanvasToWorld(Vec2 canvas) const { return View().ScreenToWorld(canvas); }
    Rect VisibleWorldRect() const { return View().VisibleWorldRect(); }
    bool IsVisible(const Rect& worldRect) const { return View().IsVisible(worldRect); }

    // Enabled, on an active object, not destroyed.
    bool IsLive() const;

  private:
    bool enabled_ = true;
    float orthographicSize_ = 5;
    Rect viewportRect_{0, 0, 1, 1};
    int depth_ = 0;
    uint32_t cullingMask_ = 0xFFFFFFFFu;
    CameraClear clear_ = CameraClear::Sky;
    Color background_{0, 0, 0, 1};
    Vec2 offset_;
    bool fillsWindow_ = false;
};

// The world's live cameras in drawing order (Depth(), then creation order): the order the
// scene draw pass draws them in, and the order taps should be tested in reverse.
std::vector<Camera*> LiveCameras(World& world);

}  // namespace engine
