#pragma once
// The common part of the controls the player presses: buttons, toggles and text inputs. A
// control that is not interactable ignores the player (and clicks from code), still blocks
// taps on what lies below it, and draws at half alpha together with everything under it.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace engine {

class Selectable : public Behaviour {
  public:
    static constexpr float kDisabledAlpha = 0.5f;

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool on) {
        interactable_ = on;
        MarkSceneChanged();  // it fades what lies under it
    }
    // Interactable, enabled and on an active object.
    bool IsInteractable() const { return interactable_ && IsActiveAndEnabled(); }
    bool TakesPointerEvents() const override { return true; }

  private:
    bool interactable_ = true;
};

}  // namespace engine
