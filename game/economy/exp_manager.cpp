#include "game/economy/exp_manager.h"

#include "game/core/key_save.h"
#include "game/economy/economy_context.h"

namespace game {
namespace {

// Within [0, INT_MAX] like every balance (CachedBalance, game/core/balance.h): a damaged or
// hand-edited store must not hand the hero a negative total.
CachedBalance Exps(engine::World& world) {
    ExpBalance& cache = world.State<ExpBalance>();
    return {cache.exp, cache.loaded, KeySave::ExpHeroAdv, 0};
}

}  // namespace

int ExpManager::GetExp(engine::World& world) {
    return Exps(world).Load(world);
}

void ExpManager::AddExp(engine::World& world, int num) {
    // From the saved total, as the game's other adventure balances count.
    CachedBalance exps = Exps(world);
    exps.Load(world);
    exps.Add(world, num);
}

void ExpManager::SaveExp(engine::World& world, int expNum) {
    Exps(world).Store(world, expNum);
}

}  // namespace game
