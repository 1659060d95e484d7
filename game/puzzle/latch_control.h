#pragma once
// The hold button of a `Control` pin, elsewhere in the level: pressing it asks the pin to
// move, releasing it asks again, so the pin slides out while the finger is down and back when
// it is lifted (from wherever it got to).

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"

namespace game {

class Latch;

class ControlLatch : public engine::Behaviour {
  public:
    engine::Handle<Latch> latch;  // the pin it drives

    void OnPointerDown(const engine::PointerEvent&) override;
    void OnPointerUp(const engine::PointerEvent&) override;
    bool TakesPointerEvents() const override { return true; }

  private:
    void Drive();
};

}  // namespace game
