/*
 * Forwards a scene object's animation calls to its RigPlayback and draws the player at the
 * object's transform. Calls that change playback first run Ensure with the current `rig`, so
 * whichever comes first loads it; the const getters and EmitDraw never load and work with what is
 * there.
 */
#include "engine/scene_rig/skeleton_animation.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/rig/rig_player.h"

namespace engine {

SkeletonAnimation::SkeletonAnimation() = default;
SkeletonAnimation::~SkeletonAnimation() = default;

RigPlayer* SkeletonAnimation::Player() {
    playback_.Ensure(rig);
    return playback_.Player();
}

void SkeletonAnimation::Awake() {
    playback_.Wake(rig, startAnimation, startLoop, startSkin);
}

void SkeletonAnimation::Update() {
    // Quiet because a component added by code can update before its `rig` is set.
    playback_.Ensure(rig, true);
    // A negative timeScale is clamped, so the rig holds still instead of running backwards: 0.02 s
    // at -2 advances by 0.
    playback_.Advance(GetWorld().Clock().DeltaTime() * std::max(timeScale, 0.0f));
}

void SkeletonAnimation::SetAnimation(int track, std::string_view name, bool loop) {
    playback_.Ensure(rig);
    playback_.SetAnimation(track, name, loop);
}

void SkeletonAnimation::AddAnimation(int track, std::string_view name, bool loop, float delay) {
    playback_.Ensure(rig);
    playback_.AddAnimation(track, name, loop, delay);
}

std::string_view SkeletonAnimation::CurrentAnimationName() const {
    return playback_.CurrentAnimationName();
}

bool SkeletonAnimation::CurrentLoops() const {
    return playback_.CurrentLoops();
}

void SkeletonAnimation::SetSkin(std::string_view name) {
    playback_.Ensure(rig);
    playback_.SetSkin(name);
}

std::string_view SkeletonAnimation::SkinName() const {
    return playback_.SkinName();
}

void SkeletonAnimation::SetToSetupPose() {
    playback_.Ensure(rig);
    playback_.SetToSetupPose();
}

void SkeletonAnimation::SetRig(std::string name) {
    rig = std::move(name);
    // Must come before Ensure, which skips a name already tried; otherwise setting the same name
    // again would load nothing.
    playback_.Reset();
    playback_.Ensure(rig);
}

void SkeletonAnimation::SetRigData(std::shared_ptr<const RigData> data) {
    // Passing `rig` marks it as tried, so later Ensure calls keep this data.
    playback_.Use(std::move(data), rig);
}

void SkeletonAnimation::EmitDraw(DrawList& out) {
    RigPlayer* player = playback_.Player();
    if (!player) return;
    const Transform& t = GetTransform();
    RigRootTransform root;
    root.position = t.Position().xy();
    root.rotation = t.Rotation() * kDegToRad;
    root.scale = t.LossyScale();
    player->Draw(out, root, sortingLayer, order, color);
}

}  // namespace engine
