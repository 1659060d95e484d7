#pragma once
// The heart (life) balance: a cached int kept in the settings store under "Heart". It never
// goes below 0 and stops at INT_MAX (game/core/balance.h); rewards may take it past 10, but
// regeneration only runs while it is 9 or less.

#include "engine/core/world.h"
#include "game/core/world_slot.h"

namespace game {

// The world's cache (see CachedBalance).
struct HeartBalance {
    int heart = 0;
    bool loaded = false;
};

struct HeartManager {
    // The current world's cache.
    static constexpr WorldField<&HeartBalance::heart> heart{};

    // The cache only (the current world's).
    static int Heart() { return heart; }
    static void SetHeart(int value) { heart = value; }

    // Reads "Heart" (default 0, a stored value below 0 read as 0) into the cache and returns it.
    static int GetHeart(engine::World& world);
    // heart += heartNum, saturating at INT_MAX and 0, written and saved. Then, when the world has a
    // heart countdown: 9 or fewer hearts start it (CountDown), 10 or more stop it (StopAll).
    static void AddHeart(engine::World& world, int heartNum);
    // heart = heartNum (0 when below), written and saved; the countdown is left alone.
    static void SaveHeart(engine::World& world, int heartNum);
};

}  // namespace game
