#pragma once
// Declares the particle component's template fields. The program's RegisterAllComponents calls
// it.
//
//   { "type": "ParticleSystem",
//     "fields": { "preset": "Burst", "color": "#FF5A1F", "playOnAwake": false,
//                 "autoDestroy": true, "unscaledTime": false, "sortingLayer": "Foreground",
//                 "order": 2 } }
//
// Presets: Hit, Flame, Sparks, Burst, CoinBurst, SmokeHiss, Aura.

namespace engine {

class ComponentRegistry;

void RegisterParticleComponents(ComponentRegistry& registry);

}  // namespace engine
