#pragma once
// The gold chest, a level goal tagged "GoldChest". When the hero reaches it, it opens: its
// closed sprite hides and the opening animation (a child SkeletonAnimation, hidden until then)
// plays, settling into "duy_tri" 1.5 seconds later. A falling chest crushes what it lands on.

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"

namespace engine {
class SkeletonAnimation;
}

namespace game {

class GoldChest : public engine::Behaviour {
  public:
    engine::Handle<engine::SkeletonAnimation> skeletonAnimation;  // the opening chest

    void OnCollisionEnter2D(const engine::CollisionInfo& info) override;
    void OpenChest();
};

}  // namespace game
