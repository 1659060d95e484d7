#pragma once
// Plays the animations of one rig instance and poses it for drawing.
//
// Timing. There is one track, track 0. SetAnimation replaces what plays (and drops anything
// queued) at once; the replaced animation gets no completion callback. AddAnimation queues an
// animation behind the current one (or behind the last queued one):
//   delay > 0   it starts `delay` seconds after the start of the one before it, whether that
//               one has ended by then or not (a finished one-shot holds its last pose until then;
//               a time already passed means at the next Update);
//   delay <= 0  it starts when the one before it ends: a one-shot at its end, a looping one at
//               the end of the pass in progress (for a queued looping one: its first pass).
// With nothing playing, AddAnimation starts the animation `delay` seconds from the call.
// A one-shot that has ended stays current (CurrentAnimationName keeps naming it) holding its
// last pose until something replaces it.
//
// Callbacks. onStart(name) when an animation begins, onEvent(eventName) for each event passed,
// onComplete(name) when a one-shot reaches its end and at every loop seam of a looping one. All
// of them fire from inside Update, never from SetAnimation or AddAnimation, in time order:
// events before the completion at the same time, the completion before the next start. A big
// step fires everything it spans, across loop seams and queued switches.
//
// Re-entrancy. A callback may call SetAnimation, AddAnimation, SetSkin, SetToSetupPose and
// SetTimeScale on this player. SetAnimation from a callback takes over at the moment the
// callback stands for: nothing more of the old animation fires, and the new one gets the rest
// of the step. A time scale set from a callback applies from the next Update. A callback must
// not destroy the player. A chain of callbacks that never lets time pass is cut off after
// kMaxCallbacksPerUpdate with an error in the log.
//
// Pose. Every Update poses the rig from its set-up pose plus the current animation at its
// current time, so bones and slots an animation does not key sit at their set-up values (no
// pose leaks from one animation to the next). SetToSetupPose puts the set-up pose back at once,
// until the next Update poses the animation again.
//
// Unknown animation or skin names are logged once per name with the rig's name and ignored.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/draw/draw_list.h"
#include "engine/math/vec.h"
#include "engine/rig/affine.h"
#include "engine/rig/rig_data.h"

namespace engine {

// Where the rig stands in the world. Rig space is y up; `scale.x` < 0 or `flipX` mirrors it.
struct RigRootTransform {
    Vec2 position;
    float rotation = 0;  // radians, counter-clockwise
    Vec2 scale{1, 1};
    bool flipX = false;

    Affine2 ToAffine() const;
};

class RigPlayer {
  public:
    using Callback = std::function<void(std::string_view)>;
    static constexpr int kMaxCallbacksPerUpdate = 10000;

    // A null rig gives an inert player (logged), so a failed load never crashes the caller.
    explicit RigPlayer(std::shared_ptr<const RigData> rig);

    const RigData& Data() const { return *rig_; }

    // The outline colour of shapes whose rig file gives none (the scene components set their
    // World's RenderStyle outline).
    void SetDefaultOutline(Color color) { defaultOutline_ = color; }
    Color DefaultOutline() const { return defaultOutline_; }
    const std::shared_ptr<const RigData>& SharedData() const { return rig_; }

    // ---- animation (track 0 only; other tracks are logged and ignored) ----
    // False (state unchanged) for an unknown name or track.
    bool SetAnimation(int track, std::string_view name, bool loop);
    bool AddAnimation(int track, std::string_view name, bool loop, float delay);
    // Empty when nothing has been set.
    std::string_view CurrentAnimationName() const;
    bool CurrentLoops() const { return loop_; }
    // Seconds into the current pass of the current animation (held at its duration once a
    // one-shot has ended).
    float AnimationTime() const;

    // Animation speed: Update advances by dt * timeScale. Negative values count as 0.
    void SetTimeScale(float timeScale) { timeScale_ = timeScale > 0 ? timeScale : 0; }
    float TimeScale() const { return timeScale_; }

    Callback onStart;     // animation name
    Callback onEvent;     // event name; CurrentAnimationName() is the animation firing it
    Callback onComplete;  // animation name

    // ---- skins and pose ----
    // The slots take the skin's shapes and colours at once. False for an unknown name.
    bool SetSkin(std::string_view name);
    std::string_view SkinName() const { return skin_->name; }
    void SetToSetupPose();

    // Advances by dt (the caller's scaled game time) times timeScale and poses the rig.
    void Update(float dt);

    // ---- posing ----
    // Bone world transforms in rig space (the root transform is applied by Draw).
    void ComputeWorldTransforms();
    const Affine2& BoneWorld(int bone) const { return world_[bone]; }
    // Slot state after the last pose.
    const RigShape* SlotShape(int slot) const { return slots_[slot].shape; }
    Color SlotColor(int slot) const { return slots_[slot].color; }
    bool SlotVisible(int slot) const { return slots_[slot].visible; }

    // Emits the visible slots' shapes (and highlights) in slot order, in world coordinates.
    // Fill is shape fill * slot colour * tint; outline alpha follows slot and tint alpha.
    // Recomputes world transforms first if the pose changed since they were last computed.
    void Draw(DrawList& out, const RigRootTransform& root, int sortingLayer, int order,
              Color tint = {1, 1, 1, 1});

  private:
    Color defaultOutline_{0, 0, 0, 1};
    struct BonePose {
        float x, y, rotation, scaleX, scaleY;
    };
    struct SlotPose {
        Color color;
        bool visible = true;
        const std::string* shapeName = nullptr;     // wanted by the pose
        const std::string* resolvedName = nullptr;  // what `shape` was looked up for
        const RigShape* shape = nullptr;
    };
    struct Queued {
        const AnimationData* animation;
        bool loop;
        double startAfter;  // seconds into the previous entry's track time
    };

    const AnimationData* Lookup(int track, std::string_view name, const char* caller);
    void ReportOnce(const std::string& message);
    void StartNext();
    double NextSwitchTime() const;
    // Plays the current entry up to track time `to`, firing what it passes. False when a
    // callback changed what plays; `reached` is the track time it got to.
    bool Advance(double to, double& reached);
    void SeekSilently(double to);
    void Fire(const Callback& callback, std::string_view name);
    void ApplyPose();
    void ApplySetupPose();
    void ResolveShapes();

    std::shared_ptr<const RigData> rig_;
    const SkinData* skin_ = nullptr;
    float timeScale_ = 1;

    const AnimationData* current_ = nullptr;
    bool loop_ = false;
    bool startFired_ = true;
    bool oneShotDone_ = false;
    double trackTime_ = 0;  // since the current entry started (or since idle began)
    long long pass_ = 0;
    size_t eventCursor_ = 0;  // next event of the current pass
    std::vector<Queued> queue_;
    unsigned changes_ = 0;  // bumped by SetAnimation / AddAnimation, so Update sees callbacks
    int callbacksThisUpdate_ = 0;
    bool silent_ = false;  // callback budget of this Update spent

    std::vector<BonePose> bones_;
    std::vector<Affine2> world_;
    std::vector<SlotPose> slots_;
    bool worldDirty_ = true;
    std::vector<std::string> reported_;
};

}  // namespace engine
