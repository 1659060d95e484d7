#pragma once
// The puzzle x2-speed charges: a cached int kept under "X2PuzzleNum", no bounds.

#include <cstdint>

#include "engine/core/world.h"

namespace game {

struct X2SpeedPuzzleMng {
    static inline int x2Speed = 0;
    // The world whose store `x2Speed` was loaded from (0: none yet).
    static inline uint64_t x2SpeedWorld = 0;

    // The cache only.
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
