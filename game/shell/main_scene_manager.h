#pragma once
// The home scene's controller. On wake: the first-run defaults (15 hearts, 20 x2-speed
// charges), written once in the game's life. On start: keeps the screen awake, hides the
// banner, reports play time at launch (not on a return from a level), and starts the home
// music once the music player exists.

#include "engine/core/coroutine.h"
#include "game/core/singleton_mono.h"

namespace game {

class MainSceneManager : public SingletonMono<MainSceneManager> {
  public:
    static constexpr int kFirstRunHearts = 15;
    static constexpr int kFirstRunX2Charges = 20;
    // A start this soon after launch is the launch itself.
    static constexpr double kLaunchWindowSeconds = 10;

    void Awake() override;
    void Start() override;

  private:
    void ReportPlayTime();
    engine::Coroutine PlayMusicWhenReady();
};

}  // namespace game
