#pragma once
// A carrying platform: whatever lands on it rides along. On a collision contact the other
// object becomes a child of the platform (keeping its place in the world); when the contact
// ends it goes back to the parent it had. The platform remembers one previous parent only: with
// two riders at once, the second one's parent is restored for both.
//
// The platform is moved by its own animation, PlatformMotion (platform_motion.h) in the game's
// templates.

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace game {

class ObjMoveUpDown : public engine::Behaviour {
  public:
    engine::Handle<engine::Object> CollParent;  // the previous parent of what it carries

    void OnCollisionEnter2D(const engine::CollisionInfo& info) override;
    void OnCollisionExit2D(const engine::CollisionInfo& info) override;
};

}  // namespace game
