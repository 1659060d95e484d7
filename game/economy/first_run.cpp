/*
 * Grants the starting balances once, using the stored key as the marker.
 */
#include "game/economy/first_run.h"

#include "game/core/key_save.h"
#include "game/economy/economy_context.h"
#include "game/economy/heart_manager.h"
#include "game/economy/x2_speed_puzzle_mng.h"

namespace game {

bool FirstRun::ApplyDefaults(engine::World& world) {
    engine::SettingsStore& store = StoreOf(world);
    // The key's presence counts, not its value.
    if (store.HasKey(KeySave::FirstTimePlay)) return false;
    // This sets the hearts outright, whereas the charges below are added to those already stored.
    HeartManager::SaveHeart(world, kHearts);
    store.SetInt(KeySave::FirstTimePlay, 1);
    X2SpeedPuzzleMng::AddX2Num(world, kX2Charges);
    store.Save();
    return true;
}

}  // namespace game
