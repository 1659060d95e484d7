/*
 * Takes the front of the live camera list as the main camera, guarding against an empty list.
 */
#include "game/ui_util/camera_fit.h"

#include "engine/sprite/scene_camera.h"

namespace game {

engine::Camera* MainCamera(engine::World& world) {
    std::vector<engine::Camera*> cameras = engine::LiveCameras(world);
    return cameras.empty() ? nullptr : cameras.front();
}

}  // namespace game
