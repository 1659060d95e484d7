#pragma once
// An on/off switch. A tap (or Click()) flips it while it is interactable; every change of
// `isOn`, by a tap or by SetIsOn, runs the value-changed handlers with the new value. The
// optional `graphic` object (a check mark) is shown while the toggle is on.

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/ui/handler_list.h"
#include "engine/ui/selectable.h"

namespace engine {

class Toggle : public Selectable {
  public:
    HandlerList<bool> onValueChanged;

    bool IsOn() const { return isOn_; }
    // Runs the handlers when the value changes.
    void SetIsOn(bool on);
    // Changes the value (and the check mark) without running the handlers.
    void SetIsOnWithoutNotify(bool on);
    // Flips the value as a tap would; false when not interactable.
    bool Click();

    const Handle<Object>& GraphicObject() const { return graphic_; }
    void SetGraphicObject(Handle<Object> graphic);

    void Awake() override { ShowGraphic(); }
    void OnPointerClick(const PointerEvent&) override { Click(); }

  private:
    void ShowGraphic();

    bool isOn_ = false;
    Handle<Object> graphic_;
};

}  // namespace engine
