/*
 * Keeps the heart balance through a CachedBalance over the world's cache, and lets AddHeart alone
 * steer the countdown.
 */
#include "game/economy/heart_manager.h"

#include "game/core/key_save.h"
#include "game/economy/count_down_heart.h"
#include "game/economy/economy_context.h"

namespace game {
namespace {

CachedBalance Hearts(engine::World& world) {
    HeartBalance& cache = world.State<HeartBalance>();
    return {cache.heart, cache.loaded, KeySave::Heart, 0};
}

}  // namespace

int HeartManager::GetHeart(engine::World& world) {
    return Hearts(world).Load(world);
}

void HeartManager::AddHeart(engine::World& world, int heartNum) {
    Hearts(world).Add(world, heartNum);
    CountDownHeart* countdown = CountDownHeart::InstanceIn(world);
    if (!countdown) return;
    // Spending one of 10 hearts leaves 9 and starts the countdown; gaining one at 9 stops it.
    // Repeated starts are harmless because CountDown ignores them while counting.
    if (heart <= 9)
        countdown->CountDown();
    else
        countdown->StopAll();
}

void HeartManager::SaveHeart(engine::World& world, int heartNum) {
    Hearts(world).Store(world, heartNum);
}

}  // namespace game
