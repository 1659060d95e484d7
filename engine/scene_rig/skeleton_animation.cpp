#include "engine/scene_rig/skeleton_animation.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/rig/rig_library.h"
#include "engine/rig/rig_player.h"

namespace engine {

SkeletonAnimation::SkeletonAnimation() = default;
SkeletonAnimation::~SkeletonAnimation() = default;

void SkeletonAnimation::EnsurePlayer(bool quietWithoutName) {
    if (player_ || (triedRig_ && *triedRig_ == rig)) return;
    if (rig.empty()) {
        // Code that adds the component sets the name right after; only a use without one is
        // a mistake.
        if (quietWithoutName) return;
        triedRig_ = rig;
        log::Error("{}: SkeletonAnimation has no rig name; it shows nothing", Name());
        return;
    }
    triedRig_ = rig;
    RigLibrary* library = GetWorld().GetServices().Get<RigLibrary>();
    if (!library) {
        log::Error("{}: no RigLibrary service to load rig '{}'; it shows nothing", Name(), rig);
        return;
    }
    std::shared_ptr<const RigData> data = library->Get("rigs/" + rig);
    if (!data) {
        log::Error("{}: rig '{}' did not load (see above); it shows nothing", Name(), rig);
        return;
    }
    MakePlayer(std::move(data));
}

void SkeletonAnimation::MakePlayer(std::shared_ptr<const RigData> data) {
    player_ = std::make_unique<RigPlayer>(std::move(data));
    // Copies: a callback may replace the very function that is running.
    player_->onStart = [this](std::string_view n) {
        if (Callback cb = onStart) cb(n);
    };
    player_->onEvent = [this](std::string_view n) {
        if (Callback cb = onEvent) cb(n);
    };
    player_->onComplete = [this](std::string_view n) {
        if (Callback cb = onComplete) cb(n);
    };
    // What was asked for before the rig was there.
    if (!wantedSkin_.empty()) player_->SetSkin(wantedSkin_);
    if (!wantedAnimation_.empty()) player_->SetAnimation(0, wantedAnimation_, wantedLoop_);
}

RigPlayer* SkeletonAnimation::Player() {
    EnsurePlayer();
    return player_.get();
}

void SkeletonAnimation::Awake() {
    EnsurePlayer(true);
    if (!startSkin.empty() && wantedSkin_.empty()) SetSkin(startSkin);
    if (!startAnimation.empty() && CurrentAnimationName().empty())
        SetAnimation(startAnimation, startLoop);
}

void SkeletonAnimation::Update() {
    EnsurePlayer(true);
    if (!player_) return;
    player_->Update(GetWorld().Clock().DeltaTime() * std::max(timeScale, 0.0f));
}

void SkeletonAnimation::SetAnimation(int track, std::string_view name, bool loop) {
    EnsurePlayer();
    if (player_) {
        player_->SetAnimation(track, name, loop);
    } else if (track == 0) {
        wantedAnimation_ = name;
        wantedLoop_ = loop;
    }
}

void SkeletonAnimation::AddAnimation(int track, std::string_view name, bool loop, float delay) {
    EnsurePlayer();
    if (player_) {
        player_->AddAnimation(track, name, loop, delay);
    } else if (track == 0 && wantedAnimation_.empty()) {
        // Without a rig nothing ever ends, so only a first animation is worth remembering.
        wantedAnimation_ = name;
        wantedLoop_ = loop;
    }
}

std::string_view SkeletonAnimation::CurrentAnimationName() const {
    return player_ ? player_->CurrentAnimationName() : std::string_view(wantedAnimation_);
}

bool SkeletonAnimation::CurrentLoops() const {
    return player_ ? player_->CurrentLoops() : wantedLoop_;
}

void SkeletonAnimation::SetSkin(std::string_view name) {
    EnsurePlayer();
    wantedSkin_ = name;
    if (player_) player_->SetSkin(name);
}

std::string_view SkeletonAnimation::SkinName() const {
    return player_ ? player_->SkinName() : std::string_view(wantedSkin_);
}

void SkeletonAnimation::SetToSetupPose() {
    EnsurePlayer();
    if (player_) player_->SetToSetupPose();
}

void SkeletonAnimation::SetRig(std::string name) {
    rig = std::move(name);
    player_.reset();
    triedRig_.reset();
    wantedAnimation_.clear();
    EnsurePlayer();
}

void SkeletonAnimation::SetRigData(std::shared_ptr<const RigData> data) {
    triedRig_ = rig;
    wantedAnimation_.clear();
    MakePlayer(std::move(data));
}

void SkeletonAnimation::EmitDraw(DrawList& out) {
    if (!player_) return;
    const Transform& t = GetTransform();
    RigRootTransform root;
    root.position = t.Position().xy();
    root.rotation = t.Rotation() * kDegToRad;
    root.scale = t.LossyScale();
    player_->Draw(out, root, sortingLayer, order, color);
}

}  // namespace engine
