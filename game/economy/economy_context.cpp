#include "game/economy/economy_context.h"

#include <stdexcept>

#include "engine/services/ad_service.h"
#include "engine/time/calendar_clock.h"

namespace game {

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

int CachedBalance::Load(engine::World& world) const {
    cache = StoreOf(world).GetInt(key, defaultValue);
    loaded = true;
    return cache;
}

int& CachedBalance::Current(engine::World& world) const {
    if (!loaded) Load(world);
    return cache;
}

void CachedBalance::Store(engine::World& world, int value) const {
    cache = value;
    loaded = true;
    engine::SettingsStore& store = StoreOf(world);
    store.SetInt(key, value);
    store.Save();
}

}  // namespace game
