/*
 * Shows a one-shot effect for each of the hero's two skills. Awake hooks the hiding callback to
 * both effects and hides them, Start ties the two events to PlaySkill1 and PlaySkill2, and each
 * play shows the object again until its animation completes.
 */
#include "game/adventure/skill_hero.h"

#include "engine/core/object.h"
#include "engine/log/log.h"
#include "engine/scene_rig/skeleton_animation.h"
#include "game/core/event_dispatcher.h"

namespace game {

void HideWhenDone(engine::SkeletonAnimation* effect) {
    if (!effect) return;
    // The callback keeps a handle rather than the raw pointer and checks it before use, so a
    // destroyed effect is never touched.
    effect->onComplete = [h = engine::HandleOf(effect)](std::string_view) {
        if (engine::SkeletonAnimation* done = h.Get()) done->GetObject().SetActive(false);
    };
}

void PlayEffectOnce(const engine::Behaviour& owner, engine::SkeletonAnimation* effect,
                    const engine::Object* point, const char* animation) {
    if (!effect) {
        engine::log::Error("{} '{}': no effect object for \"{}\"", owner.TypeName(), owner.Name(),
                           animation);
        return;
    }
    effect->GetObject().SetActive(true);
    // Without a point the effect still plays, at the place it already has.
    if (point) effect->GetTransform().SetPosition(point->GetTransform().Position());
    effect->SetAnimation(animation, false);
}

void SkillHero::Awake() {
    for (auto* effect : {skeletonAnimationSkill1.Get(), skeletonAnimationSkill2.Get()}) {
        HideWhenDone(effect);
        if (effect) effect->GetObject().SetActive(false);
    }
}

void SkillHero::Start() {
    EventDispatcherExtension::RegisterListener(this, EventID::HeroSkill1, [this] { PlaySkill1(); });
    EventDispatcherExtension::RegisterListener(this, EventID::HeroSkill2, [this] { PlaySkill2(); });
}

void SkillHero::PlaySkill1() {
    PlayEffectOnce(*this, skeletonAnimationSkill1.Get(), PointSkill1.Get(), "skill1");
}

void SkillHero::PlaySkill2() {
    PlayEffectOnce(*this, skeletonAnimationSkill2.Get(), PointSkill2.Get(), "skill2");
}

}  // namespace game
