/*
 * Runs one lazily made ParticleEffect for a scene object. Play, or code calling Effect, builds it
 * from the preset; until then Stop, Update and EmitDraw do nothing. Each Update moves the effect
 * to the object, advances it and then decides whether the object is finished.
 */
#include "engine/scene_particles/particle_system.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"

namespace engine {

uint32_t ParticleSystem::NextSeed() {
    // From the world's seeded source: runs replay, and two effects of one preset differ.
    return static_cast<uint32_t>(GetWorld().Rng().RangeInt(1, 0x7fffffff));
}

// Builds the effect once and returns that same one afterwards, so changing `preset` or `color`
// later has no effect on it. A missing table or entry still yields an effect, which keeps the
// error from being logged again on every call.
ParticleEffect& ParticleSystem::Effect() {
    if (!effect_) {
        const auto* table = GetWorld().GetServices().Get<ParticlePresetTable>();
        const ParticlePresetEntry* entry = table ? table->Find(preset) : nullptr;
        ParticleEffectDef def;
        if (entry) {
            def = entry->make(color);
        } else {
            log::Error(
                "ParticleSystem on '{}': {} preset {}; the effect stays empty", Name(),
                table ? "the World's preset table has no" : "the World has no preset table for",
                static_cast<int>(preset));
            def.rate = 0;  // nothing is born
        }
        def.name = Name() + " (" + def.name + ")";
        effect_.emplace(std::move(def), NextSeed());
    }
    return *effect_;
}

void ParticleSystem::SetDefinition(ParticleEffectDef def) {
    effect_.emplace(std::move(def), NextSeed());
    // Clearing this keeps autoDestroy from removing the object before the new effect has been
    // played.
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
    // Checked after the advance, so an effect that ends in this frame is noticed in this frame.
    if (autoDestroy && played_ && !effect_->IsPlaying()) GetWorld().Destroy(GetObject());
}

void ParticleSystem::EmitDraw(DrawList& out) {
    if (effect_) effect_->Draw(out, GetTransform().Position().xy(), sortingLayer, order);
}

}  // namespace engine
