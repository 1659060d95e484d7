/*
 * Turns each frame's real duration into capped, scaled and fixed-step time: BeginFrame fills the
 * accumulator, and repeated NextFixedStep calls drain it until less than one step is left for the
 * next frame.
 */
#include "engine/core/game_clock.h"

#include <algorithm>

namespace engine {

void GameClock::BeginFrame(double realSeconds) {
    if (realSeconds < 0) realSeconds = 0;
    ++frameCount_;
    realTime_ += realSeconds;
    // With the default cap, a 1 s hitch at time scale 2 gives 1/3 s unscaled and 0.667 s of game
    // time, so 33 fixed steps.
    double capped = std::min(realSeconds, static_cast<double>(maximumDeltaTime_));
    unscaledDeltaTime_ = static_cast<float>(capped);
    unscaledTime_ += capped;
    deltaTime_ = static_cast<float>(capped * timeScale_);
    time_ += deltaTime_;
    fixedAccumulator_ += deltaTime_;
}

bool GameClock::NextFixedStep() {
    // A small tolerance keeps 0.02 s frames from losing a step to rounding.
    if (fixedAccumulator_ + 1e-9 < kFixedDeltaTime) {
        inFixedStep_ = false;
        return false;
    }
    fixedAccumulator_ -= kFixedDeltaTime;
    fixedTime_ += kFixedDeltaTime;
    inFixedStep_ = true;
    return true;
}

}  // namespace engine
