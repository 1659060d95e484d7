/*
 * Owns the root nodes, resolves slot and generation ids and drives the roots frame by frame.
 * Update hands each active root to Run, which calls Advance and then settles what callbacks asked
 * for meanwhile through the pending flags. Killing only marks a root; Compact frees marked roots
 * and merges incoming_ into roots_, and does nothing during a pass or while a root is running.
 * Nested nodes keep their ids but live and die with their root.
 */
#include "engine/tween/tween_registry.h"

#include <cmath>
#include <limits>

#include "engine/core/object.h"
#include "engine/log/log.h"

namespace engine::tween_detail {

// Freed slots are reused first, with their current generation. During a pass or a callback the
// root waits in incoming_, since the loop in Update rereads roots_.size() and would otherwise
// advance it in the same frame.
TweenNode& Registry::Add(std::unique_ptr<TweenNode> node) {
    uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<uint32_t>(slots_.size());
        slots_.push_back({});
    }
    TweenNode& n = *node;
    n.slot = slot;
    n.generation = slots_[slot].generation;
    slots_[slot].node = &n;
    (updating_ || running_ > 0 ? incoming_ : roots_).push_back(std::move(node));
    return n;
}

// A generation mismatch means the slot was released since: once slot 3 has gone from generation 1
// to 2, a handle (3, 1) finds nothing.
TweenNode* Registry::Find(uint32_t slot, uint32_t generation) const {
    if (slot >= slots_.size() || slots_[slot].generation != generation) return nullptr;
    TweenNode* n = slots_[slot].node;
    // A root whose target is gone is dead now, even before the next pass drops it.
    return n && !n->root->killed && n->root->TargetAlive() ? n : nullptr;
}

void Registry::Update(double scaledDt, double realDt) {
    Compact();  // takes in roots made outside the last pass
    updating_ = true;
    // Indexed, with a null test, because a callback can nest a root that is still fresh and so
    // leave a hole in roots_.
    for (size_t i = 0; i < roots_.size(); ++i) {
        TweenNode* r = roots_[i].get();
        if (!r || r->killed || r->paused || r->finished) continue;
        if (!r->TargetAlive()) {
            r->killed = true;  // target gone: stop silently
            continue;
        }
        double dt = r->time == TweenTime::Real ? realDt : scaledDt;
        // A fresh root runs even when no time has passed, so its start is handled on the first
        // pass. Others stand still, for example scaled tweens while the scaled step is 0.
        if (dt <= 0 && !r->fresh) continue;
        Run(*r, r->position + dt);
    }
    updating_ = false;
    Compact();
}

void Registry::Run(TweenNode& root, double to) {
    const double from = root.position;
    const bool includeStart = root.fresh;
    root.fresh = false;
    // From here Complete, Restart and a completing Kill on this root only set flags, and running_
    // keeps Compact from freeing it under its own callbacks.
    root.updating = true;
    root.abort = false;
    ++running_;
    const bool ran = root.Advance(from, to, includeStart);
    --running_;
    root.updating = false;
    root.abort = false;
    // Order matters: a dead target or a kill beats every request, and a restart beats a completion
    // and skips the position update below.
    if (!root.TargetAlive()) root.killed = true;
    if (root.killed) return;
    if (root.pendingRestart) {
        root.pendingRestart = root.pendingComplete = false;
        DoRestart(root);
        return;
    }
    if (ran) {
        // The clamp is needed because DoComplete passes the largest double as `to`. With a span of
        // 3, a step to 3.2 stores 3 and finishes the root; negative loops do not finish here.
        root.position = std::min(to, root.Span());
        if (root.loops >= 0 && root.position >= root.Span()) {
            root.finished = true;
            if (root.autoKill) root.killed = true;
        }
    }
    // Completion goes before the pending kill, because DoComplete returns early on a killed root.
    if (root.pendingComplete) {
        root.pendingComplete = false;
        DoComplete(root);
    }
    if (root.pendingKill) root.killed = true;
}

void Registry::DoComplete(TweenNode& root) {
    if (root.killed || root.finished) return;
    if (!root.TargetAlive()) {
        root.killed = true;
        return;
    }
    if (root.loops < 0) {
        // An endless tween completes at the end of the loop it is in.
        double local = root.position - root.delay;
        // With delay 0.5, duration 2 and position 5, local is 4.5, current is 2 and loops becomes
        // 3, so the run ends with the third loop. A zero duration skips the division, and the cap
        // keeps the count within int.
        long long current = local > 0 && root.duration > 0
                                ? static_cast<long long>(std::floor(local / root.duration))
                                : 0;
        root.loops = static_cast<int>(std::min<long long>(current + 1, 1 << 30));
    }
    Run(root, std::numeric_limits<double>::max());
}

// Also lifts a pause. The rewind by Goto(0) happens only if Started() is still true after
// ResetRun. The root then waits for a later Update, where `fresh` makes Run include the start
// again.
void Registry::DoRestart(TweenNode& root) {
    root.position = 0;
    root.fresh = true;
    root.finished = false;
    root.paused = false;
    root.Visit([](TweenNode& n) { n.ResetRun(); });
    if (root.Started()) root.Goto(0);
}

// Inside the root's own advance a completing kill is left to Run, while a plain kill marks the
// root at once and sets abort. Freeing waits for Compact either way.
void Registry::Kill(TweenNode& root, bool complete) {
    if (root.killed) return;
    if (complete) {
        if (root.updating) {
            root.pendingComplete = root.pendingKill = true;
            return;
        }
        DoComplete(root);
    }
    root.killed = true;
    if (root.updating) root.abort = true;
}

void Registry::Complete(TweenNode& root) {
    if (root.updating)
        root.pendingComplete = true;
    else
        DoComplete(root);
}

void Registry::Restart(TweenNode& root) {
    if (root.killed) return;
    if (root.updating) {
        root.pendingRestart = true;
        root.abort = true;
        return;
    }
    DoRestart(root);
}

int Registry::KillAllOf(const Object& target, bool complete) {
    // Ids first: completing one tween may start or kill others.
    std::vector<std::pair<uint32_t, uint32_t>> ids;
    for (auto* list : {&roots_, &incoming_})
        for (auto& r : *list)
            if (r && !r->killed)
                if (const Handle<Object>* t = r->Target(); t && t->Get() == &target)
                    ids.emplace_back(r->slot, r->generation);
    int killed = 0;
    // Each id is looked up again, so a root that an earlier callback killed is skipped and not
    // counted.
    for (auto [slot, gen] : ids)
        if (TweenNode* n = Find(slot, gen)) {
            Kill(*n, complete);
            ++killed;
        }
    return killed;
}

void Registry::KillAll(bool complete) {
    std::vector<std::pair<uint32_t, uint32_t>> ids;
    for (auto* list : {&roots_, &incoming_})
        for (auto& r : *list)
            if (r && !r->killed) ids.emplace_back(r->slot, r->generation);
    for (auto [slot, gen] : ids)
        if (TweenNode* n = Find(slot, gen)) Kill(*n, complete);
    Compact();
}

// Paused roots and finished ones kept alive count too; a sequence counts once, whatever its number
// of steps.
int Registry::ActiveCount() const {
    int n = 0;
    for (auto* list : {&roots_, &incoming_})
        for (auto& r : *list)
            if (r && !r->killed && r->TargetAlive()) ++n;
    return n;
}

std::unique_ptr<TweenNode> Registry::TakeRoot(TweenNode& node) {
    for (auto* list : {&roots_, &incoming_})
        for (auto& r : *list)
            if (r.get() == &node) return std::move(r);  // leaves a hole, dropped by Compact
    return nullptr;
}

bool Registry::Nest(SequenceNode& sequence, TweenNode& child, double at) {
    // Comparing roots also catches a sequence being placed into one of its own nested sequences.
    if (&child == &sequence || child.root == sequence.root) {
        log::Error("{}: cannot be placed inside itself", child.Describe());
        return false;
    }
    if (child.parent) {
        log::Error("{}: already belongs to a sequence", child.Describe());
        return false;
    }
    if (!child.fresh || child.Started()) {
        log::Error("{}: already playing; only new tweens can join a sequence", child.Describe());
        return false;
    }
    // A nested sequence is judged by its root, the node that Run advances.
    TweenNode& seqRoot = *sequence.root;
    if (!seqRoot.fresh || seqRoot.Started()) {
        log::Error("{}: already playing; it cannot take more steps", sequence.Describe());
        return false;
    }
    if (child.loops < 0) {
        log::Error("{}: endless loops inside a sequence; playing once", child.Describe());
        child.loops = 1;
    }
    // Without the flag the number is taken as a time: a speed of 200 becomes 200 seconds.
    if (auto* v = dynamic_cast<ValueNode*>(&child); v && v->speedBased) {
        log::Error("{}: speed-based tweens cannot join a sequence; taking {} as seconds",
                   child.Describe(), v->duration);
        v->speedBased = false;
    }
    std::unique_ptr<TweenNode> owned = TakeRoot(child);
    if (!owned) {
        log::Error("{}: not a running tween of this system", child.Describe());
        return false;
    }
    // The whole subtree gets the new root, because a child sequence brings its own steps and Find
    // reads the killed state through root. Slots and generations stay the same, so existing
    // handles keep working.
    child.parent = &sequence;
    child.Visit([&](TweenNode& n) { n.root = &seqRoot; });
    sequence.Insert(at, std::move(owned));
    return true;
}

// Must run before the nodes are destroyed, since slots_ holds raw pointers to them. Raising the
// generation is what makes old handles stale.
void Registry::Release(TweenNode& root) {
    root.Visit([&](TweenNode& n) {
        Slot& s = slots_[n.slot];
        if (s.node != &n) return;
        s.node = nullptr;
        ++s.generation;
        freeSlots_.push_back(n.slot);
    });
}

void Registry::Compact() {
    if (updating_ || running_ > 0) return;  // a root on the stack must outlive its callbacks
    size_t out = 0;
    // Closes gaps in place and keeps the order: [A, killed B, C] becomes [A, C]. Moving C over B
    // destroys B, hence Release first.
    for (size_t i = 0; i < roots_.size(); ++i) {
        std::unique_ptr<TweenNode>& r = roots_[i];
        if (!r) continue;
        if (r->killed) {
            Release(*r);
            continue;
        }
        if (out != i) roots_[out] = std::move(r);
        ++out;
    }
    roots_.resize(out);
    for (auto& r : incoming_) {
        if (!r) continue;
        if (r->killed)
            Release(*r);
        else
            roots_.push_back(std::move(r));
    }
    incoming_.clear();
}

}  // namespace engine::tween_detail
