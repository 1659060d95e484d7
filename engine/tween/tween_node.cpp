/*
 * Plays tweens and sequences by mapping a node's local time to a loop and a fraction. A ValueNode
 * captures its start and end when its delay is first passed, then computes values from those
 * alone; a SequenceNode cuts its time into slices and hands them to its children. Advance sets
 * values and fires callbacks, while Goto uses the same mapping silently. Callbacks run through
 * Fire, and its false result is passed up through the callers so that the whole tree stops.
 */
#include "engine/tween/tween_node.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/object.h"
#include "engine/log/log.h"

namespace engine::tween_detail {

double TweenNode::Span() const {
    if (loops < 0) return std::numeric_limits<double>::infinity();
    // A delay of 0.5 and 3 loops of 2 s span 6.5 s.
    return static_cast<double>(delay) + static_cast<double>(duration) * loops;
}

bool TweenNode::TargetAlive() const {
    const Handle<Object>* t = Target();
    // A node without a target, such as a sequence with no owner, counts as alive, so it does not
    // abort its root.
    if (!t) return true;
    Object* o = t->Get();
    return o && !o->IsDestroyed();
}

std::string TweenNode::Describe() const {
    const Handle<Object>* t = Target();
    if (!t) return IsSequence() ? "sequence" : "sequence callback";
    Object* o = t->Get();
    std::string what = IsSequence() ? "sequence of '" : "tween of '";
    return what + (o ? o->Name() : std::string("<destroyed>")) + "'";
}

TweenNode::LoopPos TweenNode::Locate(double t) const {
    double local = t - delay;
    if (duration <= 0) return {std::max(loops, 1) - 1, 1.0};
    auto k = static_cast<long long>(std::floor(local / duration));
    // The end of the last loop stays in that loop instead of opening another. With delay 1,
    // duration 2 and 3 loops, t = 4 gives loop 1 at 0.5, and t = 7 gives loop 2 at 1.0.
    if (loops >= 0 && k >= loops) return {loops - 1, 1.0};
    return {k, (local - static_cast<double>(k) * duration) / duration};
}

bool TweenNode::Fire(const std::function<void()>& fn) {
    if (fn) {
        std::function<void()> copy = fn;
        copy();
    }
    // Checked even when there is no callback, so the result tells callers whether to go on in
    // either case.
    return !Aborted();
}

void TweenNode::CheckEndlessLength() {
    if (loops < 0 && duration <= 0) {
        log::Error("{}: endless loops of zero length; playing once", Describe());
        // One loop also makes Span finite, so the node can reach its onComplete.
        loops = 1;
    }
}

// --- ValueNode ---

void ValueNode::Capture() {
    Values cur{};
    channel_.Read(cur);
    const int dims = channel_.Dims();
    Values s = cur, e{};
    switch (fromMode) {
        case FromMode::Explicit:
            // Components beyond fromDims start at their current value.
            for (int i = 0; i < fromDims && i < dims; ++i) s[i] = fromValue[i];
            break;
        case FromMode::Flip:
            for (int i = 0; i < dims; ++i) s[i] = relative ? cur[i] + target_[i] : target_[i];
            break;
        case FromMode::None:
            break;
    }
    for (int i = 0; i < dims; ++i) {
        if (fromMode == FromMode::Flip)
            e[i] = cur[i];
        else
            e[i] = relative ? s[i] + target_[i] : target_[i];
    }
    // A shake has no net change: Apply adds the path's offset to the start.
    if (shake) e = s = cur;
    start_ = s;
    end_ = e;
    for (int i = 0; i < 4; ++i) change_[i] = e[i] - s[i];
    if (speedBased) {
        float distance = 0;
        for (int i = 0; i < dims; ++i) distance += change_[i] * change_[i];
        distance = std::sqrt(distance);
        if (duration <= 0) {
            log::Error("{}: speed-based tween with speed {}; finishing at once", Describe(),
                       duration);
            duration = 0;
        } else {
            // Until here duration held a speed: a change of (6, 8) is a distance of 10, which at
            // speed 5 takes 2 s. Clearing the flag below keeps the result from being converted
            // again.
            duration = distance / duration;
        }
        speedBased = false;
    }
    captured_ = true;
    // Must follow the speed conversion, which can itself produce a zero length.
    CheckEndlessLength();
}

void ValueNode::Apply(long long loop, double fraction) {
    const bool backwards = loopType == LoopType::Yoyo && (loop & 1);
    const float e = Evaluate(ease, static_cast<float>(backwards ? 1.0 - fraction : fraction));
    const int dims = channel_.Dims();
    Values v = start_;
    if (shake) {
        // A yoyo's forward and backward loops share one path, so the way back retraces the way
        // out: loops 0 and 1 are run 0, loops 2 and 3 are run 1.
        long long run = loopType == LoopType::Yoyo ? loop / 2 : loop;
        if (run != pathRun_) {
            path_.Generate(rng_, *shake, duration);
            pathRun_ = run;
        }
        Vec2 offset = path_.At(e);
        v[0] += offset.x;
        if (dims > 1) v[1] += offset.y;
    } else {
        // Incremental loops stack whole changes: from 0 to 10, loop 2 at eased 0.5 gives 5 + 20 =
        // 25.
        const float steps = loopType == LoopType::Incremental ? static_cast<float>(loop) : 0.0f;
        for (int i = 0; i < dims; ++i) {
            // The exact end value at the end, not start + (end - start).
            float at = e == 1.0f ? end_[i] : start_[i] + change_[i] * e;
            v[i] = at + change_[i] * steps;
        }
    }
    channel_.Write(v);
}

void ValueNode::Goto(double t) {
    if (t < delay) {
        if (captured_) Apply(0, 0);
        return;
    }
    if (!captured_) {
        // Capturing from a dead target would fix zeros as the start.
        if (!channel_.Alive()) return;
        Capture();
    }
    LoopPos p = Locate(t);
    Apply(p.loop, p.fraction);
}

bool ValueNode::Advance(double from, double to, bool includeStart) {
    // True means "carry on", not "played": a dead child must not stop its siblings.
    if (to < delay || !channel_.Alive()) return true;
    if (!captured_) Capture();
    // Read after Capture, which may change duration and loops.
    const double span = Span();
    const double end = std::min(to, span);
    if (onStepComplete) {
        if (duration <= 0) {
            if (Crosses(delay, from, to, includeStart))
                for (int k = 0; k < loops; ++k) {
                    Apply(k, 1);
                    if (!Fire(onStepComplete)) return false;
                }
        } else {
            // First loop end after `from`: with delay 1 and duration 2, from = 4 gives k = 2,
            // which ends at 5.
            long long k = from <= delay
                              ? 1
                              : static_cast<long long>(std::floor((from - delay) / duration)) + 1;
            for (; loops < 0 || k <= loops; ++k) {
                double e = delay + static_cast<double>(k) * duration;
                // `end` is finite even for endless loops, so this break ends their walk.
                if (e > end) break;
                if (!Crosses(e, from, to, includeStart)) continue;
                // The callback sees the finished loop's exact end value, even when a big step runs
                // past it.
                Apply(k - 1, 1);
                if (!Fire(onStepComplete)) return false;
            }
        }
    }
    LoopPos p = Locate(end);
    Apply(p.loop, p.fraction);
    if (!Fire(onUpdate)) return false;
    if (loops >= 0 && Crosses(span, from, to, includeStart)) return Fire(onComplete);
    return true;
}

// --- SequenceNode ---

void SequenceNode::Insert(double at, std::unique_ptr<TweenNode> node) {
    double end = at + node->Span();
    // upper_bound lands after entries with an equal start, which keeps insertion order among them.
    auto it = std::upper_bound(entries_.begin(), entries_.end(), at,
                               [](double a, const Entry& e) { return a < e.start; });
    entries_.insert(it, Entry{at, std::move(node)});
    lastStart_ = at;
    duration = std::max(duration, static_cast<float>(end));
}

void SequenceNode::AppendInterval(double seconds) {
    lastStart_ = duration;
    duration += static_cast<float>(seconds);
}

void SequenceNode::Visit(const std::function<void(TweenNode&)>& fn) {
    fn(*this);
    for (Entry& e : entries_) e.node->Visit(fn);
}

// With children at 0 to 1 and 1 to 3, advancing from 0.5 to 2 runs the pieces 0.5 to 1 and 1 to 2.
bool SequenceNode::AdvanceChildren(double a, double b, bool includeStart) {
    // The span is cut at every child start and end inside it, so events of different children
    // fire in timeline order even when one frame covers several of them.
    double cur = a;
    bool inc = includeStart;
    for (;;) {
        double next = b;
        for (const Entry& e : entries_) {
            if (e.start >= next) break;
            if (e.start > cur) next = e.start;
            const double end = e.start + e.node->Span();
            if (end > cur && end < next) next = end;
        }
        if (!AdvanceSegment(cur, next, inc)) return false;
        if (next >= b) return true;
        cur = next;
        // The cut point belonged to the piece just played; including it again would fire its
        // events twice.
        inc = false;
    }
}

bool SequenceNode::AdvanceSegment(double a, double b, bool includeStart) {
    for (Entry& e : entries_) {
        if (e.start > b) break;
        const double span = e.node->Span();
        double from = a - e.start;
        bool inc = includeStart;
        // The child begins inside this piece, so its own time 0 is still unplayed and must be
        // included, or a callback placed there would be missed.
        if (from < 0) {
            from = 0;
            inc = true;
        }
        // Skipping also keeps a finished child from writing its end value again on later frames.
        if (from > span || (from == span && !inc)) continue;  // done before this advance
        if (!e.node->Advance(from, std::min(b - e.start, span), inc)) return false;
    }
    return true;
}

void SequenceNode::GotoLocal(double x) {
    for (auto it = entries_.rbegin(); it != entries_.rend() && it->start > x; ++it)
        if (it->node->Started()) it->node->Goto(0);
    for (Entry& e : entries_) {
        if (e.start > x) break;
        e.node->Goto(std::min(x - e.start, e.node->Span()));
    }
}

void SequenceNode::Rewind() {
    // Captured starts are kept, so the next loop replays from the same values; just the shake
    // paths are made anew.
    for (Entry& e : entries_) e.node->Visit([](TweenNode& n) { n.ResetRun(); });
    GotoLocal(0);
}

void SequenceNode::Goto(double t) {
    if (t < delay) {
        if (started_) GotoLocal(0);
        return;
    }
    if (!started_) {
        started_ = true;
        CheckEndlessLength();
    }
    if (duration <= 0) {
        GotoLocal(0);
        return;
    }
    LoopPos p = Locate(t);
    double x = p.fraction * duration;
    // On the way back time is mirrored: with length 4, fraction 0.25 of loop 1 is timeline time 3.
    if (loopType == LoopType::Yoyo && (p.loop & 1)) x = duration - x;
    GotoLocal(x);
}

bool SequenceNode::Advance(double from, double to, bool includeStart) {
    if (to < delay) return true;
    if (!started_) {
        started_ = true;
        CheckEndlessLength();
    }
    const double span = Span();
    const double length = duration;
    double a = from - delay;
    bool inc = includeStart;
    if (a < 0) {
        a = 0;
        inc = true;
    }
    const double b = std::min(to, span) - delay;

    if (length <= 0) {
        // Only zero-length children: every loop happens at the end of the delay.
        if (Crosses(0, a, b, inc))
            for (int k = 0; k < loops; ++k) {
                if (!AdvanceChildren(0, 0, true)) return false;
                if (!Fire(onStepComplete)) return false;
            }
    } else {
        auto k = static_cast<long long>(std::floor(a / length));
        // Standing exactly on the span would give a loop past the last one.
        if (loops >= 0 && k >= loops) k = loops - 1;
        double segA = a - static_cast<double>(k) * length;
        // One turn per loop touched. With length 2, a = 3 and b = 5, loop 1 plays 1 to 2 and fires
        // its step, then loop 2 plays 0 to 1.
        for (;;) {
            const double segB = std::min(b - static_cast<double>(k) * length, length);
            if (loopType == LoopType::Yoyo && (k & 1)) {
                GotoLocal(length - segB);
            } else if (!AdvanceChildren(segA, segB, inc)) {
                return false;
            }
            if (segB < length) break;
            // If the advance began on this loop's end without including it, the step was already
            // reported.
            if ((segA < length || inc) && !Fire(onStepComplete)) return false;
            ++k;
            if (loops >= 0 && k >= loops) break;
            // A yoyo keeps its values, as its next loop begins where this one ended.
            if (loopType != LoopType::Yoyo) Rewind();
            segA = 0;
            inc = true;
        }
    }
    if (!Fire(onUpdate)) return false;
    if (loops >= 0 && Crosses(span, from, to, includeStart)) return Fire(onComplete);
    return true;
}

}  // namespace engine::tween_detail
