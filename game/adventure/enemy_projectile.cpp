#include "game/adventure/enemy_projectile.h"

#include <cmath>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/physics/collider2d.h"
#include "engine/sprite/sprite_renderer.h"
#include "engine/tween/tween_system.h"
#include "game/adventure/enemies_manager.h"
#include "game/adventure/enemy_adv.h"
#include "game/core/event_dispatcher.h"
#include "game/core/key_tag.h"

namespace game {

void EnemyProjectile::Awake() {
    if (!owner)
        if (engine::Object* parent = GetObject().Parent())
            owner = engine::HandleOf(parent->GetComponentInParent<EnemyAdv>());
    if (!owner)
        engine::log::Error("{} '{}': no enemy owns it", engine::DemangledTypeName(typeid(*this)),
                           Name());
    // At rest the projectile is out of sight and out of reach until the first shot.
    OnOff(false);
}

void EnemyProjectile::OnOff(bool onoff) {
    for (auto* sprite : GetObject().GetComponentsInChildren<engine::SpriteRenderer>(true))
        sprite->SetEnabled(onoff);
    for (auto* collider : GetObject().GetComponents<engine::Collider2D>())
        collider->SetEnabled(onoff);
}

void EnemyProjectile::BackToStart() {
    GetTransform().SetLocalPosition(startPos);
}

void EnemyProjectile::KillFlight() {
    across_.Kill();
    height_.Kill();
}

void EnemyProjectile::Shoot() {
    EnemiesManager* lanes = EnemiesManager::instance.In(GetWorld()).handle.Get();
    engine::Object* hero = lanes ? lanes->Hero.Get() : nullptr;
    if (!hero) return;
    const engine::Vec2 heroAt = hero->GetTransform().Position().xy();
    target = {heroAt.x, heroAt.y + flight_.aimOffset};
    if (engine::Object* marker = g.Get()) marker->GetTransform().SetPosition(target);

    // Only the turn in the screen plane: the pitch of a look along the line of flight, which
    // points the left-facing art at the target.
    engine::Transform& t = GetTransform();
    const engine::Vec2 from = t.Position().xy();
    const engine::Vec2 d = target - from;
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    const float pitch = length > 0 ? -std::asin(d.y / length) * engine::kRadToDeg : 0;
    t.SetLocalRotation(pitch);

    OnOff(true);
    auto* tweens = GetWorld().GetServices().Get<engine::TweenSystem>();
    if (!tweens) {
        engine::log::Error("{} '{}': no tween runner to fly it",
                           engine::DemangledTypeName(typeid(*this)), Name());
        return;
    }
    KillFlight();
    if (!flight_.arc) {
        across_ = tweens->Move(GetObject(), target, flight_.seconds).SetEase(engine::Ease::Linear);
        return;
    }
    // The rock rises 1 above its rest height and falls back to it; at rest height a hero
    // standing at the target is in its way, one who has walked on is not.
    engine::Object* parent = GetObject().Parent();
    const float restY =
        parent ? parent->GetTransform().TransformPoint(startPos.xy()).y : startPos.y;
    across_ = tweens->MoveX(GetObject(), target.x, flight_.seconds).SetEase(engine::Ease::Linear);
    height_ =
        tweens->NewSequence(GetObject())
            .Append(tweens->MoveY(GetObject(), restY + kArcRise, kArcUpSeconds)
                        .SetEase(engine::Ease::OutCubic))
            .Append(
                tweens->MoveY(GetObject(), restY, kArcDownSeconds).SetEase(engine::Ease::InCubic))
            .OnComplete([me = engine::HandleOf(this)] {
                EnemyProjectile* rock = me.Get();
                if (!rock || rock->onTarget) return;
                // Back to rest, which is hidden, as after a hit.
                rock->StopAllCoroutines();
                rock->KillFlight();
                rock->OnOff(false);
                rock->BackToStart();
            });
}

void EnemyProjectile::OnTriggerEnter2D(const engine::TriggerInfo& info) {
    engine::Object* other = info.other.Get();
    if (onTarget || !other || !other->CompareTag(KeyTag::HeroTag)) return;
    onTarget = true;
    KillFlight();
    const float dame = owner ? owner->atk : 0.f;
    EventDispatcherExtension::PostEvent(this, EventID::DameToHero, EventParam(dame));
    EventDispatcherExtension::PostEvent(this, flight_.hitEvent);
    OnOff(false);
    StartCoroutine(_BackAfterHit());
}

engine::Coroutine EnemyProjectile::_BackAfterHit() {
    co_await engine::WaitForSeconds(kRestAfterHit);
    BackToStart();
    onTarget = false;
}

ArrowEnemy2::ArrowEnemy2() : EnemyProjectile({0.7f, 0.4f, false, EventID::HitHeroRanged}) {}
ArrowEnemy5::ArrowEnemy5() : EnemyProjectile({0.75f, 0.5f, false, EventID::HitHeroRanged}) {}
BulletEnemy8::BulletEnemy8() : EnemyProjectile({0.7f, 0.5f, false, EventID::HitByEnemy8}) {}
RockEnemy4::RockEnemy4() : EnemyProjectile({0.1f, 0.4f, true, EventID::HitHeroRanged}) {}

}  // namespace game
