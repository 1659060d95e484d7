#pragma once
// Fits the puzzle scene's two cameras to the screen shape when it starts (by cam1's aspect,
// both get the same orthographic size), and shakes cam1 briefly at every ShakeCam event
// (posted when a rock lands):
//   aspect >= 0.74   7.45
//   aspect >= 0.56   7.5
//   aspect >= 0.49   8.25
//   aspect >= 0.428  9.45
//   narrower         as the scene set them
// each size multiplied by sizeScale (the puzzle scene uses 0.8: see the field).
// The shake (0.2 s, strength (0.1, 0.4), 3 reversals a second, randomness 0.1, random first
// direction, smoothness 0.1) follows the game's time scale and moves cam1's view offset only,
// never its position.

#include "engine/camera/camera_shake.h"
#include "engine/core/behaviour.h"
#include "engine/core/handle.h"

namespace engine {
class Camera;
}

namespace game {

class Camsize : public engine::Behaviour {
  public:
    engine::Handle<engine::Camera> cam1;
    engine::Handle<engine::Camera> cam2;
    // Off: the cameras keep the size the scene gave them and only the shake runs.
    bool fitToAspect = true;
    // Multiplies every size of the table, so the view keeps its shape by aspect while it
    // frames closer. Our characters are 1.2 units tall: at the table's 7.5 (9:16) they would
    // be 77 px in a 960 px window; the puzzle scene's 0.8 (size 6) draws them 96 px tall, and
    // the levels are laid out for that view.
    float sizeScale = 1;

    // The shake ShakeCam plays.
    static engine::CameraShakeDef ShakeDef();

    void Start() override;
    void LateUpdate() override;

    // The fit for cam1's current aspect (what Start does).
    void Fit();
    void ShakeCam();
    bool Shaking() const { return shake_.IsShaking(); }

  private:
    engine::CameraShake shake_;
};

}  // namespace game
