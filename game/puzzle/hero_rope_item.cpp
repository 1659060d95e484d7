/*
 * Holds the climb height of a rope item and lets fire or lava destroy it. Either contact leads to
 * Burn, which fades the colour for a second and ends in Burnt, where Fail is posted and the item
 * disappears.
 */
#include "game/puzzle/hero_rope_item.h"

#include <cmath>
#include <string>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/tween/tween_system.h"
#include "game/core/event_dispatcher.h"
#include "game/core/key_tag.h"
#include "game/puzzle/puzzle_layers.h"

namespace game {
namespace {

constexpr engine::Color kBurnt{51 / 255.0f, 51 / 255.0f, 51 / 255.0f, 185 / 255.0f};
constexpr float kFadeSeconds = 1.0f;

}  // namespace

void Rope::Awake() {
    // Only the distance counts: a marker at local y -3 gives height 3. Without a marker the preset
    // height stays.
    if (engine::Object* marker = PointHeight.Get())
        height = std::fabs(marker->GetTransform().LocalPosition().y);
}

void Rope::OnTriggerEnter2D(const engine::TriggerInfo& info) {
    if (engine::Object* other = info.other.Get(); other && other->CompareTag(KeyTag::Fire)) Burn();
}

void Rope::OnCollisionEnter2D(const engine::CollisionInfo& info) {
    if (engine::Object* other = info.other.Get(); other && other->Layer() == PuzzleLayers::Lava)
        Burn();
}

// The rope is itself the tween's colour target and passes each colour on to the others on its
// object. Skipping `this` prevents endless recursion.
void Rope::SetColor(engine::Color c) {
    color = c;
    for (const auto& component : GetObject().Components())
        if (auto* target = dynamic_cast<engine::ColorTarget*>(component.get());
            target && target != this && !component->IsDestroyed())
            target->SetColor(c);
}

void Rope::Burn() {
    // The tag doubles as the "not yet burning" mark: clearing it makes later contacts return here
    // and stops the hero from taking the rope.
    if (!GetObject().CompareTag(KeyTag::Rope)) return;
    GetObject().SetTag(std::string(KeyTag::Untagged));
    burning_ = true;
    if (engine::Object* fire = particleSystemFire.Get()) fire->SetActive(true);
    auto* tweens = GetWorld().GetServices().Get<engine::TweenSystem>();
    if (!tweens) {
        engine::log::Warning("rope '{}' burns without a tween system: no fade", Name());
        StartCoroutine(_fadeWithoutTweens());
        return;
    }
    // A handle, not `this`, because the rope may be destroyed before the fade completes.
    engine::Handle<Rope> self = engine::HandleOf(this);
    tweens->ColorTo(*this, kBurnt, kFadeSeconds).SetEase(engine::Ease::OutQuad).OnComplete([self] {
        if (Rope* rope = self.Get()) rope->Burnt();
    });
}

engine::Coroutine Rope::_fadeWithoutTweens() {
    co_await engine::WaitForSeconds(kFadeSeconds);
    SetColor(kBurnt);
    Burnt();
}

void Rope::Burnt() {
    // The rope is the sender, so the hero records its object as the cause.
    EventDispatcherExtension::PostEvent(this, EventID::Fail);
    GetObject().SetActive(false);
}

}  // namespace game
