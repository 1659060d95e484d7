/*
 * Tells the template registry which ParticleSystem fields a template may set and which preset
 * names it may write.
 */
#include "engine/scene_particles/particle_components.h"

#include "engine/render/sorting_layers.h"
#include "engine/scene_particles/particle_system.h"
#include "engine/sprite/sprite_components.h"
#include "engine/templates/component_registry.h"

namespace engine {

void RegisterParticleComponents(ComponentRegistry& registry,
                                std::span<const ParticlePresetEntry> presets) {
    RegisterSortingLayerNames(registry);
    std::vector<std::pair<std::string, ParticlePresetId>> names;
    // The position in `presets` becomes the identifier, so the third entry gets id 2. The World's
    // ParticlePresetTable must hold the same entries in the same order, or a template name would
    // pick another effect.
    for (size_t i = 0; i < presets.size(); ++i)
        names.emplace_back(presets[i].name, static_cast<ParticlePresetId>(i));
    registry.Enum<ParticlePresetId>("ParticlePreset", names);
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
