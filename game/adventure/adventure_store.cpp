/*
 * Reads and writes the saved battle state and stage number; the four accessors go through
 * AdventureStoreOf, so without a settings store they throw before anything is read or written.
 */
#include "game/adventure/adventure_store.h"

#include <stdexcept>

#include "engine/core/world.h"
#include "engine/store/settings_store.h"
#include "game/core/key_save.h"

namespace game {

engine::SettingsStore& AdventureStoreOf(engine::World& world) {
    auto* store = world.GetServices().Get<engine::SettingsStore>();
    if (!store) throw std::runtime_error("no settings store in this world");
    return *store;
}

int AdvStateOf(engine::World& world) {
    // The default of 0 is also the never-played state, so a fresh save needs no set-up.
    return AdventureStoreOf(world).GetInt(KeySave::AdvState, 0);
}

int CurStageOf(engine::World& world) {
    return AdventureStoreOf(world).GetInt(KeySave::CurStage, 0);
}

void SaveAdvState(engine::World& world, int advState) {
    engine::SettingsStore& store = AdventureStoreOf(world);
    store.SetInt(KeySave::AdvState, advState);
    store.Save();
}

void SaveCurStage(engine::World& world, int stage) {
    engine::SettingsStore& store = AdventureStoreOf(world);
    store.SetInt(KeySave::CurStage, stage);
    store.Save();
}

}  // namespace game
