#include "game/puzzle/hero_sound.h"

#include "engine/core/world.h"

namespace game {

void PuzzleSound::Play(const engine::World& world, std::string_view operation) {
    const auto* sound = world.GetServices().Get<PuzzleSound>();
    if (sound && sound->play) sound->play(operation);
}

void PuzzleSound::Music(const engine::World& world, std::string_view operation) {
    const auto* sound = world.GetServices().Get<PuzzleSound>();
    if (sound && sound->music) sound->music(operation);
}

}  // namespace game
