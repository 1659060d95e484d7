#pragma once
// A skeletal animation on a scene object: one rig from the rig library, played on track 0 in
// scaled game time (pause stops it, x2 speed doubles it). The hero, the princess and the
// enemies use it; the rig name and the animation shown first are template tunables.
//
// Until the rig is loaded (or when it is missing) the calls are remembered as names only, so
// the game's logic still reads which animation plays: CurrentAnimation() answers either way.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/behaviour.h"

namespace engine {
class RigPlayer;
}

namespace game {

class SkeletonAnimation : public engine::Behaviour {
  public:
    // Tunables.
    std::string rig;             // rig file under assets/rigs, without ".json" ("hero")
    std::string startAnimation;  // played (looping) when the object wakes; empty for none
    std::string startSkin;       // empty keeps the rig's default skin

    SkeletonAnimation();
    ~SkeletonAnimation() override;

    void Awake() override;
    void Update() override;

    // Replaces what plays on track 0. Unknown names are logged by the player.
    void SetAnimation(std::string_view name, bool loop);
    // Queues behind the current animation (see engine::RigPlayer::AddAnimation).
    void AddAnimation(std::string_view name, bool loop, float delay);
    void SetSkin(std::string_view name);
    void SetToSetupPose();
    void SetTimeScale(float scale);

    std::string_view CurrentAnimation() const;
    bool CurrentLoops() const { return loop_; }
    std::string_view SkinName() const { return skin_; }

    // Every event key of the rig's animations, with its name, while the object is active.
    std::function<void(std::string_view eventName)> onEvent;

    // The player, or null when no rig was found.
    engine::RigPlayer* Player() const { return player_.get(); }

  private:
    void EnsurePlayer();

    std::unique_ptr<engine::RigPlayer> player_;
    bool triedLoad_ = false;
    std::string current_;
    bool loop_ = false;
    std::string skin_;
    float timeScale_ = 1;
};

}  // namespace game
