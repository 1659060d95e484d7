#pragma once
// The adventure button of the home page: locked until the puzzle level reached
// ("CurrentLevel", read with default 0) is above 25; once open, two crossed swords rock while
// an adventure fight is running ("AdvState" above 1).
//
//   Lock    the button refuses taps; shield and second sword at half opacity, first sword
//           hidden, lock shown. (The pictures keep their own colours: only their alpha
//           changes, as a white tint would.)
//   Unlock  the button takes taps; shield and second sword opaque, lock hidden; with a fight
//           the first sword shows and both swords rock (+7 and -7 degrees in 0.5 s, linear,
//           back and forth for ever), without one the first sword is hidden.
// CheckLock runs when the button starts and whenever the home page is shown again.

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/tween/tween_ref.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace game {

class BtnAdventure : public engine::Behaviour {
  public:
    static constexpr int kUnlockAfterLevel = 25;
    static constexpr float kLockedAlpha = 128.0f / 255.0f;
    static constexpr float kRockDegrees = 7;
    static constexpr float kRockSeconds = 0.5f;

    engine::Handle<engine::Button> btn;
    engine::Handle<engine::Image> imgShield;
    engine::Handle<engine::Image> imgSword1;
    engine::Handle<engine::Image> imgSword2;
    engine::Handle<engine::Object> imgLock;

    void Start() override;

    void CheckLock();
    void Lock();
    void Unlock(bool fight);

    bool Locked() const { return locked_; }
    bool Rocking() const { return rock1_.IsAlive() || rock2_.IsAlive(); }

  private:
    void StopRocking();

    bool locked_ = true;
    engine::TweenRef rock1_, rock2_;
};

}  // namespace game
