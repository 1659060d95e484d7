#pragma once
// Keeps the frame loop at its target frame rate when the display does not (no vsync, or a
// display faster than the target). Frames are scheduled on a fixed grid of 1 / rate seconds so
// that short and long frames even out; a loop that falls more than a frame behind (a slow frame,
// a debugger stop) starts a new grid instead of rushing to catch up.
//
// Times are seconds on any steady clock; the pacer only computes, the caller sleeps.

namespace engine {

class FramePacer {
  public:
    // A rate <= 0 means no limit.
    explicit FramePacer(int targetFrameRate = 60) { SetTargetFrameRate(targetFrameRate); }

    void SetTargetFrameRate(int rate);
    int TargetFrameRate() const { return rate_; }

    // Seconds to wait at `now` before the next frame may start (0 when it may start now).
    double SecondsToWait(double now) const;
    // The frame starts at `now` (after the wait).
    void FrameStarted(double now);

  private:
    int rate_ = 60;
    double period_ = 1.0 / 60.0;
    double next_ = 0;
    bool started_ = false;
};

}  // namespace engine
