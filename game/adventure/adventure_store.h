#pragma once
// The saved battle state the adventure reads and writes, through the World's settings store.

namespace engine {
class SettingsStore;
class World;
}  // namespace engine

namespace game {

// The World's settings store; throws std::runtime_error when the World has none.
engine::SettingsStore& AdventureStoreOf(engine::World& world);
// "AdvState": 0 never played, 1 training, 2 single fight, 3 auto fight.
int AdvStateOf(engine::World& world);
// "CurStage": the stage being fought or last fought (0 when never set).
int CurStageOf(engine::World& world);
// Write "AdvState" / "CurStage" and save the store at once, as every battle transition does.
void SaveAdvState(engine::World& world, int advState);
void SaveCurStage(engine::World& world, int stage);

}  // namespace game
