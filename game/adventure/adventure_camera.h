#pragma once
// The camera-follow facility of the adventure battle (the controller's camAdventure): while
// enabled it eases its object's camera along x toward the hero, so the hero walks in the left
// part of the view with the lanes ahead of him. The controller enables it while the hero walks
// and disables it when he stops or the battlefield is reset; it works in scaled game time, so
// the x2 speed speeds it with the walk.

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"

namespace engine {
class Camera;
}

namespace game {

class AdventureCamera : public engine::Behaviour {
  public:
    // --- tunables ---
    engine::Handle<engine::Camera> cam;     // its own camera when unset
    engine::Handle<engine::Object> target;  // the hero
    float offsetX = 1.4f;                   // the view centre stands this far ahead of him
    float timeConstant = 0.35f;             // seconds to close ~63 % of the gap

    void Awake() override;
    void LateUpdate() override;
};

}  // namespace game
