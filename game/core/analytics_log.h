#pragma once
// The game's analytics wrapper, when it exists: events with one text or number parameter, and
// bare events. The wrapper is the World's AnalyticsLog service from the moment it claims its
// place until it is destroyed; without it the events are not logged and the calls are
// skipped.

#include <string_view>

#include "engine/core/world.h"

namespace game {

class AnalyticsLog {
  public:
    virtual void LogEventParams(std::string_view event, std::string_view param,
                                std::string_view value) = 0;
    virtual void LogEventParams(std::string_view event, std::string_view param, double value) = 0;
    virtual void PostEventCustom(std::string_view event) = 0;

  protected:
    ~AnalyticsLog() = default;
};

// Logs the event through the World's analytics wrapper; nothing when there is none.
inline void LogEventText(const engine::World& world, std::string_view event, std::string_view param,
                         std::string_view value) {
    if (AnalyticsLog* log = world.GetServices().Get<AnalyticsLog>())
        log->LogEventParams(event, param, value);
}
inline void LogEventNumber(const engine::World& world, std::string_view event,
                           std::string_view param, double value) {
    if (AnalyticsLog* log = world.GetServices().Get<AnalyticsLog>())
        log->LogEventParams(event, param, value);
}

}  // namespace game
