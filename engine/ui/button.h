#pragma once
// A button: a tap on it (press and release on the same button) runs its click handlers, in the
// order they were added, while it is interactable. Click() does from code exactly what a tap
// does: the same handlers, the same order, the same refusal when not interactable.
//
//   button->onClick.AddListener([this] { ShowHome(); });

#include <string>

#include "engine/ui/handler_list.h"
#include "engine/ui/selectable.h"

namespace engine {

class Button : public Selectable {
  public:
    HandlerList<> onClick;

    // Runs the click handlers as a tap would; false (nothing run) when not interactable.
    bool Click();

    void OnPointerClick(const PointerEvent&) override { Click(); }
};

}  // namespace engine
