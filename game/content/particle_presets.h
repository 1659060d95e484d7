#pragma once
// The game's ready-made particle effects, in its palette. Each returns a definition to tweak or
// play as is; all are world space so a moving emitter leaves its particles behind.
//
// ParticlePreset names them for ParticleSystem and templates ("preset": "Flame"): the game
// registers them in each World with UseGameParticlePresets and hands the same entries to
// RegisterParticleComponents.

#include <cstdint>
#include <span>

#include "engine/math/vec.h"
#include "engine/particles/particle_effect_def.h"
#include "engine/scene_particles/particle_preset_table.h"

namespace engine {
class World;
}

namespace game {

enum class ParticlePreset : uint16_t {
    Hit,
    Flame,
    Sparks,
    Burst,
    CoinBurst,
    SmokeHiss,
    Aura,
    BuffRise
};

constexpr engine::ParticlePresetId PresetId(ParticlePreset preset) {
    return static_cast<engine::ParticlePresetId>(preset);
}

// In ParticlePreset order; the tint colours Hit, Burst, Aura and BuffRise (the others have their
// own).
std::span<const engine::ParticlePresetEntry> GameParticlePresets();

// Registers a table of GameParticlePresets() as `world`'s ParticlePresetTable. The table never
// changes and lives to the end of the program, so every World may share it.
void UseGameParticlePresets(engine::World& world);

namespace particle_presets {

// A short white-hot puff of dots where a blow lands; `tint` colours its fading tail.
engine::ParticleEffectDef Hit(engine::Color tint = engine::Color::FromHex(0xFFFFFF));
// Looping flame licking upward (a burning rope, fire traps); Stop lets it die down.
engine::ParticleEffectDef Flame();
// A spray of bright streaks that fall under gravity (metal on metal, a sword blow).
engine::ParticleEffectDef Sparks();
// A round puff that grows and fades (a skill landing, an enemy vanishing).
engine::ParticleEffectDef Burst(engine::Color color);
// Gold coins thrown up and falling back (coin pile, chest, rewards).
engine::ParticleEffectDef CoinBurst();
// Steam hissing up where lava turns to stone.
engine::ParticleEffectDef SmokeHiss();
// Looping motes rising around a character (booster auras).
engine::ParticleEffectDef Aura(engine::Color color);
// A one-shot shower of motes rising from a character's feet (a booster taking effect).
engine::ParticleEffectDef BuffRise(engine::Color color);

}  // namespace particle_presets

}  // namespace game
