#pragma once
// A rope item placed in a level (tag "Rope" while usable). The hero who bumps into it takes it
// and, 0.53 game seconds later, shoots his rope up and climbs `height` units.
//
// Fire (a trigger tagged "Fire") or lava (a collision with the "Lava" layer) burns it: it
// shows its flames, darkens to RGBA (51, 51, 51, 185) over 1 second (OutQuad) and then posts
// `Fail` (the level can no longer be won) and disappears. A burning item is "Untagged": the
// hero no longer climbs it and it cannot burn twice.

#include "engine/core/behaviour.h"
#include "engine/core/coroutine.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/math/vec.h"
#include "engine/tween/color_target.h"

namespace game {

class Rope : public engine::Behaviour, public engine::ColorTarget {
  public:
    // Tunables. When the marker is set, `height` is taken from it: the absolute local height
    // of the marker.
    engine::Handle<engine::Object> PointHeight;
    float height = 0;
    engine::Handle<engine::Object> particleSystemFire;  // the flames, shown when it burns

    engine::Color color{1, 1, 1, 1};  // the item's tint; passed on to its drawing

    void Awake() override;
    void OnTriggerEnter2D(const engine::TriggerInfo& info) override;
    void OnCollisionEnter2D(const engine::CollisionInfo& info) override;

    // Burns the item if it is still usable.
    void Burn();
    bool Burning() const { return burning_; }

    // ColorTarget: the fade drives this and any other drawing component of the object.
    engine::Color GetColor() const override { return color; }
    void SetColor(engine::Color c) override;

  private:
    void Burnt();
    engine::Coroutine _fadeWithoutTweens();

    bool burning_ = false;
};

}  // namespace game
