/*
 * Holds the rig player for a component and remembers what was asked of it while no player exists.
 * Ensure loads a rig by name and Use takes one directly; both end in MakePlayer, which replays the
 * remembered skin and animation. Wake fills in the start values that code has not already chosen.
 * With no player, calls are either remembered or ignored, so a missing rig shows nothing.
 */
#include "engine/scene_rig/rig_playback.h"

#include "engine/core/component.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/render/render_style.h"
#include "engine/rig/rig_library.h"
#include "engine/rig/rig_player.h"

namespace engine {

RigPlayback::RigPlayback(const Component& owner, const char* kind, const Callback& onStart,
                         const Callback& onEvent, const Callback& onComplete)
    : owner_(owner), kind_(kind), onStart_(onStart), onEvent_(onEvent), onComplete_(onComplete) {}

// Defaulted here because deleting player_ needs the complete RigPlayer type.
RigPlayback::~RigPlayback() = default;

void RigPlayback::Ensure(const std::string& rig, bool quietWithoutName) {
    // A name that failed once is not tried again until Reset or a different name, so its error is
    // logged once and not on every call.
    if (player_ || (triedRig_ && *triedRig_ == rig)) return;
    if (rig.empty()) {
        // Returns before triedRig_ is set, so a later call that does need a rig can still report
        // the missing name.
        if (quietWithoutName) return;
        triedRig_ = rig;
        log::Error("{}: {} has no rig name; it shows nothing", owner_.Name(), kind_);
        return;
    }
    triedRig_ = rig;
    RigLibrary* library = owner_.GetWorld().GetServices().Get<RigLibrary>();
    if (!library) {
        log::Error("{}: no RigLibrary service to load rig '{}'; it shows nothing", owner_.Name(),
                   rig);
        return;
    }
    std::shared_ptr<const RigData> data = library->Get("rigs/" + rig);
    if (!data) {
        log::Error("{}: rig '{}' did not load (see above); it shows nothing", owner_.Name(), rig);
        return;
    }
    MakePlayer(std::move(data));
}

void RigPlayback::MakePlayer(std::shared_ptr<const RigData> data) {
    player_ = std::make_unique<RigPlayer>(std::move(data));
    if (const auto* style = owner_.GetWorld().GetServices().Get<RenderStyle>())
        player_->SetDefaultOutline(style->outline);
    // Copies: a callback may replace the very function that is running.
    player_->onStart = [this](std::string_view n) {
        if (Callback cb = onStart_) cb(n);
    };
    player_->onEvent = [this](std::string_view n) {
        if (Callback cb = onEvent_) cb(n);
    };
    player_->onComplete = [this](std::string_view n) {
        if (Callback cb = onComplete_) cb(n);
    };
    // What was asked for before the rig was there.
    if (!wantedSkin_.empty()) player_->SetSkin(wantedSkin_);
    if (!wantedAnimation_.empty()) player_->SetAnimation(0, wantedAnimation_, wantedLoop_);
}

// A skin or animation requested before waking wins over the start values: after SetAnimation(0,
// "run", true), a startAnimation of "idle" is skipped. The first Ensure is quiet because a
// component with no rig name and no start values is no error; the later calls report it once a
// start value needs a rig.
void RigPlayback::Wake(const std::string& rig, const std::string& startAnimation, bool startLoop,
                       const std::string& startSkin) {
    Ensure(rig, true);
    if (!startSkin.empty() && wantedSkin_.empty()) {
        Ensure(rig);
        SetSkin(startSkin);
    }
    if (!startAnimation.empty() && CurrentAnimationName().empty()) {
        Ensure(rig);
        SetAnimation(0, startAnimation, startLoop);
    }
}

// The remembered skin survives and is applied to the next player, while the remembered animation
// is dropped. Forgetting triedRig_ lets Ensure load the same name again.
void RigPlayback::Reset() {
    player_.reset();
    triedRig_.reset();
    wantedAnimation_.clear();
}

void RigPlayback::Use(std::shared_ptr<const RigData> data, const std::string& rig) {
    triedRig_ = rig;
    // Cleared before MakePlayer, which would otherwise start the old request on the new rig.
    wantedAnimation_.clear();
    MakePlayer(std::move(data));
}

void RigPlayback::SetAnimation(int track, std::string_view name, bool loop) {
    if (player_) {
        player_->SetAnimation(track, name, loop);
    } else if (track == 0) {
        wantedAnimation_ = name;
        wantedLoop_ = loop;
    }
}

void RigPlayback::AddAnimation(int track, std::string_view name, bool loop, float delay) {
    if (player_) {
        player_->AddAnimation(track, name, loop, delay);
    } else if (track == 0 && wantedAnimation_.empty()) {
        // Without a rig nothing ever ends, so only a first animation is worth remembering.
        wantedAnimation_ = name;
        wantedLoop_ = loop;
    }
}

std::string_view RigPlayback::CurrentAnimationName() const {
    return player_ ? player_->CurrentAnimationName() : std::string_view(wantedAnimation_);
}

bool RigPlayback::CurrentLoops() const {
    return player_ ? player_->CurrentLoops() : wantedLoop_;
}

void RigPlayback::SetSkin(std::string_view name) {
    // Recorded even when a player exists, so the skin carries over to a player made later.
    wantedSkin_ = name;
    if (player_) player_->SetSkin(name);
}

std::string_view RigPlayback::SkinName() const {
    return player_ ? player_->SkinName() : std::string_view(wantedSkin_);
}

void RigPlayback::SetToSetupPose() {
    if (player_) player_->SetToSetupPose();
}

void RigPlayback::Advance(float dt) {
    if (player_) player_->Update(dt);
}

}  // namespace engine
