/*
 * Builds each effect definition from scratch and returns it by value, so a caller can tweak its
 * copy without touching later ones. The same functions fill kPresets, whose entries share one call
 * form taking a colour. UseGameParticlePresets wraps that array in a table and registers it with a
 * World, where effects can be looked up by preset. Curve keys pair a fraction of a particle's life
 * with a value, and the colour curves end at zero alpha so particles fade out instead of popping.
 */
#include "game/content/particle_presets.h"

#include <array>

#include "engine/core/world.h"
#include "game/content/palette.h"

namespace game::particle_presets {

using namespace engine;
using namespace game::palette;

ParticleEffectDef Hit(Color tint) {
    ParticleEffectDef d;
    d.name = "hit";
    d.duration = 0.3f;
    d.rate = 0;
    // All 12 dots come at time 0 because the rate is 0; the cap of 24 leaves room for two full
    // bursts at once.
    d.bursts = {{0, 12}};
    d.maxParticles = 24;
    d.lifetime = {0.18f, 0.32f};
    d.speed = {2.0f, 4.0f};
    d.size = {0.08f, 0.15f};
    d.shape = EmitShape::Point;
    d.drag = 7;
    d.sizeOverLife = {{0, 1}, {1, 0.2f}};
    d.colorOverLife = {{0, Color{1, 1, 1, 1}}, {0.4f, tint}, {1, tint.WithAlpha(0)}};
    return d;
}

ParticleEffectDef Flame() {
    ParticleEffectDef d;
    d.name = "flame";
    d.duration = 1;
    d.looping = true;
    d.rate = 45;
    // At 45 a second and a longest life of 0.7 s, about 32 particles live at once, so this cap
    // doesn't thin the flame.
    d.maxParticles = 60;
    d.lifetime = {0.35f, 0.7f};
    d.speed = {0.5f, 1.1f};
    d.size = {0.16f, 0.28f};
    d.shape = EmitShape::Cone;
    d.shapeRadius = 0.12f;
    d.coneAngle = 12;
    d.gravity = {0, 0.9f};  // hot air rises
    d.drag = 1;
    d.sizeOverLife = {{0, 0.6f}, {0.25f, 1}, {1, 0}};
    d.colorOverLife = {{0, kFlameCore},
                       {0.3f, kLavaHot},
                       {0.7f, kLavaCool.WithAlpha(0.8f)},
                       {1, kLavaCool.WithAlpha(0)}};
    return d;
}

ParticleEffectDef Sparks() {
    ParticleEffectDef d;
    d.name = "sparks";
    d.duration = 0.2f;
    d.rate = 0;
    d.bursts = {{0, 16}};
    d.maxParticles = 32;
    d.lifetime = {0.25f, 0.55f};
    d.speed = {3.0f, 6.5f};
    d.size = {0.025f, 0.05f};
    d.shape = EmitShape::Cone;
    d.coneAngle = 70;
    // Downward pull bends the wide 70-degree spray into falling arcs, while the drag below slows
    // the fastest streaks.
    d.gravity = {0, -9};
    d.drag = 1.5f;
    d.particleShape = ParticleShape::Spark;
    d.sparkStretch = 0.035f;
    d.colorOverLife = {{0, kSparkCore}, {0.5f, kLavaHot}, {1, kLavaHot.WithAlpha(0)}};
    return d;
}

ParticleEffectDef Burst(Color color) {
    ParticleEffectDef d;
    d.name = "burst";
    d.duration = 0.2f;
    d.rate = 0;
    d.bursts = {{0, 24}};
    d.maxParticles = 48;
    d.lifetime = {0.4f, 0.7f};
    d.speed = {1.5f, 3.5f};
    d.size = {0.12f, 0.24f};
    d.shape = EmitShape::Circle;
    d.shapeRadius = 0.15f;
    d.drag = 4;
    d.sizeOverLife = {{0, 0.5f}, {0.3f, 1.2f}, {1, 0.3f}};
    // The middle key scales the caller's own alpha, so a translucent colour stays in proportion:
    // alpha 0.5 becomes 0.35 at 60% of life.
    d.colorOverLife = {
        {0, color}, {0.6f, color.WithAlpha(color.a * 0.7f)}, {1, color.WithAlpha(0)}};
    return d;
}

ParticleEffectDef CoinBurst() {
    ParticleEffectDef d;
    d.name = "coin burst";
    d.duration = 0.2f;
    d.rate = 0;
    d.bursts = {{0, 14}};
    d.maxParticles = 28;
    d.lifetime = {0.6f, 0.9f};
    d.speed = {3.0f, 5.0f};
    d.size = {0.14f, 0.2f};
    d.rotation = {0, 360};
    d.spin = {-540, 540};
    d.shape = EmitShape::Cone;
    d.coneAngle = 35;
    // A coin thrown straight up at the top speed of 5 stops rising after 5 / 12, about 0.42 s,
    // which is before the shortest life of 0.6 s, so its fall is seen too.
    d.gravity = {0, -12};
    d.particleShape = ParticleShape::Circle;
    d.colorOverLife = {{0, kGold}, {0.7f, kGoldShade}, {1, kGoldShade.WithAlpha(0)}};
    return d;
}

ParticleEffectDef SmokeHiss() {
    ParticleEffectDef d;
    d.name = "smoke hiss";
    d.duration = 0.6f;
    d.rate = 40;
    d.bursts = {{0, 8}};
    // The burst of 8 plus 40 a second for 0.6 s makes 32 puffs in all, below this cap.
    d.maxParticles = 48;
    d.lifetime = {0.6f, 1.0f};
    d.speed = {0.4f, 0.9f};
    d.size = {0.18f, 0.32f};
    d.shape = EmitShape::Box;
    d.boxSize = {0.8f, 0.2f};
    d.gravity = {0, 0.5f};
    d.drag = 1.5f;
    // Puffs end at twice their starting size while their alpha drops to 0, so the steam thins out
    // as it spreads.
    d.sizeOverLife = {{0, 0.6f}, {1, 2}};
    d.colorOverLife = {{0, Color{1, 1, 1, 0.65f}},
                       {0.5f, Color{0.85f, 0.87f, 0.9f, 0.4f}},
                       {1, Color{0.8f, 0.82f, 0.85f, 0}}};
    return d;
}

ParticleEffectDef Aura(Color color) {
    ParticleEffectDef d;
    d.name = "aura";
    d.duration = 1;
    d.looping = true;
    d.rate = 18;
    // Eighteen a second living at most 1.1 s gives about 20 motes at once, within the cap.
    d.maxParticles = 30;
    d.lifetime = {0.7f, 1.1f};
    d.speed = {0.3f, 0.6f};
    d.size = {0.06f, 0.12f};
    d.shape = EmitShape::Box;
    d.boxSize = {0.8f, 0.3f};
    d.sizeOverLife = {{0, 0.3f}, {0.3f, 1}, {1, 0}};
    // Starts transparent so that motes of a looping effect fade in. The 0.6 key mixes in 30% white
    // of the same alpha, which changes the tint but not the opacity.
    d.colorOverLife = {{0, color.WithAlpha(0)},
                       {0.2f, color},
                       {0.6f, Color::Lerp(color, Color{1, 1, 1, color.a}, 0.3f)},
                       {1, color.WithAlpha(0)}};
    return d;
}

ParticleEffectDef BuffRise(Color color) {
    ParticleEffectDef d;
    d.name = "buff rise";
    d.duration = 0.8f;
    d.rate = 40;
    d.bursts = {{0, 18}};
    // Covers the whole effect: 18 at the start plus 40 a second for 0.8 s is 50 motes.
    d.maxParticles = 64;
    d.lifetime = {0.7f, 1.1f};
    d.speed = {1.2f, 2.2f};
    d.size = {0.09f, 0.18f};
    d.rotation = {0, 360};
    d.spin = {-180, 180};
    d.shape = EmitShape::Box;
    d.boxSize = {1.0f, 0.2f};
    d.direction = 90;
    d.drag = 1.2f;
    d.particleShape = ParticleShape::Square;
    d.sizeOverLife = {{0, 0.4f}, {0.25f, 1}, {1, 0.2f}};
    d.colorOverLife = {{0, Color{1, 1, 1, 1}},
                       {0.3f, color},
                       {0.8f, color.WithAlpha(color.a * 0.6f)},
                       {1, color.WithAlpha(0)}};
    return d;
}

}  // namespace game::particle_presets

namespace game {
namespace {

// Order must follow ParticlePreset, because an id is the enumerator's number. The lambdas discard
// the tint for effects that take no colour, giving them the same signature as the rest.
constexpr std::array<engine::ParticlePresetEntry, 8> kPresets{{
    {"Hit", particle_presets::Hit},
    {"Flame", [](engine::Color) { return particle_presets::Flame(); }},
    {"Sparks", [](engine::Color) { return particle_presets::Sparks(); }},
    {"Burst", particle_presets::Burst},
    {"CoinBurst", [](engine::Color) { return particle_presets::CoinBurst(); }},
    {"SmokeHiss", [](engine::Color) { return particle_presets::SmokeHiss(); }},
    {"Aura", particle_presets::Aura},
    {"BuffRise", particle_presets::BuffRise},
}};
// Checks the count only: BuffRise is 7, so 8 entries are required, but two swapped entries would
// still pass.
static_assert(kPresets.size() == static_cast<size_t>(ParticlePreset::BuffRise) + 1);

}  // namespace

std::span<const engine::ParticlePresetEntry> GameParticlePresets() {
    return kPresets;
}

// The table is built on the first call, and later calls register that same object's address.
void UseGameParticlePresets(engine::World& world) {
    static engine::ParticlePresetTable table(kPresets);
    world.GetServices().Set<engine::ParticlePresetTable>(&table);
}

}  // namespace game
