/*
 * Carries objects by making them children of the platform while they touch it, keeping their world
 * placement across both parent changes.
 */
#include "game/puzzle/platform_move_up_down.h"

namespace game {

void ObjMoveUpDown::OnCollisionEnter2D(const engine::CollisionInfo& info) {
    engine::Object* other = info.other.Get();
    if (!other || other == &GetObject()) return;
    engine::Object* parent = other->Parent();
    CollParent = parent ? parent->GetHandle() : engine::Handle<engine::Object>();
    other->SetParent(&GetObject(), true);
}

void ObjMoveUpDown::OnCollisionExit2D(const engine::CollisionInfo& info) {
    engine::Object* other = info.other.Get();
    // A rider that something else has reparented meanwhile is left alone.
    if (!other || other->IsDestroyed() || other->Parent() != &GetObject()) return;
    other->SetParent(CollParent.Get(), true);
}

}  // namespace game
