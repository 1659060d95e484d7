#pragma once
// Runs an action once after a wait, as a timed sequence of the host: it never runs if the host
// is deactivated or destroyed first.

#include <functional>

#include "engine/core/behaviour.h"

namespace game {

struct Extension {
    // With `unscaleTime` the wait is in real seconds (ignores pause and x2 speed), otherwise in
    // game seconds.
    static void StartDelayAction(engine::Behaviour* host, float waitTime, bool unscaleTime,
                                 std::function<void()> callback);
};

}  // namespace game
