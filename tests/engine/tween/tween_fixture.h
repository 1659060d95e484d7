#pragma once
// A world with a tween system and one object, stepped frame by frame in virtual time.

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/tween/tween_system.h"

namespace engine {

class TweenFixture : public ::testing::Test {
  protected:
    // Long single frames are part of what the tests check; the clock's cap would cut them.
    TweenFixture() { world.Clock().SetMaximumDeltaTime(100); }

    // Runs `seconds` of real time in frames of `frame` seconds (exact binary fractions).
    void Run(double seconds, double frame = 0.125) {
        for (double t = 0; t + 1e-9 < seconds; t += frame) world.Step(std::min(frame, seconds - t));
    }
    Vec3 Pos(Object* o = nullptr) const { return (o ? o : box)->GetTransform().LocalPosition(); }
    float X(Object* o = nullptr) const { return Pos(o).x; }

    World world;
    TweenSystem tweens{world};
    Object* box = world.CreateObject("box");
};

}  // namespace engine
