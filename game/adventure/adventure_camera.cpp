/*
 * Eases a copy of the camera's view toward the hero each late frame and applies it back, with the
 * follow rule rebuilt from the tunables every time.
 */
#include "game/adventure/adventure_camera.h"

#include "engine/camera/camera_follow.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/sprite/scene_camera.h"

namespace game {

void AdventureCamera::Awake() {
    if (!cam) cam = engine::HandleOf(GetComponent<engine::Camera>());
    if (!cam) engine::log::Error("AdventureCamera on '{}': no camera to move", Name());
}

void AdventureCamera::LateUpdate() {
    engine::Camera* camera = cam.Get();
    engine::Object* hero = target.Get();
    // With the camera or the hero gone, the view simply stays where it last was.
    if (!camera || !hero) return;
    engine::CameraFollowDef def;
    def.targetOffset = {offsetX, 0};
    def.timeConstant = timeConstant;
    engine::Camera2D view = camera->View();
    const engine::Vec3 p = hero->GetTransform().Position();
    engine::CameraFollow(def).Update(view, {p.x, p.y}, GetWorld().Clock().DeltaTime());
    camera->Apply(view);
}

}  // namespace game
