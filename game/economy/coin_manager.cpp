/*
 * Keeps the coin balance by handing reads, changes and saves to a CachedBalance built from the
 * world's CoinBalance, and logs each AddCoin.
 */
#include "game/economy/coin_manager.h"

#include "game/core/analytics_log.h"
#include "game/core/key_save.h"
#include "game/economy/economy_context.h"

namespace game {
namespace {

CachedBalance Coins(engine::World& world) {
    CoinBalance& cache = world.State<CoinBalance>();
    return {cache.coin, cache.loaded, KeySave::Coins, 0};
}

}  // namespace

int CoinManager::GetCoin(engine::World& world) {
    return Coins(world).Load(world);
}

void CoinManager::AddCoin(engine::World& world, int num) {
    Coins(world).Add(world, num);
    // A num of -5 is logged as a subtraction of 5; widening to double first keeps the negation of
    // INT_MIN from overflowing.
    if (num >= 1)
        LogEventNumber(world, "Sum_Coin", "Sum_Coins_Addition", num);
    else
        LogEventNumber(world, "Sum_Coin", "Sum_coins_subtraction", -static_cast<double>(num));
}

void CoinManager::SaveCoin(engine::World& world, int coinNum) {
    Coins(world).Store(world, coinNum);
}

}  // namespace game
