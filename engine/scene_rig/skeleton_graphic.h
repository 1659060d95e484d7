#pragma once
// A skeletal animation on a UI canvas (a panel's title animation, the home flag, a hero
// preview): the player of SkeletonAnimation, placed by its object's RectTransform and drawn by
// the UiSystem in hierarchy order among the canvas's other graphics.
//
// Loading and playing: as SkeletonAnimation (skeleton_animation.h, rig_playback.h): `rig`
// names assets/rigs/<rig>.json, loaded by the first call that needs it; track 0 only; unknown
// names are logged once and ignored; callbacks fire from inside the frame's update and may
// call anything on this component or destroy its object.
//
// Timing: advanced once per frame (with the behaviours' Update) by the scaled frame time, or the
// real frame time with `unscaledTime`, times `timeScale`. Nothing moves while the graphic is
// disabled or its object is inactive.
//
// Placement: the rig's origin sits on the element's pivot and the rig turns and scales with the
// element; one rig unit is `rigScale` canvas units (100 by default: the size a rig has in the
// world seen by a camera of orthographic size 9.6). The rectangle itself only takes taps
// (raycastTarget), as every graphic's does; the rig is not clipped to it.
//
// Colour: the graphic's colour tints every slot (alpha included) and is a ColorTarget, so
// colour and fade tweens work on it. A colour of alpha 0 draws nothing: a template may start
// it transparent and code set it to opaque white once its animation has begun.
//
// Frame driving: a graphic is a plain component, so adding one also adds a small behaviour
// (SkeletonGraphicDriver) to the object that wakes and advances it. Like any behaviour, it
// makes the object a receiver of pointer events for a tap on the rectangle (controls above it
// still take their taps first; see engine/input/pointer_receiver.h).

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/draw/draw_list.h"
#include "engine/scene_rig/rig_playback.h"
#include "engine/ui/graphic.h"

namespace engine {

class RigPlayer;
struct RigData;

class SkeletonGraphic : public Graphic {
  public:
    using Callback = std::function<void(std::string_view)>;

    // --- tunables ---
    std::string rig;             // file under assets/rigs, without ".json"
    std::string startAnimation;  // played when the object wakes (unless something was set)
    bool startLoop = true;
    std::string startSkin;      // empty: the rig's default skin
    float timeScale = 1;        // animation speed; negative counts as 0
    bool unscaledTime = false;  // real time: plays on while the game is paused
    float rigScale = 100;       // canvas units per rig unit

    SkeletonGraphic();
    ~SkeletonGraphic() override;

    void OnAttached() override;

    // --- track 0 ---
    void SetAnimation(std::string_view name, bool loop) { SetAnimation(0, name, loop); }
    void SetAnimation(int track, std::string_view name, bool loop);
    // Queues behind the current one; `delay` counts from the start of the one before it
    // (<= 0: when it ends). See RigPlayer::AddAnimation.
    void AddAnimation(std::string_view name, bool loop, float delay) {
        AddAnimation(0, name, loop, delay);
    }
    void AddAnimation(int track, std::string_view name, bool loop, float delay);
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

    // Graphic: the posed rig in canvas units, all of it at the UI system's order for this
    // graphic (slots keep their own order inside it).
    void Emit(DrawList& out, const UiFrame& frame, const GraphicDrawParams& params) const override;

  private:
    friend class SkeletonGraphicDriver;
    void Wake();
    void Advance();

    RigPlayback playback_{*this, "SkeletonGraphic", onStart, onEvent, onComplete};
    mutable DrawList scratch_;  // the rig drawn before it is turned into canvas units
};

}  // namespace engine
