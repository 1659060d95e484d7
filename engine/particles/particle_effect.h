#pragma once
// One running particle effect: emits particles by its definition, moves them, and draws them
// as flat shapes. Time only moves when the owner calls Update, so tests and paused games
// control it fully; the random stream comes from the seed, so a seed replays exactly.
//
// Positions: in world space new particles are born at Position() and stay put when the
// emitter moves; in local space particles live relative to the emitter and Draw places them
// around the `origin` it is given.

#include <cstdint>
#include <random>
#include <vector>

#include "engine/draw/draw_list.h"
#include "engine/math/vec.h"
#include "engine/particles/particle_effect_def.h"

namespace engine {

struct Particle {
    Vec2 position;  // world position (world space) or offset from the emitter (local space)
    Vec2 velocity;
    float age = 0;
    float lifetime = 1;
    float startSize = 0.1f;
    float rotation = 0;  // radians
    float spin = 0;      // radians per second
};

class ParticleEffect {
  public:
    // Bad fields of `def` are logged with the effect's name and replaced by safe values.
    explicit ParticleEffect(ParticleEffectDef def, uint32_t seed = 1);

    const ParticleEffectDef& Def() const { return def_; }

    // Starts emitting from the beginning of the timeline; on a running effect this restarts
    // it (bursts fire again). Live particles are kept.
    void Play();
    // No more births; the live particles finish their lives.
    void Stop();
    // Removes every live particle at once; emission goes on if it was running.
    void Clear();
    // True while emitting or while any particle is alive.
    bool IsPlaying() const { return emitting_ || !particles_.empty(); }
    bool IsEmitting() const { return emitting_; }

    // The emitter's world position, used for births in world space.
    void SetPosition(Vec2 worldPosition) { position_ = worldPosition; }
    Vec2 Position() const { return position_; }

    // Advances by `dt` seconds: ages and moves the live particles, then emits what the
    // timeline asks for in that interval (each newborn already aged by the part of `dt` after
    // its birth, so long frames do not clump births). dt <= 0 does nothing.
    void Update(float dt);

    // Appends one shape per visible particle, oldest first, all with the given sort key.
    // `origin` is the emitter's world position, used by local-space particles.
    void Draw(DrawList& list, Vec2 origin, int sortingLayer, int order) const;

    const std::vector<Particle>& Particles() const { return particles_; }
    int ParticleCount() const { return static_cast<int>(particles_.size()); }

  private:
    void Validate();
    void AdvanceParticles(float dt);
    void Emit(int count, float age);
    void Integrate(Particle& p, float dt) const;
    float Uniform(float lo, float hi);
    float Uniform(const FloatRange& r) { return Uniform(r.min, r.max); }

    ParticleEffectDef def_;
    std::mt19937 rng_;
    std::vector<Particle> particles_;
    Vec2 position_;
    float time_ = 0;      // seconds into the current cycle
    int cycle_ = 0;       // cycles completed since Play
    long long born_ = 0;  // rate births made since Play
    bool emitting_ = false;
};

}  // namespace engine
