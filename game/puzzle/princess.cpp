/*
 * Handles the princess's death and her run to the hero. Contacts on her body and on the head
 * sensor both end in PrincessDie, which records the cause and starts a coroutine that plays the
 * animation, posts Lose and hides her. The run moves the skeleton's object frame by frame on
 * unscaled time. Both Awake methods search the hierarchy for a link that was left empty.
 */
#include "game/puzzle/princess.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/physics/collider2d.h"
#include "engine/scene_rig/skeleton_animation.h"
#include "game/core/event_dispatcher.h"
#include "game/core/key_tag.h"
#include "game/core/sound_player.h"
#include "game/puzzle/puzzle_layers.h"

namespace game {

void Princess::Awake() {
    if (!skeletonAnimation)
        if (auto* s = GetObject().GetComponentInChildren<engine::SkeletonAnimation>(true))
            skeletonAnimation = engine::HandleOf(s);
}

void Princess::OnCollisionEnter2D(const engine::CollisionInfo& info) {
    // Her head sensor is a trigger on her body; only her own collider's contacts count here.
    engine::Component* own = info.ownCollider.Get();
    if (!own || &own->GetObject() != &GetObject()) return;
    engine::Object* other = info.other.Get();
    if (!other) return;
    if (other->Layer() == PuzzleLayers::Lava || other->CompareTag(KeyTag::FallDie) ||
        other->CompareTag(KeyTag::Pile) || other->CompareTag(KeyTag::RockHurt))
        PrincessDie(other);
}

void Princess::PrincessDie(engine::Object* cause) {
    // Must run before dying is set: later calls leave killedBy alone, even when the first gave no
    // cause.
    if (!dying && cause) killedBy = cause->GetHandle();
    dying = true;
    // Once she is gone the call is refused and logged by StartCoroutine.
    StartCoroutine(_PrincessDie());
}

void Princess::RunToHero(engine::Vec2 heroAt) {
    engine::SkeletonAnimation* skeleton = skeletonAnimation.Get();
    if (!skeleton) return;
    engine::Object& look = skeleton->GetObject();
    const float x = look.GetTransform().Position().x;
    // With the hero at 2 and her at 5, side is 1 and the run ends at 2.3; with him at 8 it ends at
    // 7.7.
    const float side = heroAt.x < x ? 1.0f : -1.0f;  // she stops on her side of him
    // Facing him: her rig faces right at a positive scale.
    engine::Vec2 scale = look.GetTransform().LocalScale();
    scale.x = std::fabs(scale.x) * (heroAt.x < x ? -1.0f : 1.0f);
    look.GetTransform().SetLocalScale(scale);
    StartCoroutine(_RunToHero(heroAt.x + side * kBeside));
}

engine::Coroutine Princess::_RunToHero(float toX) {
    const engine::Handle<engine::SkeletonAnimation> skeleton = skeletonAnimation;
    const float fromX = skeleton ? skeleton->GetObject().GetTransform().Position().x : toX;
    const float baseY = skeleton ? skeleton->GetObject().GetTransform().LocalPosition().y : 0.0f;
    double t = 0;
    while (t < kRunSeconds) {
        co_await engine::NextFrame();
        // Resolved again after every frame, since the skeleton may be destroyed during the run.
        engine::SkeletonAnimation* s = skeleton.Get();
        if (!s) co_return;
        // Clamping to kRunSeconds makes the last step land on k = 1, where along is 1 and she
        // stands at toX.
        t = std::min(t + GetWorld().Clock().UnscaledDeltaTime(), kRunSeconds);
        const float k = static_cast<float>(t / kRunSeconds);
        engine::Transform& tr = s->GetObject().GetTransform();
        // Quick little steps: an ease out along the floor, three hops on the way.
        const float along = 1 - (1 - k) * (1 - k);
        engine::Vec3 at = tr.Position();
        at.x = fromX + (toX - fromX) * along;
        tr.SetPosition(at);
        // Read back after the world x is written, so the hop changes the height without undoing
        // the step along the floor.
        engine::Vec3 local = tr.LocalPosition();
        // The sine's absolute value peaks at k = 1/6, 1/2 and 5/6, giving three hops of 0.12 above
        // baseY, and is back at about 0 when k is 1.
        local.y = baseY + 0.12f * std::fabs(std::sin(3 * engine::kPi * k));
        tr.SetLocalPosition(local);
    }
}

engine::Coroutine Princess::_PrincessDie() {
    PlaySound(GetWorld(), SoundId::PrincessDie);
    if (skeletonAnimation) skeletonAnimation->SetAnimation("die", false);
    co_await engine::WaitForSecondsRealtime(0.7);
    EventDispatcherExtension::PostEvent(this, EventID::Lose);
    GetObject().SetActive(false);
}

void PrincessCollHead::Awake() {
    if (!princess)
        if (auto* p = GetObject().GetComponentInParent<Princess>()) princess = engine::HandleOf(p);
    if (!princess) engine::log::Error("princess head sensor '{}' has no princess above", Name());
}

void PrincessCollHead::OnTriggerEnter2D(const engine::TriggerInfo& info) {
    engine::Component* own = info.ownCollider.Get();
    if (!own || &own->GetObject() != &GetObject()) return;
    engine::Object* other = info.other.Get();
    auto* collider = dynamic_cast<engine::Collider2D*>(info.otherCollider.Get());
    // Only solid colliders count; a trigger area carried by a box does not kill her.
    if (!other || !collider || collider->IsTrigger() || !princess) return;
    if (other->CompareTag(KeyTag::GoldChest) || other->CompareTag(KeyTag::Box) ||
        other->CompareTag(KeyTag::RockHurt) || other->CompareTag(KeyTag::RockNoHurt))
        princess->PrincessDie(other);
}

}  // namespace game
