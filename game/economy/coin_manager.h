#pragma once
// The coin balance: a cached int kept in the settings store under "Coins". No object and no
// bounds: spending callers test the balance before they spend.

#include "engine/core/world.h"
#include "game/core/world_slot.h"

namespace game {

// The world's cache (see CachedBalance).
struct CoinBalance {
    int coin = 0;
    bool loaded = false;
};

struct CoinManager {
    // The current world's cache.
    static constexpr WorldField<&CoinBalance::coin> coin{};

    // The cache only (the current world's).
    static int Coin() { return coin; }
    static void SetCoin(int value) { coin = value; }

    // Reads "Coins" (default 0) into the cache and returns it.
    static int GetCoin(engine::World& world);
    // cache += num, written to "Coins" and saved; logs "Sum_Coin" with "Sum_Coins_Addition"
    // (num >= 1) or "Sum_coins_subtraction" (num <= 0, value -num) when analytics exists.
    static void AddCoin(engine::World& world, int num);
    // cache = coinNum, written and saved; logs nothing.
    static void SaveCoin(engine::World& world, int coinNum);
};

}  // namespace game
