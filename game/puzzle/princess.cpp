#include "game/puzzle/princess.h"

#include "engine/core/object.h"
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
        PrincessDie();
}

void Princess::PrincessDie() {
    // Once she is gone the call is refused and logged by StartCoroutine.
    StartCoroutine(_PrincessDie());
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
    if (!other || !collider || collider->IsTrigger() || !princess) return;
    if (other->CompareTag(KeyTag::GoldChest) || other->CompareTag(KeyTag::Box) ||
        other->CompareTag(KeyTag::RockHurt) || other->CompareTag(KeyTag::RockNoHurt))
        princess->PrincessDie();
}

}  // namespace game
