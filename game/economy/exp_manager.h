#pragma once
// The adventure hero's total experience: a cached int kept in the settings store under
// "ExpHeroAdv". No object. The total never goes below 0 and stops at the int's limit: a
// change past either end stops there (a stored value below 0 is read as 0).

#include "engine/core/world.h"
#include "game/core/world_slot.h"

namespace game {

// The world's cache (see CachedBalance).
struct ExpBalance {
    int exp = 0;
    bool loaded = false;
};

struct ExpManager {
    // The current world's cache.
    static constexpr WorldField<&ExpBalance::exp> exp{};

    // The cache only (the current world's): the `Exp` property.
    static int Exp() { return exp; }
    static void SetExp(int value) { exp = value; }

    // Reads "ExpHeroAdv" (default 0) into the cache and returns it.
    static int GetExp(engine::World& world);
    // The saved total + num (within [0, INT_MAX]), written to "ExpHeroAdv" and saved.
    static void AddExp(engine::World& world, int num);
    // The total = expNum (0 when below), written and saved.
    static void SaveExp(engine::World& world, int expNum);
};

}  // namespace game
