#pragma once
// Plain state of the few widgets the economy's behaviours drive (a button, an image). The UI
// layer binds a real widget to one of these: it draws from the fields and sends taps to
// Press(). Keeping them plain lets the behaviours run, and be tested, without a canvas.

#include <functional>

#include "engine/math/vec.h"

namespace game {

struct ButtonHook {
    bool visible = true;
    bool interactable = true;
    std::function<void()> onClick;

    // A tap on the button: runs onClick when the button is shown and interactable.
    bool Press() const {
        if (!visible || !interactable || !onClick) return false;
        onClick();
        return true;
    }
};

struct ImageHook {
    engine::Color color{1, 1, 1, 1};
    float rotationZ = 0;  // local rotation in degrees
};

}  // namespace game
