#include "game/adventure/enemy_melee.h"

#include "engine/core/world.h"
#include "engine/scene_rig/skeleton_animation.h"
#include "game/core/event_dispatcher.h"
#include "game/core/sound_player.h"

namespace game {

void EnemyMelee::Attack() {
    if (!Exists() || !attack || die || callAttack) return;
    callAttack = true;
    StartCoroutine(_AttackLoop());
}

const StrikeChoice& EnemyMelee::Choose(float v) const {
    for (const StrikeChoice& choice : family_.strikes)
        if (v > choice.above) return choice;
    return family_.strikes.back();
}

engine::Coroutine EnemyMelee::_AttackLoop() {
    while (true) {
        const float v = family_.strikes.size() > 1 ? GetWorld().Rng().Value() : 1.f;
        const StrikeChoice& choice = Choose(v);
        engine::SkeletonAnimation* skeleton = skeletonAnimation.Get();
        if (skeleton && CurrentAnimation() != choice.animation) {
            skeleton->SetAnimation(choice.animation, false);
            if (!die) skeleton->AddAnimation("idle", false, choice.idleDelay);
        }
        if (!Exists() || !attack || die) co_return;
        co_await engine::WaitForSeconds(GetWorld().Rng().Range(family_.waitMin, family_.waitMax));
    }
}

bool EnemyMelee::IsStrike(std::string_view animation) const {
    for (const StrikeChoice& choice : family_.strikes)
        if (choice.animation == animation) return true;
    return false;
}

void EnemyMelee::OnStrikeEvent(std::string_view name) {
    // Only the strikes land blows; a late event of a strike after death or the fight's end
    // lands nothing.
    if (name != "atk" || !Exists() || die || !attack || !IsStrike(CurrentAnimation())) return;
    if (family_.soundFirst) PlaySound(GetWorld(), family_.sound);
    EventDispatcherExtension::PostEvent(this, EventID::DameToHero, EventParam(atk));
    EventDispatcherExtension::PostEvent(this, EventID::HitHeroMelee);
    if (!family_.soundFirst) PlaySound(GetWorld(), family_.sound);
}

Enemy0::Enemy0()
    : EnemyMelee({{{0.5f, "atk1", 1.3f}, {-1, "atk2", 0.867f}},
                  1.3f,
                  1.45f,
                  SoundId::Enemy0_1Hit,
                  false}) {}

Enemy6::Enemy6()
    : EnemyMelee(
          {{{0.5f, "atk1", 0.933f}, {-1, "atk2", 0.833f}}, 1.9f, 2.15f, SoundId::Enemy6Hit, true}) {
}

Enemy7::Enemy7()
    : EnemyMelee({{{0.66f, "atk1", 0.8f}, {0.33f, "atk2", 0.867f}, {-1, "atk3", 0.833f}},
                  1.9f,
                  2.15f,
                  SoundId::EnemyAttackSword,
                  true}) {}

Enemy9::Enemy9()
    : EnemyMelee({{{0.66f, "atk1", 1.1f}, {0.33f, "atk2", 1.0f}, {-1, "atk3", 1.233f}},
                  2.0f,
                  2.25f,
                  SoundId::Enemy6Hit,
                  true}) {}

}  // namespace game
