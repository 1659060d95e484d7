#pragma once
// The trigger area of a "Ghim" pin that tells whether a crossing "Ghim" pin lies across it.
// While one does, the guarded pin is not ready (taps only play the refusal sound); when the
// last crossing pin has moved away or was removed, it is ready again. A tap on the area counts
// as a tap on the pin (except for `Control` pins).
//
// The area sits on a child of the guarded pin and moves with it.

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace game {

class Latch;

class GhimCheck : public engine::Behaviour {
  public:
    engine::Handle<Latch> latchParrent;  // the guarded pin; found in the parents when not set

    void Awake() override;
    void Start() override;
    void OnTriggerEnter2D(const engine::TriggerInfo& info) override;
    void OnTriggerExit2D(const engine::TriggerInfo& info) override;
    void OnPointerDown(const engine::PointerEvent&) override;
    bool TakesPointerEvents() const override;

  private:
    bool IsCrossingPin(const engine::Object* other) const;

    // Crossing pins in contact now. Counted, so that pulling one of two crossing pins does not
    // free a pin the other still blocks.
    std::vector<engine::Handle<engine::Object>> blockers_;
};

}  // namespace game
