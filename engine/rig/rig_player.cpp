/*
 * Drives one rig instance through time: it starts and queues animations, fires callbacks and then
 * asks for the pose. Update splits its step at queued switches and hands each piece to Advance,
 * which walks events and loop seams in time order. Callbacks may change what plays, so
 * SetAnimation and AddAnimation raise changes_, and the code around each Fire compares it before
 * and after to notice. Track time counts from the start of the current entry, and the first queued
 * start time is measured on that same clock.
 */
#include "engine/rig/rig_player.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/log/log.h"

namespace engine {
namespace {

// Stands in for a rig that failed to load: no bones, no slots, nothing to play.
std::shared_ptr<const RigData> EmptyRig() {
    // The one empty skin is needed because the constructor takes skins.front() without a check.
    auto rig = std::make_shared<RigData>();
    rig->name = "(no rig)";
    rig->skins.push_back(SkinData{"default", {}});
    return rig;
}

bool Usable(const RigData& rig) {
    if (rig.skins.empty()) return false;
    for (const auto& skin : rig.skins)
        if (skin.slots.size() != rig.slots.size()) return false;
    // A parent must come before its child in the vector; a negative parent passes.
    for (size_t i = 0; i < rig.bones.size(); ++i)
        if (rig.bones[i].parent >= static_cast<int>(i)) return false;
    for (const auto& slot : rig.slots)
        if (slot.bone < 0 || slot.bone >= static_cast<int>(rig.bones.size())) return false;
    return true;
}

}  // namespace

RigPlayer::RigPlayer(std::shared_ptr<const RigData> rig) : rig_(std::move(rig)) {
    if (!rig_) {
        log::Error("RigPlayer: no rig data (did the rig fail to load?); drawing nothing");
        rig_ = EmptyRig();
    } else if (!Usable(*rig_)) {
        log::Error(
            "{}: rig data is inconsistent (skins, bone parents or slot bones); drawing "
            "nothing",
            rig_->name);
        rig_ = EmptyRig();
    }
    // Points into the rig data, which rig_ keeps alive.
    skin_ = &rig_->skins.front();
    bones_.resize(rig_->bones.size());
    world_.resize(rig_->bones.size());
    slots_.resize(rig_->slots.size());
    SetToSetupPose();
}

// The full message text is the key, so the same mistake made every frame gives one log line.
void RigPlayer::ReportOnce(const std::string& message) {
    if (std::find(reported_.begin(), reported_.end(), message) != reported_.end()) return;
    reported_.push_back(message);
    log::Error("{}", message);
}

const AnimationData* RigPlayer::Lookup(int track, std::string_view name, const char* caller) {
    if (track != 0) {
        ReportOnce(fmt::format("{}: {} on track {} ignored: only track 0 exists", rig_->name,
                               caller, track));
        return nullptr;
    }
    const AnimationData* animation = rig_->FindAnimation(name);
    if (!animation) ReportOnce(fmt::format("{}: unknown animation '{}' ignored", rig_->name, name));
    return animation;
}

bool RigPlayer::SetAnimation(int track, std::string_view name, bool loop) {
    const AnimationData* animation = Lookup(track, name, "SetAnimation");
    if (!animation) return false;
    // Goes through the queue so that it starts the same way as a queued entry. StartNext leaves
    // onStart for Update to fire.
    queue_.clear();
    queue_.push_back({animation, loop, 0});
    StartNext();
    ++changes_;
    ApplyPose();
    return true;
}

bool RigPlayer::AddAnimation(int track, std::string_view name, bool loop, float delay) {
    const AnimationData* animation = Lookup(track, name, "AddAnimation");
    if (!animation) return false;
    double after;
    if (!current_ && queue_.empty()) {
        trackTime_ = 0;  // with nothing playing, the delay counts from now
        after = std::max(delay, 0.0f);
    } else if (delay > 0) {
        after = delay;
    } else if (!queue_.empty()) {
        after = queue_.back().animation->duration;
    } else if (loop_) {
        // The end of the pass in progress: with a duration of 2 and pass_ at 1, that is 4.
        after = (pass_ + 1) * static_cast<double>(current_->duration);
    } else {
        // A one-shot that has already ended gives the present time, so the switch comes at the
        // next Update.
        after = oneShotDone_ ? trackTime_ : current_->duration;
    }
    queue_.push_back({animation, loop, after});
    ++changes_;
    return true;
}

std::string_view RigPlayer::CurrentAnimationName() const {
    return current_ ? std::string_view(current_->name) : std::string_view();
}

float RigPlayer::AnimationTime() const {
    if (!current_) return 0;
    double duration = current_->duration;
    // Track time 5 in a loop of 2 with pass_ at 2 gives 1.
    double t = loop_ ? trackTime_ - pass_ * duration : trackTime_;
    return static_cast<float>(std::clamp(t, 0.0, duration));
}

void RigPlayer::StartNext() {
    Queued next = queue_.front();
    queue_.erase(queue_.begin());
    current_ = next.animation;
    loop_ = next.loop;
    trackTime_ = 0;
    pass_ = 0;
    eventCursor_ = 0;
    oneShotDone_ = false;
    startFired_ = false;
}

double RigPlayer::NextSwitchTime() const {
    return queue_.empty() ? std::numeric_limits<double>::infinity() : queue_.front().startAfter;
}

void RigPlayer::Fire(const Callback& callback, std::string_view name) {
    if (silent_) return;
    if (++callbacksThisUpdate_ > kMaxCallbacksPerUpdate) {
        silent_ = true;
        log::Error(
            "{}: more than {} animation callbacks in one update (a callback loop?); the "
            "rest of this update fires none",
            rig_->name, kMaxCallbacksPerUpdate);
        return;
    }
    // A copy, so a callback may replace itself while it runs.
    if (Callback copy = callback) copy(name);
}

// Jumps straight to `to` without stepping through the passes between: in a loop of 2, a target of
// 5 gives pass 2 and local time 1, with the cursor on the first event at or after 1.
void RigPlayer::SeekSilently(double to) {
    const auto& events = current_->events;
    double duration = current_->duration;
    double local = to;
    if (loop_) {
        pass_ = static_cast<long long>(std::floor(to / duration));
        local = to - pass_ * duration;
    } else if (to >= duration) {
        oneShotDone_ = true;
        local = duration;
    }
    eventCursor_ = 0;
    while (eventCursor_ < events.size() && events[eventCursor_].time < local) ++eventCursor_;
    trackTime_ = std::max(trackTime_, to);
}

bool RigPlayer::Advance(double to, double& reached) {
    const auto& events = current_->events;
    const double duration = current_->duration;
    while (true) {
        if ((!loop_ && oneShotDone_) || silent_) {
            if (silent_ && !(!loop_ && oneShotDone_)) SeekSilently(to);
            trackTime_ = std::max(trackTime_, to);
            reached = trackTime_;
            return true;
        }
        const double passStart = pass_ * duration, passEnd = passStart + duration;
        const bool reachesEnd = to >= passEnd;
        // Events in [from, to); an event at the very end belongs to the pass it ends.
        while (eventCursor_ < events.size()) {
            const RigEvent& event = events[eventCursor_];
            // When the step reaches the end, an event at exactly the duration still fires, before
            // the completion. Otherwise an event at exactly `to` waits for the next step, so it
            // fires once.
            if (reachesEnd ? event.time > duration : passStart + event.time >= to) break;
            const double at = std::max(trackTime_, passStart + event.time);
            trackTime_ = at;
            // Moved on before firing, since SetAnimation in the callback resets the cursor and
            // that reset must stand.
            ++eventCursor_;
            unsigned before = changes_;
            Fire(onEvent, event.name);
            if (before != changes_) {
                // Taken from `at`, as the callback may have set trackTime_ back to 0.
                reached = at;
                return false;
            }
        }
        if (!reachesEnd) {
            trackTime_ = std::max(trackTime_, to);
            reached = trackTime_;
            return true;
        }
        trackTime_ = passEnd;
        if (loop_) {
            ++pass_;
            eventCursor_ = 0;
        } else {
            oneShotDone_ = true;
        }
        unsigned before = changes_;
        Fire(onComplete, current_->name);
        if (before != changes_) {
            reached = passEnd;
            return false;
        }
    }
}

void RigPlayer::Update(float dt) {
    double remaining = dt > 0 ? static_cast<double>(dt) * timeScale_ : 0;  // NaN counts as 0
    callbacksThisUpdate_ = 0;
    silent_ = false;
    while (true) {
        if (current_ && !startFired_) {
            startFired_ = true;
            unsigned before = changes_;
            Fire(onStart, current_->name);
            if (before != changes_) continue;
        }
        const double switchAt = NextSwitchTime();
        // Stops at the next switch: with track time 0.8, a step of 0.5 and a switch at 1, the
        // target is 1 and 0.3 is left for the next animation. A switch time already past gives the
        // current time, never an earlier one.
        const double target = std::min(trackTime_ + remaining, std::max(switchAt, trackTime_));
        const double from = trackTime_;
        double reached = target;
        bool undisturbed = true;
        if (current_)
            undisturbed = Advance(target, reached);
        else
            trackTime_ = target;
        remaining = std::max(0.0, remaining - (reached - from));
        if (!undisturbed) continue;  // a callback changed what plays; go on from there
        if (!queue_.empty() && trackTime_ >= switchAt) {
            StartNext();
            continue;
        }
        break;
    }
    ApplyPose();
}

bool RigPlayer::SetSkin(std::string_view name) {
    const SkinData* skin = rig_->FindSkin(name);
    if (!skin) {
        ReportOnce(fmt::format("{}: unknown skin '{}' ignored", rig_->name, name));
        return false;
    }
    skin_ = skin;
    // The cached shapes belong to the old skin, so even an unchanged name has to be looked up
    // again.
    for (auto& slot : slots_) slot.resolvedName = nullptr;  // shapes differ per skin
    ApplyPose();
    return true;
}

void RigPlayer::SetToSetupPose() {
    ApplySetupPose();
    // Comes after the pose, which chooses the shape names to look up.
    ResolveShapes();
}

}  // namespace engine
