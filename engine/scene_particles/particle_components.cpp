#include "engine/scene_particles/particle_components.h"

#include "engine/render/sorting_layers.h"
#include "engine/scene_particles/particle_system.h"
#include "engine/sprite/sprite_components.h"
#include "engine/templates/component_registry.h"

namespace engine {

void RegisterParticleComponents(ComponentRegistry& registry) {
    RegisterSortingLayerNames(registry);
    registry.Enum<ParticlePreset>("ParticlePreset", {{"Hit", ParticlePreset::Hit},
                                                     {"Flame", ParticlePreset::Flame},
                                                     {"Sparks", ParticlePreset::Sparks},
                                                     {"Burst", ParticlePreset::Burst},
                                                     {"CoinBurst", ParticlePreset::CoinBurst},
                                                     {"SmokeHiss", ParticlePreset::SmokeHiss},
                                                     {"Aura", ParticlePreset::Aura}});
    using P = ParticleSystem;
    registry.Register<P>("ParticleSystem")
        .Field("preset", &P::preset)
        .Field("color", &P::color)
        .Field("playOnAwake", &P::playOnAwake)
        .Field("autoDestroy", &P::autoDestroy)
        .Field("unscaledTime", &P::unscaledTime)
        .Setter<SortingLayerId>(
            "sortingLayer", [](P& p, SortingLayerId v) { p.sortingLayer = static_cast<int>(v); })
        .Field("order", &P::order);
}

}  // namespace engine
