/*
 * Turns weak handles into checked changes on registry nodes. A handle stores only a weak registry
 * pointer and an id, and methods look the node up when they are called. Options check what needs
 * checking and write fields on the node for later advances to use; control calls go through
 * ControlRoot, which accepts roots only. Tweens and callbacks enter a sequence through Place,
 * which resolves both handles and leaves the transfer of ownership to Registry::Nest.
 */
#include "engine/tween/tween_ref.h"

#include "engine/log/log.h"
#include "engine/tween/tween_registry.h"

namespace engine {

using tween_detail::Registry;
using tween_detail::SequenceNode;
using tween_detail::TweenNode;
using tween_detail::ValueNode;

// An expired registry and a stale id both give null. A null `what` keeps the lookup silent, which
// the queries and ControlRoot rely on. The pointer is borrowed from the registry, so use it within
// the call and do not store it.
TweenNode* TweenRefBase::Node(const char* what) const {
    std::shared_ptr<Registry> r = registry_.lock();
    TweenNode* n = r ? r->Find(slot_, generation_) : nullptr;
    if (!n && what) log::Warning("tween option {} on a tween that is gone", what);
    return n;
}

// Looks up silently, so a control call on a gone tween does nothing. Nested nodes are refused
// because the registry runs, completes and restarts whole roots.
TweenNode* TweenRefBase::ControlRoot(const char* what) const {
    TweenNode* n = Node();
    if (n && n->parent) {
        log::Error("{}: {} on a tween inside a sequence; control the sequence", n->Describe(),
                   what);
        return nullptr;
    }
    return n;
}

// The cast turns away sequences and any other node that is not a ValueNode. A null result has
// already been logged here or in Node, so callers simply return.
ValueNode* TweenRefBase::UnstartedValue(const char* what) const {
    TweenNode* n = Node(what);
    if (!n) return nullptr;
    auto* v = dynamic_cast<ValueNode*>(n);
    if (!v) {
        log::Error("{}: {} applies to single tweens only", n->Describe(), what);
        return nullptr;
    }
    if (v->Started()) {
        log::Error("{}: {} after the tween started; ignored", n->Describe(), what);
        return nullptr;
    }
    return v;
}

bool TweenRefBase::IsAlive() const {
    return Node() != nullptr;
}

bool TweenRefBase::IsPlaying() const {
    TweenNode* n = Node();
    // Both flags are read from the root, so a nested step reports the state of its whole sequence.
    return n && !n->root->paused && !n->root->finished;
}

void TweenRefBase::Kill(bool complete) {
    // Holding the registry here keeps it alive through completion callbacks, even if one destroys
    // the system. It is non-null whenever ControlRoot finds a node, since that lookup needs the
    // same registry.
    std::shared_ptr<Registry> r = registry_.lock();
    if (TweenNode* n = ControlRoot("Kill")) r->Kill(*n, complete);
}

void TweenRefBase::Complete() {
    std::shared_ptr<Registry> r = registry_.lock();
    if (TweenNode* n = ControlRoot("Complete")) r->Complete(*n);
}

void TweenRefBase::Pause() {
    if (TweenNode* n = ControlRoot("Pause")) n->paused = true;
}

void TweenRefBase::Play() {
    if (TweenNode* n = ControlRoot("Play")) n->paused = false;
}

void TweenRefBase::Restart() {
    std::shared_ptr<Registry> r = registry_.lock();
    if (TweenNode* n = ControlRoot("Restart")) r->Restart(*n);
}

void TweenRefBase::DoSetEase(Ease ease) {
    TweenNode* n = Node("SetEase");
    if (!n) return;
    if (n->IsSequence()) {
        log::Error("{}: sequences play their steps linearly; give the ease to the steps",
                   n->Describe());
        return;
    }
    n->ease = ease;
}

// A bad name leaves the node untouched. A good one goes on to DoSetEase, which logs a gone tween
// and rejects sequences, so the lookup here can stay silent.
void TweenRefBase::DoSetEaseName(std::string_view name) {
    std::optional<Ease> ease = EaseFromName(name);
    if (!ease) {
        TweenNode* n = Node();
        log::Error("{}: unknown ease '{}'; keeping {}", n ? n->Describe() : "gone tween", name,
                   n ? EaseName(n->ease) : "");
        return;
    }
    DoSetEase(*ease);
}

void TweenRefBase::DoSetDelay(float seconds) {
    TweenNode* n = Node("SetDelay");
    if (!n) return;
    // Both tests are needed: a root loses `fresh` at its first Run, while a restarted root is
    // fresh again but may still count as started.
    if (n->Started() || !n->root->fresh) {
        log::Error("{}: SetDelay after the tween started; ignored", n->Describe());
        return;
    }
    // The negated comparison also catches NaN, which ends up as 0 like a negative delay.
    if (!(seconds >= 0)) {
        log::Error("{}: negative delay {}; using 0", n->Describe(), seconds);
        seconds = 0;
    }
    n->delay = seconds;
}

void TweenRefBase::DoSetLoops(int count, LoopType type) {
    TweenNode* n = Node("SetLoops");
    if (!n) return;
    // Zero and anything below kInfiniteLoops become 1, so -3 plays once. The nested check after it
    // then sees either kInfiniteLoops or a positive count.
    if (count == 0 || count < kInfiniteLoops) {
        log::Error("{}: loop count {} (use -1 for endless or at least 1); playing once",
                   n->Describe(), count);
        count = 1;
    }
    // Covers loops set after nesting; Nest makes the same correction for loops set before.
    if (count == kInfiniteLoops && n->parent) {
        log::Error("{}: endless loops inside a sequence; playing once", n->Describe());
        count = 1;
    }
    if (type == LoopType::Incremental && n->IsSequence()) {
        log::Error("{}: incremental loops apply to single tweens; the sequence restarts",
                   n->Describe());
        type = LoopType::Restart;
    }
    n->loops = count;
    n->loopType = type;
}

void TweenRefBase::DoSetRelative(bool relative) {
    if (ValueNode* v = UnstartedValue("SetRelative")) v->relative = relative;
}

void TweenRefBase::DoSetSpeedBased(bool speedBased) {
    ValueNode* v = UnstartedValue("SetSpeedBased");
    if (!v) return;
    // Only switching on is refused. Nest clears the flag on a tween that was speed-based before it
    // joined.
    if (speedBased && (v->parent || v->shake)) {
        log::Error("{}: speed-based works for single moves only; ignored", v->Describe());
        return;
    }
    v->speedBased = speedBased;
}

void TweenRefBase::DoSetTime(TweenTime time) {
    if (TweenNode* n = Node("SetTime")) n->time = time;
}

void TweenRefBase::DoSetAutoKill(bool autoKill) {
    if (TweenNode* n = Node("SetAutoKill")) n->autoKill = autoKill;
}

void TweenRefBase::DoFlipFrom() {
    ValueNode* v = UnstartedValue("From");
    if (!v) return;
    if (v->shake) {
        log::Error("{}: a shake has no from value; ignored", v->Describe());
        return;
    }
    v->fromMode = tween_detail::FromMode::Flip;
}

void TweenRefBase::DoFrom(const tween_detail::Values& values, int dims) {
    ValueNode* v = UnstartedValue("From");
    if (!v) return;
    // Fewer components than the property has are accepted, and fromDims records how many: a Vec2
    // on a three-component property stores 2, while a Vec3 on a two-component one is refused
    // because 3 > 2.
    if (v->shake || dims > v->Dims()) {
        log::Error("{}: from value of {} components for a property of {}; ignored", v->Describe(),
                   dims, v->shake ? 0 : v->Dims());
        return;
    }
    v->fromMode = tween_detail::FromMode::Explicit;
    v->fromValue = values;
    v->fromDims = dims;
}

void TweenRefBase::DoOnComplete(std::function<void()> fn) {
    if (TweenNode* n = Node("OnComplete")) n->onComplete = std::move(fn);
}

void TweenRefBase::DoOnStepComplete(std::function<void()> fn) {
    if (TweenNode* n = Node("OnStepComplete")) n->onStepComplete = std::move(fn);
}

void TweenRefBase::DoOnUpdate(std::function<void()> fn) {
    if (TweenNode* n = Node("OnUpdate")) n->onUpdate = std::move(fn);
}

TweenRef::TweenRef(const SequenceRef& sequence) {
    registry_ = sequence.registry_;
    slot_ = sequence.slot_;
    generation_ = sequence.generation_;
}

void SequenceRef::Place(double at, const TweenRefBase& tween, const char* what) {
    std::shared_ptr<Registry> r = registry_.lock();
    auto* seq = dynamic_cast<SequenceNode*>(Node(what));
    if (!seq) return;
    // Slots are numbered per registry, so an id from another system could match an unrelated node
    // here; comparing the registries first rules that out.
    TweenNode* child = tween.registry_.lock() == r ? tween.Node() : nullptr;
    if (!child) {
        log::Error("{}: {} of a tween that is gone or belongs to another system", seq->Describe(),
                   what);
        return;
    }
    if (!(at >= 0)) {
        log::Error("{}: {} at negative time {}; using 0", seq->Describe(), what, at);
        at = 0;
    }
    // Nest logs its own refusals, so its result is not used; InsertCallback checks the child's
    // parent instead.
    r->Nest(*seq, *child, at);
}

SequenceRef& SequenceRef::Append(const TweenRefBase& tween) {
    // The current duration is where the next step goes: with 1.5 seconds in the sequence, the new
    // one is placed at 1.5. The else branch looks up again only to log the warning.
    if (TweenNode* n = Node())
        Place(n->duration, tween, "Append");
    else
        Node("Append");
    return *this;
}

SequenceRef& SequenceRef::Join(const TweenRefBase& tween) {
    if (auto* seq = dynamic_cast<SequenceNode*>(Node()))
        Place(seq->LastStart(), tween, "Join");
    else
        Node("Join");
    return *this;
}

SequenceRef& SequenceRef::Insert(float seconds, const TweenRefBase& tween) {
    Place(seconds, tween, "Insert");
    return *this;
}

SequenceRef& SequenceRef::AppendInterval(float seconds) {
    auto* seq = dynamic_cast<SequenceNode*>(Node("AppendInterval"));
    if (!seq) return *this;
    // An interval does not pass through Place and Nest, so their started check is repeated here. A
    // negative or NaN length is dropped, not turned into 0.
    if (seq->Started() || !seq->root->fresh) {
        log::Error("{}: AppendInterval after the sequence started; ignored", seq->Describe());
    } else if (!(seconds >= 0)) {
        log::Error("{}: AppendInterval of {} seconds; ignored", seq->Describe(), seconds);
    } else {
        seq->AppendInterval(seconds);
    }
    return *this;
}

SequenceRef& SequenceRef::AppendCallback(std::function<void()> fn) {
    if (TweenNode* n = Node("AppendCallback")) InsertCallback(n->duration, std::move(fn));
    return *this;
}

SequenceRef& SequenceRef::InsertCallback(float seconds, std::function<void()> fn) {
    std::shared_ptr<Registry> r = registry_.lock();
    auto* seq = dynamic_cast<SequenceNode*>(Node("InsertCallback"));
    if (!seq) return *this;
    // A callback is a zero-length tween of its own, nested like any other.
    TweenNode& cb = r->Add(std::make_unique<tween_detail::CallbackNode>(std::move(fn)));
    // The callback has to be a root first, because Place takes a handle and Nest takes its child
    // out of the root lists.
    TweenRef ref(registry_, cb.slot, cb.generation);
    Place(seconds, ref, "InsertCallback");
    if (cb.parent == nullptr) r->Kill(cb, false);  // refused: do not leave it running alone
    return *this;
}

float SequenceRef::Duration() const {
    TweenNode* n = Node();
    return n ? n->duration : 0;
}

}  // namespace engine
