#pragma once
// The frame clock. The World advances it once per frame with the frame's real duration, so a
// test (or the window loop) decides how fast time passes: no clock reads the system time.
//
// Game time is real time times `timeScale`, capped per frame at `maximumDeltaTime` of real
// time so a long hitch does not fire a burst of physics steps. Fixed steps take 0.02 s of game
// time each: time scale 2 runs twice as many per real second, time scale 0 none.

#include <cstdint>

namespace engine {

class GameClock {
  public:
    static constexpr float kFixedDeltaTime = 0.02f;

    float TimeScale() const { return timeScale_; }
    // Negative values are clamped to 0.
    void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }

    // Game seconds of this frame (the fixed step length inside FixedUpdate).
    float DeltaTime() const { return inFixedStep_ ? kFixedDeltaTime : deltaTime_; }
    float UnscaledDeltaTime() const { return unscaledDeltaTime_; }
    float FixedDeltaTime() const { return kFixedDeltaTime; }
    // Game seconds since launch (fixed-step time inside FixedUpdate).
    double Time() const { return inFixedStep_ ? fixedTime_ : time_; }
    double UnscaledTime() const { return unscaledTime_; }
    // Real seconds since launch, including frames capped for game time.
    double RealtimeSinceStartup() const { return realTime_; }
    uint64_t FrameCount() const { return frameCount_; }

    int TargetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    float MaximumDeltaTime() const { return maximumDeltaTime_; }
    void SetMaximumDeltaTime(float seconds) { maximumDeltaTime_ = seconds; }

    // --- driven by the World ---
    void BeginFrame(double realSeconds);
    // True while another fixed step is due this frame; advances fixed time when it returns true.
    bool NextFixedStep();
    void EndFixedSteps() { inFixedStep_ = false; }

  private:
    float timeScale_ = 1;
    float deltaTime_ = 0;
    float unscaledDeltaTime_ = 0;
    double time_ = 0;
    double unscaledTime_ = 0;
    double realTime_ = 0;
    double fixedTime_ = 0;
    double fixedAccumulator_ = 0;
    bool inFixedStep_ = false;
    uint64_t frameCount_ = 0;
    int targetFrameRate_ = 60;
    float maximumDeltaTime_ = 1.0f / 3.0f;
};

}  // namespace engine
