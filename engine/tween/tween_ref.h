#pragma once
// Handles to running tweens and sequences, returned by the TweenSystem builders.
//
// A handle is a weak id: it never keeps a tween alive and knows when it is gone (completed,
// killed, its target destroyed, or the system itself destroyed). Every call on a gone tween is
// harmless; an option set on one is logged as a warning, a control call does nothing.
//
// Options are meant for the moment after creation (builder style), for example
//   tweens.Scale(icon, 1.3f, 0.5f).SetLoops(kInfiniteLoops, LoopType::Yoyo).SetEase(Ease::InQuad);
// Start-shaping options (From, SetRelative, SetSpeedBased, SetDelay) are refused with an error
// once the tween has started; ease, loops and callbacks may change at any time.
//
// A tween placed in a sequence is driven by the sequence: its handle stays alive as long as the
// sequence does, its options still apply until the sequence starts, and control calls (Kill,
// Pause, ...) on it are errors; control the sequence instead.

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "engine/easing/ease.h"
#include "engine/tween/tween_types.h"

namespace engine {

namespace tween_detail {
class Registry;
class TweenNode;
class ValueNode;
}  // namespace tween_detail

class TweenSystem;
class SequenceRef;

class TweenRefBase {
  public:
    // Alive until completed (with auto-kill on), killed or its target destroyed.
    bool IsAlive() const;
    // Alive, not paused and not finished (a delay counts as playing).
    bool IsPlaying() const;

    // Stops the tween where it is; with `complete`, first jumps to the end value (the end of the
    // current loop for endless loops) and runs the step and completion callbacks.
    void Kill(bool complete = false);
    // Jumps to the end as Kill(true) does; an auto-kill-off tween stays alive, finished.
    void Complete();
    void Pause();
    void Play();
    // Plays again from the start values (and the delay), also after it finished.
    void Restart();

    bool operator==(const TweenRefBase& o) const {
        return slot_ == o.slot_ && generation_ == o.generation_ &&
               !registry_.owner_before(o.registry_) && !o.registry_.owner_before(registry_);
    }

  protected:
    TweenRefBase() = default;
    TweenRefBase(std::weak_ptr<tween_detail::Registry> registry, uint32_t slot, uint32_t generation)
        : registry_(std::move(registry)), slot_(slot), generation_(generation) {}

    void DoSetEase(Ease ease);
    void DoSetEaseName(std::string_view name);
    void DoSetDelay(float seconds);
    void DoSetLoops(int count, LoopType type);
    void DoSetRelative(bool relative);
    void DoSetSpeedBased(bool speedBased);
    void DoSetTime(TweenTime time);
    void DoSetAutoKill(bool autoKill);
    void DoFlipFrom();
    void DoFrom(const tween_detail::Values& values, int dims);
    void DoOnComplete(std::function<void()> fn);
    void DoOnStepComplete(std::function<void()> fn);
    void DoOnUpdate(std::function<void()> fn);

    // The live node, or null (logging a warning naming `what` when `warn`).
    tween_detail::TweenNode* Node(const char* what = nullptr) const;
    // The live root for a control call; null (logged) for a tween inside a sequence.
    tween_detail::TweenNode* ControlRoot(const char* what) const;
    // A value tween that has not started; null (logged) otherwise.
    tween_detail::ValueNode* UnstartedValue(const char* what) const;

    std::weak_ptr<tween_detail::Registry> registry_;
    uint32_t slot_ = 0, generation_ = 0;

    friend class TweenSystem;
    friend class TweenRef;
    friend class SequenceRef;
};

// The builder options, returning the handle's own type so calls chain.
template <typename Self>
class TweenOptions : public TweenRefBase {
  public:
    // Default OutQuad. Not available on sequences (they run linearly through their steps).
    Self& SetEase(Ease ease) { return (DoSetEase(ease), self()); }
    // By enumerator name ("InOutBack"), as templates and data name them; an unknown name is
    // logged and the ease stays as it was.
    Self& SetEase(std::string_view name) { return (DoSetEaseName(name), self()); }
    // Seconds before the first loop; played again on Restart, not between loops.
    Self& SetDelay(float seconds) { return (DoSetDelay(seconds), self()); }
    // `count` loops (kInfiniteLoops for endless). Incremental applies to single tweens only.
    Self& SetLoops(int count, LoopType type = LoopType::Restart) {
        return (DoSetLoops(count, type), self());
    }
    // The target value becomes a change added to the start value.
    Self& SetRelative(bool relative = true) { return (DoSetRelative(relative), self()); }
    // The duration argument becomes a speed in units (degrees) per second.
    Self& SetSpeedBased(bool speedBased = true) { return (DoSetSpeedBased(speedBased), self()); }
    // Scaled game time (default) or real time, for a tween or a whole sequence.
    Self& SetTime(TweenTime time) { return (DoSetTime(time), self()); }
    // Off: a finished tween stays alive (finished, not playing) so it can be restarted.
    Self& SetAutoKill(bool autoKill) { return (DoSetAutoKill(autoKill), self()); }
    // Runs when the last loop ends (never when killed without completion or when the target
    // dies).
    Self& OnComplete(std::function<void()> fn) { return (DoOnComplete(std::move(fn)), self()); }
    // Runs at the end of every loop, the last one included.
    Self& OnStepComplete(std::function<void()> fn) {
        return (DoOnStepComplete(std::move(fn)), self());
    }
    // Runs after every advance that changed the value.
    Self& OnUpdate(std::function<void()> fn) { return (DoOnUpdate(std::move(fn)), self()); }

  private:
    Self& self() { return static_cast<Self&>(*this); }
};

class TweenRef : public TweenOptions<TweenRef> {
  public:
    TweenRef() = default;
    TweenRef(const SequenceRef& sequence);  // NOLINT: a sequence is a tween

    // Plays from the given target value to the value the property has when the tween starts
    // (with SetRelative: from start + target back to start). Set before it starts.
    TweenRef& From() { return (DoFlipFrom(), *this); }
    // Plays from `value` instead of the current value. A Vec2 for a Vec3 property sets x and y.
    template <tween_detail::Tweenable T>
    TweenRef& From(T value) {
        DoFrom(tween_detail::ValueTraits<T>::Pack(value), tween_detail::ValueTraits<T>::kDims);
        return *this;
    }

  private:
    TweenRef(std::weak_ptr<tween_detail::Registry> r, uint32_t slot, uint32_t gen) {
        registry_ = std::move(r);
        slot_ = slot;
        generation_ = gen;
    }
    friend class TweenSystem;
    friend class SequenceRef;
};

// A timeline of tweens, waits and callbacks. Steps are added before the sequence starts (it
// starts in the first frame after it was made). A step ending inside a frame hands the rest of
// that frame to the steps after it.
class SequenceRef : public TweenOptions<SequenceRef> {
  public:
    SequenceRef() = default;

    // Places a new tween (or sequence) after everything so far.
    SequenceRef& Append(const TweenRefBase& tween);
    // Places a new tween at the start time of the step added last.
    SequenceRef& Join(const TweenRefBase& tween);
    // Places a new tween at `seconds` from the sequence start.
    SequenceRef& Insert(float seconds, const TweenRefBase& tween);
    SequenceRef& AppendInterval(float seconds);
    SequenceRef& AppendCallback(std::function<void()> fn);
    SequenceRef& InsertCallback(float seconds, std::function<void()> fn);
    // Length of one loop so far, without the delay; 0 when gone.
    float Duration() const;

  private:
    SequenceRef(std::weak_ptr<tween_detail::Registry> r, uint32_t slot, uint32_t gen) {
        registry_ = std::move(r);
        slot_ = slot;
        generation_ = gen;
    }
    void Place(double at, const TweenRefBase& tween, const char* what);
    friend class TweenSystem;
};

}  // namespace engine
