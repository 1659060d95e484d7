/*
 * Passes game events on to the world's analytics service, which is looked up again for each call
 * and not kept. Start has to claim the single instance before it registers the object as
 * AnalyticsLog, and OnDestroy takes that registration back. Without a service the events are
 * dropped, and only Start logs the lack.
 */
#include "game/shell/analytics_init.h"

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/services/analytics_service.h"

namespace game {
namespace {

engine::AnalyticsService* ServiceOf(const engine::World& world) {
    return world.GetServices().Get<engine::AnalyticsService>();
}

}  // namespace

void AnalyticsInit::Start() {
    // A duplicate must stop here, or it would register itself as well and log the app-open event a
    // second time.
    if (!ClaimInstance(instance)) return;
    GetWorld().GetServices().Set<AnalyticsLog>(this);
    auto* service = ServiceOf(GetWorld());
    if (!service) {
        engine::log::Error("AnalyticsInit: the world has no analytics service; events are dropped");
        return;
    }
    service->LogAppOpen();
    // The token is only acknowledged: nothing of it is kept or sent anywhere.
    service->OnTokenReceived([](const std::string&) {});
}

void AnalyticsInit::OnDestroy() {
    // A duplicate that never registered is torn down through here too, so `this` names whose entry
    // is meant.
    GetWorld().GetServices().Remove<AnalyticsLog>(this);
    SingletonMonoDontDestroy::OnDestroy();
}

void AnalyticsInit::LogEventParams(std::string_view event, std::string_view param,
                                   std::string_view value) {
    if (auto* service = ServiceOf(GetWorld())) service->LogEvent(event, param, value);
}

void AnalyticsInit::LogEventParams(std::string_view event, std::string_view param, double value) {
    if (auto* service = ServiceOf(GetWorld())) service->LogEvent(event, param, value);
}

void AnalyticsInit::PostEventCustom(std::string_view event) {
    if (auto* service = ServiceOf(GetWorld())) service->LogEvent(event);
}

}  // namespace game
