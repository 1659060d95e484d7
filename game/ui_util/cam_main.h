#pragma once
// Fits the home scene's camera to the screen shape when it starts, and places the adventure
// world to match:
//   aspect >= 0.74   size 4.77, adventure world at (33.32, 3.16, 0)
//   aspect >= 0.56   size 6.15, (33.32, 3.82, 0)
//   aspect >= 0.49   size 6.35, (33.32, 3.96, 0)
//   aspect >= 0.428  size 6.55, (33.32, 4.15, 0)
//   narrower         both as the scene set them

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"

namespace engine {
class Camera;
}

namespace game {

class CamMain : public engine::Behaviour {
  public:
    engine::Handle<engine::Camera> thisCam;
    engine::Handle<engine::Object> Adventure;  // the adventure world's root

    void Start() override;
    // The fit for the camera's current aspect (what Start does).
    void Fit();
};

}  // namespace game
