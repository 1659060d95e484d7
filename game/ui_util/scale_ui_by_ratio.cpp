/*
 * Sets one of two fixed scales outright at each enable, so repeated showings do not shrink the
 * element further.
 */
#include "game/ui_util/scale_ui_by_ratio.h"

#include "engine/core/object.h"
#include "engine/log/log.h"
#include "engine/sprite/scene_camera.h"
#include "game/ui_util/camera_fit.h"

namespace game {

void ScaleUIbyRatio::OnEnable() {
    engine::Camera* camera = MainCamera(GetWorld());
    if (!camera) {
        engine::log::Warning("ScaleUIbyRatio on '{}': no camera to measure the screen by", Name());
        return;
    }
    // A 768 by 1024 screen gives exactly 0.75 and takes the smaller scale.
    float s = camera->Aspect() >= kWideAspect ? kWideScale : 1.0f;
    GetTransform().SetLocalScale({s, s});
}

}  // namespace game
