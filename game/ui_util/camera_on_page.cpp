/*
 * Moves a camera's viewport by its page's offset, turned from canvas units into canvas fractions.
 * Awake stores the rest rectangle that LateUpdate builds on.
 */
#include "game/ui_util/camera_on_page.h"

#include "engine/canvas_geometry/canvas_layout.h"
#include "engine/core/object.h"
#include "engine/log/log.h"
#include "engine/sprite/scene_camera.h"

namespace game {

void CameraOnPage::Awake() {
    if (!cam) cam = engine::HandleOf(GetComponent<engine::Camera>());
    if (engine::Camera* camera = cam.Get())
        rest_ = camera->ViewportRect();
    else
        engine::log::Error("CameraOnPage on '{}': no camera to place", Name());
    if (!page) engine::log::Error("CameraOnPage on '{}': no page to ride with", Name());
}

void CameraOnPage::LateUpdate() {
    engine::Camera* camera = cam.Get();
    engine::Object* on = page.Get();
    if (!camera || !on) return;
    const engine::Vec3 p = on->GetTransform().LocalPosition();
    // Starts again from the rest rectangle, so offsets never add up over frames. A page one canvas
    // width to the left gives x - 1.
    engine::Rect r = rest_;
    r.x += p.x / engine::kCanvasWidth;
    r.y += p.y / engine::kCanvasHeight;  // both point up
    camera->SetViewportRect(r);
}

}  // namespace game
