#pragma once
// Tweens: properties of objects changed smoothly over time, with easing, delays, loops,
// callbacks and sequences.
//
// The TweenSystem is the world's tween runner. Make one per World after the world (it adds
// itself as a system and registers itself as the TweenSystem service, and undoes both when
// destroyed; the world must outlive it):
//
//   World world;
//   TweenSystem tweens(world);
//   tweens.MoveLocal(pin, Vec2{0, 3}, 0.5f).SetEase(Ease::Linear).OnComplete([&] { ... });
//
// Timing: tweens advance in the systems' Update step of the frame, by the scaled frame time
// (GameClock::DeltaTime) or, with SetTime(TweenTime::Real), by the real time that passed since
// the last frame (not capped by the clock's maximum frame time). A tween made outside a frame or
// in a behaviour's Update first moves in that frame's tween step; one made by a tween callback
// first moves in the next frame. Start values are read when the delay ends.
//
// Ownership: every tween is bound to an object, the target for transform tweens or the owner
// given for getter/setter tweens. Once that object is destroyed (even while its destruction is
// still queued) the tween stops without calling anything and without touching the object.
// Tweens keep playing on inactive objects.
//
// Callbacks run on the main thread inside the tween step and may start, kill, complete or
// restart any tween, their own included.

#include <functional>
#include <memory>
#include <type_traits>

#include "engine/core/system.h"
#include "engine/tween/color_target.h"
#include "engine/tween/tween_channel.h"
#include "engine/tween/tween_ref.h"

namespace engine {

class Object;
class World;

namespace tween_detail {
class Registry;
}

class TweenSystem final : public System {
  public:
    explicit TweenSystem(World& world);
    ~TweenSystem() override;
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    void Update(World& world) override;

    // --- transform tweens (durations in seconds; negative durations are logged, taken as 0) ---
    TweenRef MoveLocal(Object& target, Vec3 to, float duration);
    TweenRef MoveLocal(Object& target, Vec2 to, float duration);  // z untouched
    TweenRef MoveLocalX(Object& target, float x, float duration);
    TweenRef MoveLocalY(Object& target, float y, float duration);
    // World position (through the parent chain).
    TweenRef Move(Object& target, Vec3 to, float duration);
    TweenRef Move(Object& target, Vec2 to, float duration);  // z untouched
    TweenRef MoveX(Object& target, float x, float duration);
    TweenRef MoveY(Object& target, float y, float duration);
    // Local scale.
    TweenRef Scale(Object& target, Vec2 to, float duration);
    TweenRef Scale(Object& target, float uniform, float duration);
    TweenRef ScaleX(Object& target, float x, float duration);
    TweenRef ScaleY(Object& target, float y, float duration);
    // Degrees counter-clockwise, never wrapped: 0 to 720 turns twice.
    TweenRef RotateLocal(Object& target, float degrees, float duration);
    TweenRef Rotate(Object& target, float degrees, float duration);  // world rotation

    // --- colours of drawn things. `target` must also be a Component (sprites, images and
    // texts are); the tween is bound to that component's object. ---
    TweenRef ColorTo(ColorTarget& target, Color to, float duration);
    // The alpha only; the colour's other channels stay as they are at every step.
    TweenRef Fade(ColorTarget& target, float alpha, float duration);

    // --- any property through a getter and a setter: a float or a Vec2 of any component
    // (image fill, a UI value ...), bound to `owner`; both are called only while it lives. A UI
    // element's anchored position is its Transform's local position, so MoveLocal moves it. ---
    template <tween_detail::Tweenable T>
    TweenRef To(Object& owner, std::type_identity_t<std::function<T()>> get,
                std::type_identity_t<std::function<void(T)>> set, T to, float duration) {
        using Traits = tween_detail::ValueTraits<T>;
        return Value(
            tween_detail::Channel(
                Traits::kDims, OwnerHandle(owner),
                [get = std::move(get)] { return Traits::Pack(get()); },
                [set = std::move(set)](const tween_detail::Values& v) { set(Traits::Unpack(v)); }),
            Traits::Pack(to), duration);
    }
    // The alpha of a colour property, the other channels untouched.
    TweenRef Fade(Object& owner, std::function<Color()> get, std::function<void(Color)> set,
                  float alpha, float duration);

    // --- shakes: a zig-zag around the start value that ends exactly on it. `vibrato` is the
    // number of direction changes per second, `randomness` (0..180 degrees) how far each new
    // direction strays from straight back, `fadeOut` shrinks the swings to nothing. The ease
    // shapes the progress through the zig-zag. ---
    TweenRef ShakePosition(Object& target, float duration, Vec2 strength, int vibrato = 10,
                           float randomness = 90, bool fadeOut = true);  // local position
    TweenRef ShakeScale(Object& target, float duration, Vec2 strength, int vibrato = 10,
                        float randomness = 90, bool fadeOut = true);
    TweenRef ShakeRotation(Object& target, float duration, float degrees, int vibrato = 10,
                           float randomness = 90, bool fadeOut = true);  // local rotation
    // A Vec2 property through a getter and a setter (an anchored UI position).
    TweenRef Shake(Object& owner, std::function<Vec2()> get, std::function<void(Vec2)> set,
                   float duration, Vec2 strength, int vibrato = 10, float randomness = 90,
                   bool fadeOut = true);

    // --- sequences ---
    // Without an owner the sequence lives until it ends or is killed; with one it dies with it.
    SequenceRef NewSequence();
    SequenceRef NewSequence(Object& owner);

    // Kills every tween and sequence bound to `target` (not the steps inside other sequences).
    // With `complete` each jumps to its end first, running its callbacks. Returns how many.
    int KillAllOf(Object& target, bool complete = false);
    void KillAll(bool complete = false);
    // Tweens and sequences alive now (steps inside sequences not counted).
    int ActiveCount() const;

  private:
    TweenRef Value(tween_detail::Channel channel, const tween_detail::Values& to, float duration);
    TweenRef TransformTween(tween_detail::ChannelKind kind, Object& target,
                            const tween_detail::Values& to, float duration);
    TweenRef MakeShake(tween_detail::Channel channel, float duration, Vec2 strength, int vibrato,
                       float randomness, bool fadeOut, bool oneAxis);
    static Handle<Object> OwnerHandle(Object& owner);
    // The object owning a colour target (logged and null when it is no component).
    static Object* ColorOwner(ColorTarget& target, const char* what);

    World& world_;
    std::shared_ptr<tween_detail::Registry> registry_;
    double lastRealTime_ = 0;
};

}  // namespace engine
