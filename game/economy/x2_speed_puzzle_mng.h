#pragma once
// The puzzle x2-speed charges: a cached int kept under "X2PuzzleNum", within [0, INT_MAX]
// (game/core/balance.h).

#include "engine/core/world.h"
#include "game/core/world_slot.h"

namespace game {

// The world's cache (see CachedBalance).
struct X2SpeedCharges {
    int x2Speed = 0;
    bool loaded = false;
};

struct X2SpeedPuzzleMng {
    // The current world's cache.
    static constexpr WorldField<&X2SpeedCharges::x2Speed> x2Speed{};

    // The cache only (the current world's).
    static int X2Speed() { return x2Speed; }
    static void SetX2Speed(int value) { x2Speed = value; }

    // Reads "X2PuzzleNum" (default 0, a stored value below 0 read as 0) into the cache and
    // returns it.
    static int GetX2Num(engine::World& world);
    // cache += num (saturating at INT_MAX and 0), written and saved.
    static void AddX2Num(engine::World& world, int num);
    // cache = x2Num (0 when below), written and saved.
    static void SaveX2Num(engine::World& world, int x2Num);
};

}  // namespace game
