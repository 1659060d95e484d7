/*
 * Plans frame starts on a time grid: the caller asks SecondsToWait, sleeps, then reports the start
 * to FrameStarted, which moves the deadline.
 */
#include "engine/window/frame_pacer.h"

namespace engine {

void FramePacer::SetTargetFrameRate(int rate) {
    rate_ = rate > 0 ? rate : 0;
    period_ = rate_ > 0 ? 1.0 / rate_ : 0;
    started_ = false;  // the next frame starts a new grid
}

double FramePacer::SecondsToWait(double now) const {
    if (!started_ || rate_ == 0 || now >= next_) return 0;
    return next_ - now;
}

void FramePacer::FrameStarted(double now) {
    if (rate_ == 0) return;
    if (!started_ || now > next_ + period_) {
        next_ = now + period_;
        started_ = true;
        return;
    }
    // With a period of 0.02, a start at 1.01 for deadline 1.00 still plans 1.02.
    next_ += period_;
    if (next_ < now) next_ = now + period_;
}

}  // namespace engine
