#pragma once
// A particle effect on a scene object (hit puffs, flames, sparks, bursts): one ParticleEffect
// (engine/particles) made from a preset of the World's ParticlePresetTable or a definition
// given by code, born at the object's world position and drawn with the scene. A preset the
// World cannot make is logged with the object's name, and the effect stays empty.
//
// Timing: advanced in its Update by the scaled frame time (pause freezes it), or by the real
// frame time with `unscaledTime`. An inactive object's effect does not move.
//
// Life: with `playOnAwake` it starts when the object wakes. With `autoDestroy` the object is
// destroyed (queued) in the first Update after a played effect has finished: no more emission
// and no live particle. An effect that never played keeps its object.

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/core/behaviour.h"
#include "engine/math/vec.h"
#include "engine/particles/particle_effect.h"
#include "engine/scene_particles/particle_preset_table.h"
#include "engine/sprite/draw_source.h"

namespace engine {

class ParticleSystem : public Behaviour, public DrawSource {
  public:
    // --- tunables (read when the effect is first needed) ---
    ParticlePresetId preset{};  // the table's first entry unless set
    Color color{1, 1, 1, 1};    // the tint handed to the preset
    bool playOnAwake = true;
    bool autoDestroy = false;
    bool unscaledTime = false;
    int sortingLayer = 0;  // engine/render/sorting_layers.h; templates write it by name
    int order = 0;

    void Awake() override;
    void Update() override;

    // Starts from the beginning (a running effect restarts: its bursts fire again).
    void Play();
    // No more births; the live particles finish their lives.
    void Stop();
    // Stop and remove every live particle at once.
    void StopAndClear();
    // Emitting or any particle alive.
    bool IsPlaying() const { return effect_ && effect_->IsPlaying(); }
    bool IsEmitting() const { return effect_ && effect_->IsEmitting(); }
    int ParticleCount() const { return effect_ ? effect_->ParticleCount() : 0; }

    // Replaces the effect by one of this definition (what was alive is dropped; not playing).
    void SetDefinition(ParticleEffectDef def);
    // The effect, made from the preset on first use.
    ParticleEffect& Effect();

    // DrawSource: the live particles, in world units.
    void EmitDraw(DrawList& out) override;
    bool IsDrawing() const override { return effect_ && effect_->ParticleCount() > 0; }

  private:
    uint32_t NextSeed();

    std::optional<ParticleEffect> effect_;
    bool played_ = false;
};

}  // namespace engine
