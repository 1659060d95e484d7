/*
 * Turns an enemy's time in a fight into a chain of strikes. Attack starts one coroutine, which
 * draws a strike, plays it and waits; OnStrikeEvent, called apart from that loop, lands the blow
 * through the subclass's Strike. The two sides share only the flags and the current animation's
 * name, so the animation sets the moment of impact.
 */
#include "game/adventure/enemy_attack_loop.h"

#include "engine/core/world.h"
#include "engine/scene_rig/skeleton_animation.h"
#include "game/core/sound_player.h"

namespace game {

void EnemyAttackLoop::Attack() {
    if (!Exists() || !attack || die || callAttack) return;
    callAttack = true;
    StartCoroutine(_AttackLoop());
}

// The first threshold below the draw wins, so entries must descend: with 0.66, 0.33 and -1, a draw
// of 0.5 takes the second. The list must not be empty.
const StrikeChoice& EnemyAttackLoop::Choose(float v) const {
    for (const StrikeChoice& choice : family_.strikes)
        if (v > choice.above) return choice;
    return family_.strikes.back();
}

engine::Coroutine EnemyAttackLoop::_AttackLoop() {
    while (true) {
        const float v = family_.strikes.size() > 1 ? GetWorld().Rng().Value() : 1.f;
        const StrikeChoice& choice = Choose(v);
        engine::SkeletonAnimation* skeleton = skeletonAnimation.Get();
        // A strike still playing is left to finish, not restarted.
        if (skeleton && CurrentAnimation() != choice.animation) {
            skeleton->SetAnimation(choice.animation, false);
            if (!die) skeleton->AddAnimation("idle", false, choice.idleDelay);
        }
        if (!Exists() || !attack || die) co_return;
        co_await engine::WaitForSeconds(GetWorld().Rng().Range(family_.waitMin, family_.waitMax));
    }
}

bool EnemyAttackLoop::IsStrike(std::string_view animation) const {
    for (const StrikeChoice& choice : family_.strikes)
        if (choice.animation == animation) return true;
    return false;
}

void EnemyAttackLoop::OnStrikeEvent(std::string_view name) {
    // Only the strikes land; a late event of a strike after death or the fight's end lands
    // nothing.
    if (name != "atk" || !Exists() || die || !attack || !IsStrike(CurrentAnimation())) return;
    if (family_.soundFirst) PlaySound(GetWorld(), family_.sound);
    Strike();
    if (!family_.soundFirst) PlaySound(GetWorld(), family_.sound);
}

}  // namespace game
