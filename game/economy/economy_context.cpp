#include "game/economy/economy_context.h"

#include <stdexcept>

#include "engine/services/ad_service.h"
#include "engine/time/calendar_clock.h"
#include "game/core/optional_managers.h"

namespace game {

const EconomyHooks& EconomyHooks::Of(const engine::World& world) {
    static const EconomyHooks none;
    const auto* set = world.GetServices().Get<EconomyHooks>();
    return set ? *set : none;
}

engine::SettingsStore& StoreOf(engine::World& world) {
    auto* store = world.GetServices().Get<engine::SettingsStore>();
    if (!store) throw std::runtime_error("no settings store in this world");
    return *store;
}

engine::DateTime NowOf(engine::World& world) {
    auto* clock = world.GetServices().Get<engine::CalendarClock>();
    if (!clock) throw std::runtime_error("no calendar clock in this world");
    return clock->Now();
}

engine::AdService* AdsOf(engine::World& world) {
    return world.GetServices().Get<engine::AdService>();
}

void LogEventText(engine::World& world, std::string_view event, std::string_view param,
                  std::string_view value) {
    const OptionalManagers& managers = OptionalManagers::Of(world);
    if (managers.logEventText) managers.logEventText(event, param, value);
}

int CachedBalance::Load(engine::World& world) const {
    cache = StoreOf(world).GetInt(key, defaultValue);
    loadedWorld = world.Id();
    return cache;
}

int& CachedBalance::Current(engine::World& world) const {
    if (loadedWorld != world.Id()) Load(world);
    return cache;
}

void CachedBalance::Store(engine::World& world, int value) const {
    cache = value;
    loadedWorld = world.Id();
    engine::SettingsStore& store = StoreOf(world);
    store.SetInt(key, value);
    store.Save();
}

}  // namespace game
