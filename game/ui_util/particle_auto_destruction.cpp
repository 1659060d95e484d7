/*
 * The list is built once, in Start, and Update only polls it, so an effect attached later is not
 * waited for.
 */
#include "game/ui_util/particle_auto_destruction.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/scene_particles/particle_system.h"

namespace game {

void ParticleAutoDestruction::Start() {
    particleSystems.clear();
    for (engine::ParticleSystem* effect :
         GetObject().GetComponentsInChildren<engine::ParticleSystem>(true))
        particleSystems.push_back(engine::HandleOf(effect));
}

void ParticleAutoDestruction::Update() {
    // A handle whose effect is gone gives null and counts as finished.
    for (const auto& effect : particleSystems)
        if (engine::ParticleSystem* e = effect.Get(); e && e->IsPlaying()) return;
    GetWorld().Destroy(GetObject());
}

}  // namespace game
