/*
 * Forwards sound and music requests to the hooks registered with the World, looked up anew on each
 * call, so they may be registered at any time.
 */
#include "game/puzzle/hero_sound.h"

#include "engine/core/world.h"

namespace game {

void PuzzleSound::Play(const engine::World& world, SoundId sound) {
    // Both tests are needed: the service may be absent, and calling an empty std::function throws.
    const auto* hooks = world.GetServices().Get<PuzzleSound>();
    if (hooks && hooks->play) hooks->play(sound);
}

void PuzzleSound::Stop(const engine::World& world, SoundId sound) {
    const auto* hooks = world.GetServices().Get<PuzzleSound>();
    if (hooks && hooks->stop) hooks->stop(sound);
}

void PuzzleSound::Music(const engine::World& world, std::string_view operation) {
    const auto* hooks = world.GetServices().Get<PuzzleSound>();
    if (hooks && hooks->music) hooks->music(operation);
}

}  // namespace game
