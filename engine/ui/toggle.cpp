/*
 * Keeps a boolean and an optional object's active state in step, updating both before any handler
 * runs.
 */
#include "engine/ui/toggle.h"

#include <fmt/format.h>

namespace engine {

void Toggle::SetIsOn(bool on) {
    // Setting the current value again does nothing, so handlers run only on a real change.
    if (on == isOn_) return;
    SetIsOnWithoutNotify(on);
    onValueChanged.Invoke(fmt::format("onValueChanged of '{}'", Name()), on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    ShowGraphic();
}

bool Toggle::Click() {
    if (!IsInteractable()) return false;
    SetIsOn(!isOn_);
    return true;
}

void Toggle::SetGraphicObject(Handle<Object> graphic) {
    graphic_ = std::move(graphic);
    ShowGraphic();
}

void Toggle::ShowGraphic() {
    if (Object* g = graphic_.Get()) g->SetActive(isOn_);
}

}  // namespace engine
