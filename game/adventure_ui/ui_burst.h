#pragma once
// A burst of sparks on the canvas: each child of the object is one spark, laid out at its
// resting place. Play shows the object and flings every spark from the centre out to its place,
// growing, then fading away, in game time; when the last has faded the object hides again.
// The stats tab's upgrade burst and the evolution panel's burst are bursts.

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/math/vec.h"

namespace game {

class UiBurst : public engine::Behaviour {
  public:
    float seconds = 0.7f;  // flight and fade

    void Awake() override;
    // Starts (or restarts) the burst; nothing while the screen it is on is hidden.
    void Play();
    bool Playing() const { return playing_; }

  private:
    engine::Coroutine _HideAfter();
    std::vector<engine::Vec2> rest_;
    bool playing_ = false;
    engine::CoroutineId hide_{};
};

}  // namespace game
