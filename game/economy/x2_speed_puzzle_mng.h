#pragma once
// The puzzle x2-speed charges: a cached int kept under "X2PuzzleNum", no bounds.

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

    // Reads "X2PuzzleNum" (default 0) into the cache and returns it.
    static int GetX2Num(engine::World& world);
    // cache += num, written and saved.
    static void AddX2Num(engine::World& world, int num);
    // cache = x2Num, written and saved.
    static void SaveX2Num(engine::World& world, int x2Num);
};

}  // namespace game
