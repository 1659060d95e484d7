#pragma once
// Ready-made effects in the game's palette. Each returns a definition to tweak or play as is;
// all are world space so a moving emitter leaves its particles behind.

#include "engine/math/vec.h"
#include "engine/particles/particle_effect_def.h"

namespace engine::particle_presets {

// A short white-hot puff of dots where a blow lands; `tint` colours its fading tail.
ParticleEffectDef Hit(Color tint = Color::FromHex(0xFFFFFF));
// Looping flame licking upward (a burning rope, fire traps); Stop lets it die down.
ParticleEffectDef Flame();
// A spray of bright streaks that fall under gravity (metal on metal, a sword blow).
ParticleEffectDef Sparks();
// A round puff that grows and fades (a skill landing, an enemy vanishing).
ParticleEffectDef Burst(Color color);
// Gold coins thrown up and falling back (coin pile, chest, rewards).
ParticleEffectDef CoinBurst();
// Steam hissing up where lava turns to stone.
ParticleEffectDef SmokeHiss();
// Looping motes rising around a character (booster auras).
ParticleEffectDef Aura(Color color);

}  // namespace engine::particle_presets
