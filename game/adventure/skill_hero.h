#pragma once
// The large effect of each hero skill, played when the hero's cast deals its damage:
// HeroSkill1 shows the skill-1 effect object at PointSkill1 and plays its "skill1" once,
// HeroSkill2 the skill-2 object at PointSkill2 with "skill2". Each object is hidden again when
// its animation completes; a cast while one still plays restarts it. Changes no number of the
// battle. Runs on the game clock, so the x2 speed speeds it.

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"

namespace engine {
class SkeletonAnimation;
}

namespace game {

class SkillHero : public engine::Behaviour {
  public:
    // --- tunables ---
    engine::Handle<engine::SkeletonAnimation> skeletonAnimationSkill1, skeletonAnimationSkill2;
    engine::Handle<engine::Object> PointSkill1, PointSkill2;

    void Awake() override;
    void Start() override;

    void PlaySkill1();
    void PlaySkill2();
};

// Shows `effect` at `point` and plays `animation` once on it (hidden again by its completion).
// Logs and does nothing when either is missing.
void PlayEffectOnce(const engine::Behaviour& owner, engine::SkeletonAnimation* effect,
                    const engine::Object* point, const char* animation);
// Hides the effect's object whenever one of its animations completes.
void HideWhenDone(engine::SkeletonAnimation* effect);

}  // namespace game
