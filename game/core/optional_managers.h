#pragma once
// Calls from gameplay into managers that may not exist (music, adverts, analytics, device).
// The shell fills in what exists and registers this as a World service; an empty entry means
// the manager is absent and the call is skipped, never a failure.

#include <functional>
#include <string_view>

#include "engine/core/world.h"

namespace game {

struct OptionalManagers {
    std::function<void(int type)> playPuzzleMusic;
    std::function<void()> showBanner;
    std::function<void()> hideBanner;
    std::function<void()> keepScreenAwake;
    // Event name, parameter name, text value.
    std::function<void(std::string_view, std::string_view, std::string_view)> logEventText;
    // Event name, parameter name, number value.
    std::function<void(std::string_view, std::string_view, double)> logEventNumber;

    // The World's set, or an empty one.
    static const OptionalManagers& Of(const engine::World& world) {
        static const OptionalManagers none;
        const auto* set = world.GetServices().Get<OptionalManagers>();
        return set ? *set : none;
    }
};

}  // namespace game
