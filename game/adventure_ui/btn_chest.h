#pragma once
// The AFK chest's button on the adventure HUD. Its picture stays hidden until the chest has
// ever been started ("StartTimeAfk" saved, on the first stage collected or the first emptying).
// While the button lives, a check runs at once and then every 15 s of real time: with the
// chest started it shows the picture, tops the chest up through the battle controller
// (AddCoinExpAfk) and shows or hides the ready mark to match the controller's getRWafkOK.
//
//   ReadyGetRW  the ready mark shows and the button's rotation shakes for ever: 1.5 s a
//               shake, 10 degrees, vibrato 50, randomness 90, fading out, ease out-quart,
//               restarting at the end of each, in game time.
//   NotReady    the mark hides and the shaking stops where it is.
//
// What a tap does (open the reward panel or say it is not ready) belongs to the HUD, which
// binds `btn`.

#include "engine/core/behaviour.h"
#include "engine/core/coroutine.h"
#include "engine/core/handle.h"
#include "engine/tween/tween_ref.h"

namespace engine {
class Button;
}

namespace game {

class BtnChest : public engine::Behaviour {
  public:
    static constexpr double kCheckSeconds = 15;  // real time
    static constexpr float kShakeSeconds = 1.5f;
    static constexpr float kShakeDegrees = 10;
    static constexpr int kShakeVibrato = 50;
    static constexpr float kShakeRandomness = 90;

    engine::Handle<engine::Button> btn;
    // The button's own picture, hidden until the chest has been started.
    engine::Handle<engine::Object> imgChest;
    // The mark that a reward is waiting.
    engine::Handle<engine::Object> imgReady;

    void Start() override;

    // Starts another check loop (the first check at once).
    void Check();
    void ReadyGetRW();
    void NotReady();

    bool ReadyShown() const;
    bool Shaking() const { return shake_.IsAlive(); }
    int checksDone = 0;

  private:
    engine::Coroutine _Check();
    void CheckOnce();

    engine::TweenRef shake_;
    bool reportedNoController_ = false;
};

}  // namespace game
