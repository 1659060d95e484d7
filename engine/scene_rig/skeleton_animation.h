#pragma once
// A skeletal animation on a scene object: one rig from the world's RigLibrary, played on track
// 0 and drawn where the object stands.
//
// Loading: `rig` names a file under assets/rigs without ".json" ("hero" reads
// assets/rigs/hero.json through the RigLibrary service of the world). The rig is loaded by the
// first call that needs it, at the latest when the object wakes or first updates (code that
// adds the component may set `rig` right after AddComponent); a missing library or rig is
// logged once per name and the component stays inert. Even then it keeps the names it was asked
// for, so game logic asking CurrentAnimationName() gets the same answer with or without art
// (rig_playback.h). SkeletonGraphic (skeleton_graphic.h) is the same player on a UI canvas.
//
// Timing: advanced in its Update by the scaled frame time (pause freezes it, x2 speed doubles
// it) times `timeScale`. Callbacks fire from inside that Update, in the order RigPlayer
// documents (rig_player.h); they may call anything on this component, and may destroy its object
// (the destruction is queued, so the update finishes first).
//
// Drawing: a DrawSource (engine/sprite/draw_source.h). EmitDraw poses the rig at the object's world
// position, rotation and scale (a negative x scale mirrors it), with `sortingLayer`, `order` and
// the `color` tint.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/draw/draw_list.h"
#include "engine/math/vec.h"
#include "engine/scene_rig/rig_playback.h"
#include "engine/sprite/draw_source.h"

namespace engine {

class RigPlayer;
struct RigData;

class SkeletonAnimation : public Behaviour, public DrawSource {
  public:
    using Callback = std::function<void(std::string_view)>;

    // --- tunables ---
    std::string rig;             // file under assets/rigs, without ".json"
    std::string startAnimation;  // played when the object wakes (unless something was set)
    bool startLoop = true;
    std::string startSkin;  // empty: the rig's default skin
    float timeScale = 1;    // animation speed; negative counts as 0
    int sortingLayer = 0;   // engine/render/sorting_layers.h; templates write it by name
    int order = 0;
    Color color{1, 1, 1, 1};  // tint of every slot

    SkeletonAnimation();
    ~SkeletonAnimation() override;

    void Awake() override;
    void Update() override;

    // --- track 0 (another track is logged and ignored by the player) ---
    // Replaces what plays. Unknown names are logged once and change nothing.
    void SetAnimation(std::string_view name, bool loop) { SetAnimation(0, name, loop); }
    void SetAnimation(int track, std::string_view name, bool loop);
    // Queues behind the current one; `delay` counts from the start of the one before it
    // (<= 0: when it ends). See RigPlayer::AddAnimation.
    void AddAnimation(std::string_view name, bool loop, float delay) {
        AddAnimation(0, name, loop, delay);
    }
    void AddAnimation(int track, std::string_view name, bool loop, float delay);
    // Empty when nothing was set.
    std::string_view CurrentAnimationName() const;
    bool CurrentLoops() const;

    // --- look ---
    void SetSkin(std::string_view name);
    std::string_view SkinName() const;
    void SetToSetupPose();

    // Loads another rig now (what played is dropped, callbacks kept).
    void SetRig(std::string name);
    // Uses rig data directly (tools and tests without an asset folder).
    void SetRigData(std::shared_ptr<const RigData> data);

    Callback onStart;     // animation name
    Callback onEvent;     // event name
    Callback onComplete;  // animation name; at every loop seam of a looping one

    // The player, or null while no rig is loaded.
    RigPlayer* Player();
    const RigPlayer* Player() const { return playback_.Player(); }

    // DrawSource: this frame's shapes in world units (nothing while no rig is loaded).
    void EmitDraw(DrawList& out) override;

  private:
    RigPlayback playback_{*this, "SkeletonAnimation", onStart, onEvent, onComplete};
};

}  // namespace engine
