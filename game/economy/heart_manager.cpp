#include "game/economy/heart_manager.h"

#include <algorithm>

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
    CachedBalance hearts = Hearts(world);
    int64_t sum = static_cast<int64_t>(hearts.Current(world)) + heartNum;
    hearts.Store(world, static_cast<int>(std::clamp<int64_t>(sum, 0, INT32_MAX)));
    CountDownHeart* countdown = CountDownHeart::InstanceIn(world);
    if (!countdown) return;
    if (heart <= 9)
        countdown->CountDown();
    else
        countdown->StopAll();
}

void HeartManager::SaveHeart(engine::World& world, int heartNum) {
    Hearts(world).Store(world, heartNum);
}

}  // namespace game
