#pragma once
// Declares the particle component's template fields, with the names of `presets` as the values
// the "preset" field accepts. The program's RegisterAllComponents calls it with its own table.
//
//   { "type": "ParticleSystem",
//     "fields": { "preset": "Smoke", "color": "#FFFFFF", "playOnAwake": false,
//                 "autoDestroy": true, "unscaledTime": false, "sortingLayer": "Foreground",
//                 "order": 2 } }

#include <span>

#include "engine/scene_particles/particle_preset_table.h"

namespace engine {

class ComponentRegistry;

void RegisterParticleComponents(ComponentRegistry& registry,
                                std::span<const ParticlePresetEntry> presets);

}  // namespace engine
