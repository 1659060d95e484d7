/*
 * Holds a scene camera's settings and turns them into the Camera2D used for viewing. The viewport
 * is stored as fractions with y up and converted to canvas units with y down on demand. View and
 * Apply are a pair: one builds a Camera2D from the transform, offset and size, the other writes
 * those three back, leaving the viewport alone.
 */
#include "engine/sprite/scene_camera.h"

#include <algorithm>

#include "engine/canvas_geometry/canvas_layout.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"

namespace engine {

void Camera::SetOrthographicSize(float size) {
    // Written as a negated comparison so that NaN is refused along with zero and negative sizes.
    if (!(size > 0)) {
        log::Error("Camera {}: orthographic size must be > 0, got {}; keeping {}", Name(), size,
                   orthographicSize_);
        return;
    }
    orthographicSize_ = size;
}

void Camera::SetViewportRect(Rect rect) {
    if (!(rect.w > 0) || !(rect.h > 0)) {
        log::Error("Camera {}: viewport rectangle needs a width and height > 0, got {} x {}",
                   Name(), rect.w, rect.h);
        return;
    }
    viewportRect_ = rect;
}

Rect Camera::CanvasRect() const {
    const Rect& r = viewportRect_;
    // Flips y, since the canvas origin is top-left. For the top half, y 0.5 and h 0.5, the top
    // edge is (1 - 0.5 - 0.5) = 0 of the canvas height.
    return {r.x * kCanvasWidth, (1 - r.y - r.h) * kCanvasHeight, r.w * kCanvasWidth,
            r.h * kCanvasHeight};
}

float Camera::Aspect() const {
    const Rect r = CanvasRect();
    return r.w / r.h;
}

Camera2D Camera::View() const {
    const Rect r = CanvasRect();
    Camera2D view(Camera2DDef{.position = GetTransform().Position().xy(),
                              .orthographicSize = orthographicSize_,
                              .viewport = {r.x, r.y, r.w, r.h}});
    view.SetOffset(offset_);
    return view;
}

void Camera::Apply(const Camera2D& view) {
    GetTransform().SetPosition(view.Position());
    offset_ = view.Offset();
    SetOrthographicSize(view.OrthographicSize());
}

bool Camera::IsLive() const {
    return enabled_ && !IsDestroyed() && !GetObject().IsDestroyed() &&
           GetObject().ActiveInHierarchy();
}

std::vector<Camera*> LiveCameras(World& world) {
    std::vector<Camera*> cameras;
    for (Camera* camera : world.FindObjectsOfType<Camera>())
        if (camera->IsLive()) cameras.push_back(camera);
    // Lowest depth comes first; the stable sort leaves cameras of equal depth in the order the
    // world returned them.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->Depth() < b->Depth(); });
    return cameras;
}

}  // namespace engine
