#include "engine/scene_particles/particle_system.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/particles/particle_presets.h"

namespace engine {

ParticleEffectDef MakePresetDef(ParticlePreset preset, Color color) {
    namespace p = particle_presets;
    switch (preset) {
        case ParticlePreset::Hit:
            return p::Hit(color);
        case ParticlePreset::Flame:
            return p::Flame();
        case ParticlePreset::Sparks:
            return p::Sparks();
        case ParticlePreset::Burst:
            return p::Burst(color);
        case ParticlePreset::CoinBurst:
            return p::CoinBurst();
        case ParticlePreset::SmokeHiss:
            return p::SmokeHiss();
        case ParticlePreset::Aura:
            return p::Aura(color);
    }
    return p::Hit(color);
}

uint32_t ParticleSystem::NextSeed() {
    // From the world's seeded source: runs replay, and two effects of one preset differ.
    return static_cast<uint32_t>(GetWorld().Rng().RangeInt(1, 0x7fffffff));
}

ParticleEffect& ParticleSystem::Effect() {
    if (!effect_) {
        ParticleEffectDef def = MakePresetDef(preset, color);
        def.name = Name() + " (" + def.name + ")";
        effect_.emplace(std::move(def), NextSeed());
    }
    return *effect_;
}

void ParticleSystem::SetDefinition(ParticleEffectDef def) {
    effect_.emplace(std::move(def), NextSeed());
    played_ = false;
}

void ParticleSystem::Awake() {
    if (playOnAwake) Play();
}

void ParticleSystem::Play() {
    ParticleEffect& e = Effect();
    e.SetPosition(GetTransform().Position().xy());
    e.Play();
    played_ = true;
}

void ParticleSystem::Stop() {
    if (effect_) effect_->Stop();
}

void ParticleSystem::StopAndClear() {
    if (!effect_) return;
    effect_->Stop();
    effect_->Clear();
}

void ParticleSystem::Update() {
    if (!effect_) return;
    const GameClock& clock = GetWorld().Clock();
    effect_->SetPosition(GetTransform().Position().xy());
    effect_->Update(unscaledTime ? clock.UnscaledDeltaTime() : clock.DeltaTime());
    if (autoDestroy && played_ && !effect_->IsPlaying()) GetWorld().Destroy(GetObject());
}

void ParticleSystem::EmitDraw(DrawList& out) {
    if (effect_) effect_->Draw(out, GetTransform().Position().xy(), sortingLayer, order);
}

}  // namespace engine
