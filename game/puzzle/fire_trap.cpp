/*
 * Runs a flame trap that burns in cycles while its nozzle is free. FireTrap sizes its box and
 * flames in Start, then loops: if `isReady`, it burns for `timePlay`, and in either case it waits
 * `timeDelay`. The enabled box is both the deadly area and the record of whether the trap burns.
 * CheckReadyFire watches the nozzle, and its trigger callbacks clear or set `isReady`; covering
 * also stops a burning jet at once. Victims are told apart by tag, and a touched goal fails the
 * level.
 */
#include "game/puzzle/fire_trap.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/scene_particles/particle_system.h"
#include "game/content/particle_presets.h"
#include "game/core/event_dispatcher.h"
#include "game/core/key_tag.h"
#include "game/core/sound_player.h"
#include "game/puzzle/coin_goal.h"
#include "game/puzzle/enemy.h"
#include "game/puzzle/hero_control.h"
#include "game/puzzle/princess.h"

namespace game {
namespace {

// A jet of flame along `direction` (degrees), `length` units long at size 1.
engine::ParticleEffectDef FireJet(float direction, float size) {
    // Speed grows with size while lifetime stays fixed, so size sets how far the flame reaches: at
    // 0.5 the speed range is 1.2 to 1.6.
    engine::ParticleEffectDef d = particle_presets::Flame();
    d.name = "fire trap";
    d.rate = 70;
    d.maxParticles = 90;
    d.lifetime = {0.3f, 0.5f};
    d.speed = {2.4f * size, 3.2f * size};
    d.coneAngle = 9;
    d.gravity = {0, 0.6f};
    d.drag = 1.2f;
    d.direction = direction;
    return d;
}

bool IsOwnPart(const engine::Object* o, const engine::Object& root) {
    for (; o; o = o->Parent())
        if (o == &root) return true;
    return false;
}

}  // namespace

void FireTrap::Awake() {
    // The box must be found before SetBox, which does nothing without one.
    if (!thisBoxTrap) thisBoxTrap = engine::HandleOf(GetComponent<engine::BoxCollider2D>());
    if (!thisBoxTrap) engine::log::Error("FireTrap '{}': no deadly box", Name());
    SetBox(false);  // the jet's box only lives while it burns
}

void FireTrap::Start() {
    if (engine::BoxCollider2D* box = thisBoxTrap.Get()) {
        engine::Vec2 boxSize = box->Size();
        // Shrinks the box along x only and shifts its centre. A width of 4 at size 0.5 becomes 2,
        // and the offset grows by (4 - 2) * 0.3 = 0.6, so a box spanning -2 to 2 now spans -0.4 to
        // 1.6. Size 1 changes nothing.
        float width = boxSize.x * size;
        engine::Vec2 offset = box->Offset();
        offset.x += (boxSize.x - width) * 0.3f;
        box->SetSize({width, boxSize.y});
        box->SetOffset(offset);
    }
    for (auto& flame : listfire)
        if (engine::ParticleSystem* f = flame.Get())
            f->SetDefinition(FireJet(f->GetTransform().Rotation(), size));
    // The nozzle's first look decides whether the first cycle fires.
    for (auto* area : GetObject().GetComponentsInChildren<CheckReadyFire>())
        if (area->fireTrap.Get() == this) area->CheckAtStart();
    PlayFire();
}

// Every call starts another endless loop, so a second call would run two cycles over the same box
// and flames.
void FireTrap::PlayFire() {
    StartCoroutine(_PlayTrap());
}

// isReady is read once per cycle, so a nozzle freed during a wait fires at the next pass. With
// timePlay 2 and timeDelay 3 an open trap lights every 5 seconds. If a cover stops the jet early,
// the loop still sits out the rest of timePlay before the delay.
engine::Coroutine FireTrap::_PlayTrap() {
    while (true) {
        if (isReady) {
            for (auto& flame : listfire)
                if (engine::ParticleSystem* f = flame.Get()) f->Play();
            PlaySound(GetWorld(), SoundId::FireTrap);
            SetBox(true);
            co_await engine::WaitForSeconds(timePlay);
            StopFire();
        }
        // Outside the test on purpose of pacing: a covered trap must also wait here, or the loop
        // would spin without yielding.
        co_await engine::WaitForSeconds(timeDelay);
    }
}

void FireTrap::StopFire() {
    for (auto& flame : listfire)
        if (engine::ParticleSystem* f = flame.Get()) f->Stop();
    SetBox(false);
}

void FireTrap::SetBox(bool on) {
    engine::BoxCollider2D* box = thisBoxTrap.Get();
    if (!box) return;
    // Enabled before the overlap query below, which asks about this same box.
    box->SetEnabled(on);
    if (!on) return;
    // A box switched on where a body already sleeps would never meet it: the physics only
    // updates contacts of awake bodies. Wake what lies in the jet so it burns.
    if (auto* physics = GetWorld().GetServices().Get<engine::PhysicsWorld>())
        for (engine::Collider2D* c : physics->OverlapCollider(*box))
            if (engine::Rigidbody2D* body = c->AttachedRigidbody();
                body && body->BodyType() == engine::RigidbodyType2D::Dynamic)
                body->AddForce({0, 0});
}

bool FireTrap::Burning() const {
    engine::BoxCollider2D* box = thisBoxTrap.Get();
    return box && box->Enabled();
}

void FireTrap::OnTriggerEnter2D(const engine::TriggerInfo& info) {
    // Only the jet's own box burns; other colliders of the trap report here too.
    if (!(info.ownCollider == engine::Handle<engine::Component>(thisBoxTrap))) return;
    engine::Object* other = info.other.Get();
    if (!other) return;
    // The tagged object may be a child of the character, so each branch looks for the component in
    // the parents as well.
    if (other->CompareTag(KeyTag::HeroTag)) {
        if (auto* hero = other->GetComponentInParent<HeroControl>())
            hero->HeroDie(true, &GetObject());
    } else if (other->CompareTag(KeyTag::Princess)) {
        if (auto* princess = other->GetComponentInParent<Princess>())
            princess->PrincessDie(&GetObject());
    } else if (other->CompareTag(KeyTag::Creep) || other->CompareTag(KeyTag::Enemy)) {
        if (auto* enemy = other->GetComponentInParent<Enemy>()) enemy->EnemyDie(true);
    } else if (IsGoal(*other) && !fail) {
        // Latched, so the first goal touched darkens and posts Fail, and later contacts with a
        // goal do neither.
        fail = true;
        DarkenGoal(*other);
        EventDispatcherExtension::PostEvent(this, EventID::Fail);
    }
}

void CheckReadyFire::Awake() {
    // The search starts at the parent, so the trap is expected above the nozzle's object.
    if (!fireTrap)
        if (engine::Object* parent = GetObject().Parent())
            fireTrap = engine::HandleOf(parent->GetComponentInParent<FireTrap>());
    if (!fireTrap) engine::log::Error("CheckReadyFire '{}': no fire trap to watch", Name());
}

void CheckReadyFire::Start() {
    CheckAtStart();
}

// Called by the trap's Start and by this object's own Start, whichever runs first; checked_ turns
// the second call into a no-op. It is set before the null tests, so a look that could not be made
// is not repeated. The look can only set isReady to true, and any overlap leaves it as it was.
void CheckReadyFire::CheckAtStart() {
    if (checked_) return;
    checked_ = true;
    FireTrap* trap = fireTrap.Get();
    auto* physics = GetWorld().GetServices().Get<engine::PhysicsWorld>();
    auto* area = GetComponent<engine::Collider2D>();
    if (!trap || !physics || !area) return;
    if (physics->OverlapCollider(*area).empty()) trap->isReady = true;
}

// A cover is a solid collider outside the trap itself. The listed tags pass in front of the nozzle
// without plugging it. A true result also guarantees that the trap exists, which OnTriggerStay2D
// relies on when it uses the pointer untested.
bool CheckReadyFire::Covers(const engine::TriggerInfo& info) const {
    auto* collider = dynamic_cast<engine::Collider2D*>(info.otherCollider.Get());
    engine::Object* other = info.other.Get();
    FireTrap* trap = fireTrap.Get();
    if (!collider || collider->IsTrigger() || !other || !trap) return false;
    for (std::string_view tag : {KeyTag::HeroTag, KeyTag::Coin, KeyTag::GoldChest, KeyTag::Rope,
                                 KeyTag::Creep, KeyTag::Enemy})
        if (other->CompareTag(tag)) return false;
    return !IsOwnPart(other, trap->GetObject()) && other != &GetObject();
}

void CheckReadyFire::OnTriggerStay2D(const engine::TriggerInfo& info) {
    if (!Covers(info)) return;
    // Stay callbacks repeat while the contact lasts, so a cover is recorded once; a duplicate
    // would survive the single erase on exit.
    if (std::find(covering_.begin(), covering_.end(), info.other) == covering_.end())
        covering_.push_back(info.other);
    FireTrap* trap = fireTrap.Get();
    trap->isReady = false;
    trap->StopFire();
}

void CheckReadyFire::OnTriggerExit2D(const engine::TriggerInfo& info) {
    // Matched against what covered it, so a cover that was destroyed there frees it too.
    auto it = std::find(covering_.begin(), covering_.end(), info.other);
    // Something that did not count as a cover, such as the hero walking past, must not make the
    // trap ready by leaving.
    if (it == covering_.end()) return;
    covering_.erase(it);
    // This only permits firing; the flames return when the trap's loop next reads the flag.
    if (FireTrap* trap = fireTrap.Get()) trap->isReady = true;
}

}  // namespace game
