#pragma once
// A camera that belongs to one page of a sliding canvas: its rectangle on the canvas keeps the
// place the scene gave it on the page, and moves sideways with the page. While the page is
// slid out the camera draws off the canvas, so what it shows slides in and out with the page
// and never covers the other pages.

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/math/vec.h"

namespace engine {
class Camera;
}

namespace game {

class CameraOnPage : public engine::Behaviour {
  public:
    engine::Handle<engine::Camera> cam;   // its own camera when unset
    engine::Handle<engine::Object> page;  // the page, a child of the canvas (canvas units)

    void Awake() override;
    void LateUpdate() override;

    // The camera's rectangle with the page at rest (canvas fractions, origin bottom-left).
    engine::Rect RestRect() const { return rest_; }

  private:
    engine::Rect rest_{0, 0, 1, 1};
};

}  // namespace game
