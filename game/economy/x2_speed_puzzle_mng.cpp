/*
 * Reads, adds to and overwrites the x2-speed charges, each through a CachedBalance built for that
 * call.
 */
#include "game/economy/x2_speed_puzzle_mng.h"

#include "game/core/key_save.h"
#include "game/economy/economy_context.h"

namespace game {
namespace {

// The result refers into the world's state rather than copying it, so it must not outlive that
// world.
CachedBalance Charges(engine::World& world) {
    X2SpeedCharges& cache = world.State<X2SpeedCharges>();
    return {cache.x2Speed, cache.loaded, KeySave::X2PuzzleNum, 0};
}

}  // namespace

int X2SpeedPuzzleMng::GetX2Num(engine::World& world) {
    return Charges(world).Load(world);
}

void X2SpeedPuzzleMng::AddX2Num(engine::World& world, int num) {
    Charges(world).Add(world, num);
}

void X2SpeedPuzzleMng::SaveX2Num(engine::World& world, int x2Num) {
    Charges(world).Store(world, x2Num);
}

}  // namespace game
