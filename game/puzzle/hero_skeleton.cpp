/*
 * Records the last requested animation, loop flag, skin and time scale in members, so game logic
 * can read back the name last passed to SetAnimation.
 */
#include "game/puzzle/hero_skeleton.h"

#include "engine/rig/rig_player.h"

namespace game {

SkeletonAnimation::SkeletonAnimation() = default;
// Defined here, where RigPlayer is a complete type, because the unique_ptr member must be able to
// delete it.
SkeletonAnimation::~SkeletonAnimation() = default;
void SkeletonAnimation::Awake() {}
void SkeletonAnimation::Update() {}
void SkeletonAnimation::SetAnimation(std::string_view name, bool loop) {
    current_ = name;
    loop_ = loop;
}
void SkeletonAnimation::AddAnimation(std::string_view, bool, float) {}
void SkeletonAnimation::SetSkin(std::string_view name) {
    skin_ = name;
}
void SkeletonAnimation::SetToSetupPose() {}
void SkeletonAnimation::SetTimeScale(float scale) {
    timeScale_ = scale;
}
// The view points into current_, so a later SetAnimation can invalidate it.
std::string_view SkeletonAnimation::CurrentAnimation() const {
    return current_;
}
void SkeletonAnimation::EnsurePlayer() {}

}  // namespace game
