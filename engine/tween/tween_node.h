#pragma once
// Internal: the timeline pieces behind TweenRef. A node plays on a local timeline that starts
// at 0: first its delay, then `loops` runs of `duration` seconds. Nodes are driven by absolute
// local times, never by increments, so a sequence can place any node at any time, a big frame
// step carries its leftover into the next loop or the next step, and a value is always exactly
// what its time says.
//
// Event rule: Advance(from, to) fires the events at times in (from, to], and the events at
// `from` itself when `includeStart` (the first advance of a run). A callback may kill or
// restart the root it belongs to; Advance then returns false and the caller stops at once.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/easing/ease.h"
#include "engine/tween/shake_path.h"
#include "engine/tween/tween_channel.h"
#include "engine/tween/tween_types.h"

namespace engine::tween_detail {

inline bool Crosses(double event, double from, double to, bool includeStart) {
    return (event > from && event <= to) || (includeStart && event == from);
}

class TweenNode {
  public:
    virtual ~TweenNode() = default;

    // Delay plus every loop; infinite for endless loops.
    double Span() const;
    virtual bool Advance(double from, double to, bool includeStart) = 0;
    // Puts the values of local time t without callbacks; before the delay, the start values
    // (when the node ever started).
    virtual void Goto(double t) = 0;
    // Start values are known (the delay was passed once).
    virtual bool Started() const = 0;
    // The object whose death ends the tween (null for none).
    virtual const Handle<Object>* Target() const { return nullptr; }
    bool TargetAlive() const;
    // Forgets what one run made up (shake paths), so a restart shakes anew.
    virtual void ResetRun() {}
    // This node, then its descendants.
    virtual void Visit(const std::function<void(TweenNode&)>& fn) { fn(*this); }
    virtual bool IsSequence() const { return false; }
    // For log messages: the target's name or "sequence".
    std::string Describe() const;

    // --- settings ---
    float delay = 0;
    float duration = 0;  // one loop; units per second while `speedBased` and not started
    int loops = 1;       // kInfiniteLoops for endless
    LoopType loopType = LoopType::Restart;
    Ease ease = kDefaultEase;
    TweenTime time = TweenTime::Scaled;
    bool autoKill = true;
    std::function<void()> onComplete, onStepComplete, onUpdate;

    // --- identity ---
    uint32_t slot = 0, generation = 0;
    TweenNode* parent = nullptr;
    TweenNode* root = this;

    // --- run state, used on roots only ---
    double position = 0;  // local time reached
    bool fresh = true;    // the next advance is the first of a run
    bool paused = false;
    bool killed = false;
    bool finished = false;  // played to the end, kept because autoKill is off
    bool updating = false;  // inside its own Advance: control calls are deferred
    bool abort = false;
    bool pendingComplete = false, pendingKill = false, pendingRestart = false;

  protected:
    struct LoopPos {
        long long loop;
        double fraction;
    };
    // Loop and fraction at local time t >= delay.
    LoopPos Locate(double t) const;
    bool Aborted() const { return root->abort || root->killed || !root->TargetAlive(); }
    // Runs a callback (a copy: it may replace itself); false when the root must stop.
    bool Fire(const std::function<void()>& fn);
    // Endless loops need a length; an endless zero-length node plays once.
    void CheckEndlessLength();
};

enum class FromMode : uint8_t { None, Flip, Explicit };

// Drives one property from a start to an end value, or shakes it around its start value.
class ValueNode final : public TweenNode {
  public:
    // `target` is the end value, or the change when `relative`.
    ValueNode(Channel channel, Values target, Random& rng)
        : channel_(std::move(channel)), target_(target), rng_(rng) {}

    bool Advance(double from, double to, bool includeStart) override;
    void Goto(double t) override;
    bool Started() const override { return captured_; }
    const Handle<Object>* Target() const override { return &channel_.Target(); }
    void ResetRun() override { pathRun_ = -1; }
    int Dims() const { return channel_.Dims(); }

    bool relative = false;
    bool speedBased = false;
    FromMode fromMode = FromMode::None;
    Values fromValue{};
    int fromDims = 0;
    std::optional<ShakeShape> shake;

  private:
    void Capture();
    void Apply(long long loop, double fraction);

    Channel channel_;
    Values target_;
    Random& rng_;
    Values start_{}, end_{}, change_{};
    bool captured_ = false;
    ShakePath path_;
    long long pathRun_ = -1;
};

// A zero-length node that calls a function when the timeline passes it.
class CallbackNode final : public TweenNode {
  public:
    explicit CallbackNode(std::function<void()> fn) : fn_(std::move(fn)) {}
    bool Advance(double from, double to, bool includeStart) override {
        return !Crosses(0, from, to, includeStart) || Fire(fn_);
    }
    void Goto(double) override {}
    // Nothing to capture, so never "started": it can join a sequence and is not rewound.
    bool Started() const override { return false; }

  private:
    std::function<void()> fn_;
};

// Child nodes placed at start times on one timeline; `duration` is the timeline's length.
// Playing backwards (odd yoyo loops) sets values only; callbacks fire when played forwards.
class SequenceNode final : public TweenNode {
  public:
    explicit SequenceNode(Handle<Object> owner = nullptr, bool hasOwner = false)
        : owner_(std::move(owner)), hasOwner_(hasOwner) {}

    void Insert(double at, std::unique_ptr<TweenNode> node);
    void AppendInterval(double seconds);
    double LastStart() const { return lastStart_; }

    bool Advance(double from, double to, bool includeStart) override;
    void Goto(double t) override;
    bool Started() const override { return started_; }
    const Handle<Object>* Target() const override { return hasOwner_ ? &owner_ : nullptr; }
    void ResetRun() override {}
    void Visit(const std::function<void(TweenNode&)>& fn) override;
    bool IsSequence() const override { return true; }

  private:
    struct Entry {
        double start;
        std::unique_ptr<TweenNode> node;
    };
    bool AdvanceChildren(double a, double b, bool includeStart);
    // One piece of AdvanceChildren with no child start or end strictly inside (a, b).
    bool AdvanceSegment(double a, double b, bool includeStart);
    // Values of timeline time x: children not reached yet back to their start (latest first),
    // then the reached ones in order, so the later of two children on one property wins.
    void GotoLocal(double x);
    void Rewind();

    std::vector<Entry> entries_;  // sorted by start, insertion order among equals
    Handle<Object> owner_;
    bool hasOwner_;
    double lastStart_ = 0;
    bool started_ = false;
};

}  // namespace engine::tween_detail
