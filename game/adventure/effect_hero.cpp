/*
 * Turns battle events into effects that play at the hero's position. Start ties each event to a
 * Play method and settles which object to follow; the five particle effects then share
 * PlayParticles, while the skeleton effect goes through PlayEffectOnce. Each of these paths calls
 * FollowHero first, and LateUpdate keeps the position current between events.
 */
#include "game/adventure/effect_hero.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/scene_particles/particle_system.h"
#include "engine/scene_rig/skeleton_animation.h"
#include "game/adventure/hero_adv.h"
#include "game/adventure/skill_hero.h"
#include "game/core/event_dispatcher.h"

namespace game {

void EffectHero::Awake() {
    HideWhenDone(skeletonAnimationHitByEnemy8.Get());
    // Starts hidden, so nothing shows before the first HitByEnemy8.
    if (auto* effect = skeletonAnimationHitByEnemy8.Get()) effect->GetObject().SetActive(false);
}

void EffectHero::Start() {
    using E = EventDispatcherExtension;
    E::RegisterListener(this, EventID::BuffAtk, [this] { PlayEffAtkUp(); });
    E::RegisterListener(this, EventID::BuffDef, [this] { PlayEffDefUp(); });
    E::RegisterListener(this, EventID::BuffHp, [this] { PlayEffHpUp(); });
    E::RegisterListener(this, EventID::HitHeroMelee, [this] { PlayEffHitMelee(); });
    E::RegisterListener(this, EventID::HitHeroRanged, [this] { PlayEffHitRanged(); });
    E::RegisterListener(this, EventID::HitByEnemy8, [this] { PlayEffHitByEnemy8(); });
    // A hero set beforehand wins; the scene is searched only when the handle gives nothing.
    if (!hero) {
        if (HeroAdv* found = GetWorld().FindObjectOfType<HeroAdv>(true))
            hero = found->GetObject().GetHandle();
        else
            engine::log::Error("EffectHero '{}': no hero to follow in the scene", Name());
    }
    FollowHero();
}

void EffectHero::LateUpdate() {
    FollowHero();
}

void EffectHero::FollowHero() {
    // With the hero gone the object stays at its last position.
    if (const engine::Object* target = hero.Get())
        GetTransform().SetPosition(target->GetTransform().Position());
}

// `field` serves only the log, to tell which handle was left unset.
void EffectHero::PlayParticles(engine::ParticleSystem* effect, const char* field) {
    if (!effect) {
        engine::log::Error("EffectHero '{}': {} is not set", Name(), field);
        return;
    }
    // An event can come before this frame's LateUpdate; without this the burst would start where
    // the hero stood a frame ago.
    FollowHero();
    effect->Play();
}

void EffectHero::PlayEffAtkUp() {
    PlayParticles(effAtkUp.Get(), "effAtkUp");
}
void EffectHero::PlayEffDefUp() {
    PlayParticles(effDefUp.Get(), "effDefUp");
}
void EffectHero::PlayEffHpUp() {
    PlayParticles(effHpUp.Get(), "effHpUp");
}
void EffectHero::PlayEffHitMelee() {
    PlayParticles(effhitMelee.Get(), "effhitMelee");
}
void EffectHero::PlayEffHitRanged() {
    PlayParticles(effhitRanged.Get(), "effhitRanged");
}

void EffectHero::PlayEffHitByEnemy8() {
    FollowHero();
    PlayEffectOnce(*this, skeletonAnimationHitByEnemy8.Get(), nullptr, "no");
}

}  // namespace game
