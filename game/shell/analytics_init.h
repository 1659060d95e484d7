#pragma once
// The game's analytics wrapper: one persistent instance (made from "Managers/AnalyticsInit");
// the first to start registers itself and survives scene changes, a later one destroys itself.
// On start it logs the app-open event and subscribes to the push-messaging token, which it
// neither stores nor sends. Each operation goes straight to the World's analytics service.
// The instance is the World's AnalyticsLog until it is destroyed; callers find it there and
// skip the call when there is no wrapper.

#include <string_view>

#include "game/core/analytics_log.h"
#include "game/core/singleton_mono.h"

namespace game {

class AnalyticsInit : public SingletonMonoDontDestroy<AnalyticsInit>, public AnalyticsLog {
  public:
    static constexpr WorldInstance<AnalyticsInit> instance{};

    void Start() override;
    void OnDestroy() override;

    void LogEventParams(std::string_view event, std::string_view param,
                        std::string_view value) override;
    void LogEventParams(std::string_view event, std::string_view param, double value) override;
    void PostEventCustom(std::string_view event) override;
};

}  // namespace game
