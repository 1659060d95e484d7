/*
 * Runs a button's click handlers under its widget name, provided it is interactable.
 */
#include "engine/ui/button.h"

#include <fmt/format.h>

#include "engine/core/object.h"

namespace engine {

bool Button::Click() {
    if (!IsInteractable()) return false;
    onClick.Invoke(fmt::format("onClick of '{}'", Name()));
    return true;
}

}  // namespace engine
