#pragma once
// The hero's buff and hit effects: a booster used (BuffAtk, BuffDef, BuffHp) plays its
// particles around the hero; a melee blow (HitHeroMelee) or an arrow or rock (HitHeroRanged)
// its hit particles (a running effect restarts); the kind-8 bullet (HitByEnemy8) shows its
// effect object and plays "no" once, hidden again when it completes. Hits show in training
// too, where the hero loses no health. Changes no number of the battle.
//
// The effects ride with the hero: every frame this object takes the hero's position (`hero`,
// or the scene's HeroAdv when unset), so it may sit anywhere in the scene.

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"

namespace engine {
class ParticleSystem;
class SkeletonAnimation;
}  // namespace engine

namespace game {

class EffectHero : public engine::Behaviour {
  public:
    // --- tunables ---
    engine::Handle<engine::ParticleSystem> effAtkUp, effDefUp, effHpUp;
    engine::Handle<engine::ParticleSystem> effhitMelee, effhitRanged;
    engine::Handle<engine::SkeletonAnimation> skeletonAnimationHitByEnemy8;
    engine::Handle<engine::Object> hero;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

    void PlayEffAtkUp();
    void PlayEffDefUp();
    void PlayEffHpUp();
    void PlayEffHitMelee();
    void PlayEffHitRanged();
    void PlayEffHitByEnemy8();

  private:
    void PlayParticles(engine::ParticleSystem* effect, const char* field);
    void FollowHero();
};

}  // namespace game
