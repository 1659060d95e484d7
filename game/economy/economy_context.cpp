/*
 * Reaches the world's services for the economy and implements the balance that is cached and
 * written through to the store. The store and the clock are required, so their accessors throw,
 * while adverts may be null. CachedBalance holds references, so its const methods still change the
 * world's cache. Changes made by Add end in Store, which clamps, writes and saves.
 */
#include "game/economy/economy_context.h"

#include <stdexcept>

#include "engine/log/log.h"
#include "engine/services/ad_service.h"
#include "engine/time/calendar_clock.h"
#include "game/core/balance.h"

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

int LoadBalance(const engine::SettingsStore& store, std::string_view key, int defaultValue) {
    const int stored = store.GetInt(key, defaultValue);
    if (stored < 0)
        engine::log::Warning("settings key \"{}\" holds the balance {}, below 0: read as 0", key,
                             stored);
    // Only the returned value is raised to 0; the store keeps the negative number until the next
    // Store.
    return ClampedBalance(stored);
}

int CachedBalance::Load(engine::World& world) const {
    cache = LoadBalance(StoreOf(world), key, defaultValue);
    loaded = true;
    return cache;
}

int& CachedBalance::Current(engine::World& world) const {
    // Without this load, adding 3 to a saved 12 on a fresh cache would store 3 instead of 15.
    if (!loaded) Load(world);
    return cache;
}

void CachedBalance::Store(engine::World& world, int value) const {
    cache = ClampedBalance(value);
    loaded = true;
    engine::SettingsStore& store = StoreOf(world);
    store.SetInt(key, cache);
    store.Save();
}

int CachedBalance::Add(engine::World& world, int delta) const {
    Store(world, SaturatingAdd(Current(world), delta));
    return cache;
}

}  // namespace game
