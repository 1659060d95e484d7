#pragma once
// The heart regeneration: one persistent object that gives a heart every 600 seconds of real
// time while the balance is 9 or less, and at launch credits the time the game was away.
//
// Made from its "Managers/CountDownHeart" template when the first scene starts; it survives
// scene changes. The first instance registers itself; a later copy destroys its own object.
//
// Stored state: "TimeCountDownHeart" (seconds left, default 600) and "LastTimePlay" (the
// local date-time, ISO 8601 with offset, written when the app pauses or resumes and when the
// object is disabled). A "LastTimePlay" that does not parse counts as absent.

#include <chrono>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/coroutine.h"
#include "engine/core/handle.h"
#include "game/core/singleton_mono.h"

namespace game {

class CountDownHeart : public SingletonMonoDontDestroy<CountDownHeart> {
  public:
    static constexpr int kRegenerationSeconds = 600;
    static constexpr int kRegenerationCap = 10;  // regeneration runs below this balance
    static constexpr int kTargetFrameRate = 60;

    int time = kRegenerationSeconds;   // seconds left until the next heart
    int timeAfk = 0;                   // whole seconds away, measured at launch
    std::chrono::seconds timeSpan{0};  // the raw time away (negative after a clock set back)
    bool countDowning = false;         // the routine has ticked and is still running
    bool openGame = false;             // the launch catch-up has run

    static constexpr WorldInstance<CountDownHeart> instance{};
    // The registered instance when it lives in `world`, else null.
    static CountDownHeart* InstanceIn(engine::World& world);

    // Starts the regeneration afresh unless it is already counting.
    void CountDown();
    // When counting: stops, and resets the countdown to 600 (stored and saved).
    void StopAll();

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;

    // "mm:ss" with two-digit minutes and seconds: 600 -> "10:00", 59 -> "00:59".
    static std::string CountdownText(int seconds);

  private:
    void LaunchCatchUp();
    void StartRoutine();
    engine::Coroutine Regenerate();
    void SaveLastTimePlay();
};

}  // namespace game
