/*
 * Converts between world units and screen pixels with one scale for both axes, taken from viewport
 * height and orthographic size. The setters drop bad values and keep the old ones, so the size and
 * viewport dimensions stay positive and the conversions can divide by the scale.
 */
#include "engine/camera/camera2d.h"

#include "engine/log/log.h"

namespace engine {
namespace {
bool ValidViewport(const Viewport& v) {
    return std::isfinite(v.width) && std::isfinite(v.height) && v.width > 0 && v.height > 0;
}
bool ValidSize(float size) {
    return std::isfinite(size) && size > 0;
}
}  // namespace

Camera2D::Camera2D(const Camera2DDef& def) : position_(def.position) {
    // Goes through the checks, so a bad definition leaves the header's defaults in place.
    SetOrthographicSize(def.orthographicSize);
    SetViewport(def.viewport);
}

void Camera2D::SetOrthographicSize(float size) {
    if (!ValidSize(size)) {
        log::Error("Camera2D: orthographicSize {} must be > 0; keeping {}", size,
                   orthographicSize_);
        return;
    }
    orthographicSize_ = size;
}

void Camera2D::SetViewport(const Viewport& viewport) {
    if (!ValidViewport(viewport)) {
        log::Error("Camera2D: viewport {}x{} must have a positive size; keeping {}x{}",
                   viewport.width, viewport.height, viewport_.width, viewport_.height);
        return;
    }
    viewport_ = viewport;
}

Vec2 Camera2D::WorldToScreen(Vec2 world) const {
    float ppu = PixelsPerUnit();
    Vec2 d = world - ViewCenter();
    // With the default viewport and size 5 the scale is 96, so one unit up from the centre goes
    // from y 480 to 384.
    return {viewport_.x + viewport_.width * 0.5f + d.x * ppu,
            viewport_.y + viewport_.height * 0.5f - d.y * ppu};
}

Vec2 Camera2D::ScreenToWorld(Vec2 screen) const {
    float ppu = PixelsPerUnit();
    Vec2 c = ViewCenter();
    return {c.x + (screen.x - viewport_.x - viewport_.width * 0.5f) / ppu,
            c.y - (screen.y - viewport_.y - viewport_.height * 0.5f) / ppu};
}

Rect Camera2D::VisibleWorldRect() const {
    return Rect::FromCenter(ViewCenter(), HalfExtents() * 2);
}

}  // namespace engine
