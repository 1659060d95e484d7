#pragma once
// The coin balance: a cached int kept in the settings store under "Coins". No object. Spending
// callers test the balance before they spend; the balance itself stays within [0, INT_MAX]
// (game/core/balance.h): a change past either end stops there.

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

    // Reads "Coins" (default 0, a stored value below 0 read as 0) into the cache and returns it.
    static int GetCoin(engine::World& world);
    // cache += num (saturating at INT_MAX and 0), written to "Coins" and saved; logs "Sum_Coin"
    // with "Sum_Coins_Addition" (num >= 1) or "Sum_coins_subtraction" (num <= 0, value -num) when
    // analytics exists.
    static void AddCoin(engine::World& world, int num);
    // cache = coinNum (0 when below), written and saved; logs nothing.
    static void SaveCoin(engine::World& world, int coinNum);
};

}  // namespace game
