#include "game/economy/exp_manager.h"

#include <algorithm>
#include <climits>

#include "engine/log/log.h"
#include "game/core/key_save.h"
#include "game/economy/economy_context.h"

namespace game {
namespace {

CachedBalance Exps(engine::World& world) {
    ExpBalance& cache = world.State<ExpBalance>();
    return {cache.exp, cache.loaded, KeySave::ExpHeroAdv, 0};
}

// A damaged or hand-edited store must not hand the hero a negative total.
int NotBelowZero(int value) {
    if (value < 0) {
        engine::log::Warning("\"{}\" holds {}, below 0: read as 0", KeySave::ExpHeroAdv, value);
        return 0;
    }
    return value;
}

}  // namespace

int ExpManager::GetExp(engine::World& world) {
    CachedBalance exps = Exps(world);
    exps.cache = NotBelowZero(exps.Load(world));
    return exps.cache;
}

void ExpManager::AddExp(engine::World& world, int num) {
    const long long total = static_cast<long long>(GetExp(world)) + num;
    Exps(world).Store(world, static_cast<int>(std::clamp<long long>(total, 0, INT_MAX)));
}

void ExpManager::SaveExp(engine::World& world, int expNum) {
    Exps(world).Store(world, std::max(expNum, 0));
}

}  // namespace game
