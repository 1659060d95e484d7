/*
 * Shoots the hero's rope upward frame by frame until its hook meets a platform. The caller resets
 * the line and then sets `swing`; Update grows the line, and HookLine clears `swing` on a catch,
 * which is what the waiting hero polls for.
 */
#include "game/puzzle/hero_rope.h"

#include "engine/physics/collider2d.h"
#include "engine/sprite/sprite_renderer.h"
#include "game/core/key_tag.h"

namespace game {
namespace {

// Null when there is no hook or it has no collider; callers must check.
engine::Collider2D* HookTrigger(engine::Object* hook) {
    return hook ? hook->GetComponent<engine::Collider2D>() : nullptr;
}

}  // namespace

void LineSwing::ShowSize() {
    if (engine::Object* line = thisLine.Get())
        if (auto* sprite = line->GetComponent<engine::SpriteRenderer>()) sprite->SetSize(lineSize);
}

void LineSwing::Awake() {
    if (!thisLine) thisLine = GetObject().GetHandle();
}

void LineSwing::ResetLine() {
    // A height of 0.81 centred at 0.41 puts the foot near 0. Ten frames at speed 0.08 give height
    // 1.61 and centre 0.81, so the foot stays put while the hook goes from 1.01 to 1.81, keeping
    // its gap.
    lineSize = {0.1f, 0.81f};
    if (engine::Object* line = thisLine.Get()) line->GetTransform().SetLocalPosition({0, 0.41f, 0});
    if (engine::Object* h = hook.Get()) {
        h->GetTransform().SetLocalPosition({0, 1.01f, 0});
        if (auto* trigger = HookTrigger(h)) trigger->SetEnabled(true);
    }
    resetOK = true;
    ShowSize();
}

void LineSwing::Update() {
    if (!swing || !resetOK) return;
    lineSize.y += speed;
    ShowSize();
    // The line grows upward from its foot: its centre moves half as far as its top.
    if (engine::Object* line = thisLine.Get()) {
        engine::Vec3 p = line->GetTransform().LocalPosition();
        line->GetTransform().SetLocalPosition({p.x, p.y + speed * 0.5f, p.z});
    }
    if (engine::Object* h = hook.Get()) {
        engine::Vec3 p = h->GetTransform().LocalPosition();
        h->GetTransform().SetLocalPosition({p.x, p.y + speed, p.z});
    }
}

void HookLine::Awake() {
    if (!lineSwing)
        if (engine::Object* parent = GetObject().Parent())
            if (auto* l = parent->GetComponentInChildren<LineSwing>(true))
                lineSwing = engine::HandleOf(l);
}

void HookLine::OnTriggerEnter2D(const engine::TriggerInfo& info) {
    Catch(info);
}

void HookLine::OnTriggerStay2D(const engine::TriggerInfo& info) {
    // Catches a platform the hook already overlapped when the shot began, for which no new enter
    // event comes.
    if (lineSwing && lineSwing->swing) Catch(info);
}

void HookLine::Catch(const engine::TriggerInfo& info) {
    // Only the hook's own trigger catches (the hero's other colliders report here too).
    engine::Component* own = info.ownCollider.Get();
    if (!own || &own->GetObject() != &GetObject()) return;
    engine::Object* other = info.other.Get();
    if (!other || !other->CompareTag(KeyTag::Platform) || !lineSwing) return;
    lineSwing->swing = false;
    // Off until the next ResetLine, so one shot catches once.
    if (auto* trigger = HookTrigger(&GetObject())) trigger->SetEnabled(false);
}

}  // namespace game
