/*
 * Turns the trigger callbacks of three child colliders into calls and flags on one HeroControl.
 * Each handler first resolves the hero through Hero or OwnHero, which drop contacts of other
 * colliders, and then filters by solidity or tag where that matters. Enter and stay handlers need
 * a living other object, while exit handlers also accept a destroyed one, so that a state set
 * earlier is still released.
 */
#include "game/puzzle/hero_sensors.h"

#include "engine/core/object.h"
#include "engine/log/log.h"
#include "engine/physics/collider2d.h"
#include "game/core/key_tag.h"
#include "game/puzzle/hero_control.h"

namespace game {
namespace {

// A collider that is already gone gives a null cast and counts as not solid, which is why the exit
// handlers test info.other first.
bool IsSolid(const engine::TriggerInfo& info) {
    auto* c = dynamic_cast<engine::Collider2D*>(info.otherCollider.Get());
    return c && !c->IsTrigger();
}

bool IsPushable(const engine::Object& o) {
    return o.CompareTag(KeyTag::RockHurt) || o.CompareTag(KeyTag::RockNoHurt) ||
           o.CompareTag(KeyTag::Box);
}

// Adds the gold chest to the pushable pieces: it can fall on the hero, but touching it from the
// side is no push.
bool IsHeavy(const engine::Object& o) {
    return o.CompareTag(KeyTag::GoldChest) || IsPushable(o);
}

}  // namespace

void HeroSensor::Awake() {
    if (!heroControl) {
        // The search starts at the parent, so a sensor on a root object finds no hero and logs the
        // error.
        if (engine::Object* parent = GetObject().Parent())
            if (auto* hero = parent->GetComponentInParent<HeroControl>())
                heroControl = engine::HandleOf(hero);
        if (!heroControl) engine::log::Error("hero sensor '{}' has no hero above it", Name());
    }
}

HeroControl* HeroSensor::OwnHero(const engine::TriggerInfo& info) const {
    engine::Component* own = info.ownCollider.Get();
    if (!own || &own->GetObject() != &GetObject()) return nullptr;
    return heroControl.Get();
}

HeroControl* HeroSensor::Hero(const engine::TriggerInfo& info) const {
    return info.other ? OwnHero(info) : nullptr;
}

void HeroCheckGround::OnTriggerStay2D(const engine::TriggerInfo& info) {
    if (HeroControl* hero = Hero(info)) hero->OnGroundStay(*info.other);
}

void HeroCheckGround::OnTriggerExit2D(const engine::TriggerInfo& info) {
    // The other may be destroyed already; the hero then takes the ground as gone.
    HeroControl* hero = OwnHero(info);
    if (!hero) return;
    hero->OnGroundExit(info.other.Get());
}

void HeroCheckPush::OnTriggerStay2D(const engine::TriggerInfo& info) {
    HeroControl* hero = Hero(info);
    if (hero && IsSolid(info) && IsPushable(*info.other)) hero->OnPushStay();
}

void HeroCheckPush::OnTriggerExit2D(const engine::TriggerInfo& info) {
    HeroControl* hero = OwnHero(info);
    if (!hero) return;
    // A piece destroyed while touching no longer blocks, whatever it was.
    if (!info.other || (IsSolid(info) && IsPushable(*info.other))) hero->OnPushExit();
}

void CheckCollHead::OnTriggerEnter2D(const engine::TriggerInfo& info) {
    HeroControl* hero = Hero(info);
    if (!hero) return;
    if (IsSolid(info)) hero->_collisionHead = true;
    // The tag alone decides here, so a heavy object's trigger collider is reported too, while only
    // a solid one sets the flag above.
    if (IsHeavy(*info.other)) hero->FallOnHead(info.other.Get());
}

void CheckCollHead::OnTriggerExit2D(const engine::TriggerInfo& info) {
    HeroControl* hero = OwnHero(info);
    if (hero && (!info.other || IsSolid(info))) hero->_collisionHead = false;
}

}  // namespace game
