#pragma once
// What the economy needs from the world it runs in: the settings store and the calendar clock
// (engine services), and the cache of the balance holders. Its optional calls (sounds,
// analytics) go to the World's SoundPlayer and AnalyticsLog when they exist.
//
// The balance holders are static (no scene object), but their cached value belongs to a world
// (its WorldState): a change made before the world's cache was ever loaded reads the store
// first, so the default value of a fresh cache is never written over the player's balance.

#include <cstdint>
#include <string_view>

#include "engine/core/world.h"
#include "engine/store/settings_store.h"
#include "engine/time/date_time.h"
#include "game/core/analytics_log.h"

namespace engine {
class AdService;
}

namespace game {

// The world's settings store; throws std::runtime_error when the world has none.
engine::SettingsStore& StoreOf(engine::World& world);
// The current local date-time of the world's calendar clock; throws when it has none.
engine::DateTime NowOf(engine::World& world);
// The world's advertising service, or null (adverts absent: the call is skipped).
engine::AdService* AdsOf(engine::World& world);

// The balance stored under `key` (`defaultValue` when absent), raised to 0 with a logged
// warning naming the key when the store holds a value below 0 (see game/core/balance.h).
int LoadBalance(const engine::SettingsStore& store, std::string_view key, int defaultValue = 0);

// A cached int balance written through to one store key. `cache` and `loaded` are the
// world's cache of the holder. The balance stays within [0, INT_MAX] (game/core/balance.h).
struct CachedBalance {
    int& cache;
    bool& loaded;
    std::string_view key;
    int defaultValue = 0;

    // Reads the key into the cache (LoadBalance) and returns it.
    int Load(engine::World& world) const;
    // The cache, loaded first when it was never loaded.
    int& Current(engine::World& world) const;
    // cache = value raised to 0 when below it; writes the key; saves the store.
    void Store(engine::World& world, int value) const;
    // Store(the current balance + delta, saturating at INT_MAX and 0); returns the new balance.
    int Add(engine::World& world, int delta) const;
};

}  // namespace game
