#include "game/economy/x2_speed_puzzle_mng.h"

#include "game/core/key_save.h"
#include "game/economy/economy_context.h"

namespace game {
namespace {

CachedBalance Charges() {
    return {X2SpeedPuzzleMng::x2Speed, X2SpeedPuzzleMng::x2SpeedWorld, KeySave::X2PuzzleNum, 0};
}

}  // namespace

int X2SpeedPuzzleMng::GetX2Num(engine::World& world) {
    return Charges().Load(world);
}

void X2SpeedPuzzleMng::AddX2Num(engine::World& world, int num) {
    CachedBalance charges = Charges();
    charges.Store(world, charges.Current(world) + num);
}

void X2SpeedPuzzleMng::SaveX2Num(engine::World& world, int x2Num) {
    Charges().Store(world, x2Num);
}

}  // namespace game
