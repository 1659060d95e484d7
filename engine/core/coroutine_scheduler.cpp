/*
 * Owns the sequences in runs_ and drives each by resuming its leaf. A resumed sequence may start
 * or stop others, destroy its host or stop itself, so the loops go by index and depth_ counts the
 * levels still using runs_. Until depth_ is back at 0, a finished or cancelled run is only marked;
 * Compact then frees the marked ones. Each phase checks the host before it resumes a run.
 */
#include "engine/core/coroutine_scheduler.h"

#include <algorithm>

#include "engine/core/behaviour.h"
#include "engine/core/game_clock.h"
#include "engine/core/object.h"
#include "engine/log/log.h"

namespace engine {

CoroutineScheduler::~CoroutineScheduler() {
    StopAll();
}

CoroutineId CoroutineScheduler::Start(Behaviour& host, Coroutine coroutine) {
    if (!coroutine.Valid()) return 0;
    auto run = std::make_unique<CoroutineRun>();
    run->id = nextId_++;
    run->scheduler = this;
    run->host = &host;
    run->hostHandle = HandleOf(&host);
    run->hostName = host.Name();
    run->root = coroutine.Release();
    run->root.promise().run = run.get();
    run->leaf = run->root;
    CoroutineRun& ref = *run;
    const CoroutineId id = ref.id;  // a sequence that ends before its first wait is freed
    // Listed before the first resume so that a stop call made from inside the sequence can find
    // it.
    runs_.push_back(std::move(run));
    Resume(ref);
    return id;
}

void CoroutineScheduler::Resume(CoroutineRun& run) {
    run.wait = WaitKind::None;
    run.condition = nullptr;
    run.running = true;
    // Keeps a stop call made by the sequence from compacting runs_ and freeing this run while its
    // code is still on the stack.
    ++depth_;
    run.leaf.resume();
    --depth_;
    run.running = false;
    if (run.cancelled) {
        Cancel(run);
        return;
    }
    // At depth 0 Finish also frees the run, so this must stay the last use of it.
    if (run.root.done()) Finish(run);
}

void CoroutineScheduler::Finish(CoroutineRun& run) {
    // Exceptions that escape a sequence do not come out of resume(): the promise stores them, and
    // the root's is rethrown here just to get its message.
    if (auto error = run.root.promise().error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            log::Error("timed sequence on '{}' failed: {}", run.hostName, e.what());
        } catch (...) {
            log::Error("timed sequence on '{}' failed with a non-standard exception", run.hostName);
        }
    }
    run.root.destroy();
    run.root = {};
    run.finished = true;
    needsCompact_ = true;
    if (depth_ == 0) Compact();
}

void CoroutineScheduler::Cancel(CoroutineRun& run) {
    if (run.finished) return;
    if (run.running) {
        // The sequence is on the stack (it stopped itself or destroyed its host): finish the
        // cancellation once it suspends.
        run.cancelled = true;
        return;
    }
    // Destroying the root frame also destroys the nested Coroutine objects it holds, and with them
    // their frames.
    if (run.root) run.root.destroy();
    run.root = {};
    run.finished = true;
    needsCompact_ = true;
    if (depth_ == 0) Compact();
}

void CoroutineScheduler::Stop(CoroutineId id) {
    ++depth_;
    for (size_t i = 0; i < runs_.size(); ++i)
        if (runs_[i]->id == id) Cancel(*runs_[i]);
    --depth_;
    if (needsCompact_) Compact();
}

void CoroutineScheduler::StopAllOf(const Behaviour* host) {
    ++depth_;
    for (size_t i = 0; i < runs_.size(); ++i)
        if (runs_[i]->host == host) Cancel(*runs_[i]);
    --depth_;
    if (needsCompact_) Compact();
}

void CoroutineScheduler::StopAll() {
    ++depth_;
    for (size_t i = 0; i < runs_.size(); ++i) Cancel(*runs_[i]);
    --depth_;
    if (needsCompact_) Compact();
}

bool CoroutineScheduler::IsDue(const CoroutineRun& run) const {
    // A wait begun in frame 7 is not due before frame 8, even with zero seconds to wait.
    if (clock_.FrameCount() <= run.waitFrame) return false;
    switch (run.wait) {
        case WaitKind::None:
        case WaitKind::NextFrame:
            return true;
        case WaitKind::EndOfFrame:
            return false;
        case WaitKind::GameSeconds:
            return clock_.Time() >= run.deadline;
        case WaitKind::RealSeconds:
            return clock_.RealtimeSinceStartup() >= run.deadline;
        case WaitKind::Condition:
            return run.condition && run.condition();
    }
    return false;
}

void CoroutineScheduler::ResumeFramePhase() {
    ++depth_;
    size_t count = runs_.size();  // sequences started during this phase wait for the next frame
    for (size_t i = 0; i < count; ++i) {
        CoroutineRun& run = *runs_[i];
        if (run.finished) continue;
        // The run's plain host pointer serves for comparison only; the handle tells whether the
        // behaviour still lives.
        Behaviour* host = run.hostHandle.Get();
        if (!host || !host->GetObject().ActiveInHierarchy()) {
            Cancel(run);
            continue;
        }
        // Comes after the host check, so even an end-of-frame waiter is dropped here when its host
        // is inactive.
        if (run.wait == WaitKind::EndOfFrame) continue;
        bool due = false;
        try {
            due = IsDue(run);
        } catch (const std::exception& e) {
            log::Error("wait condition of a sequence on '{}' failed: {}", run.hostName, e.what());
            Cancel(run);
            continue;
        }
        if (due) Resume(run);
    }
    --depth_;
    if (needsCompact_) Compact();
}

void CoroutineScheduler::ResumeEndOfFramePhase() {
    ++depth_;
    // A sequence started during this phase lies beyond count, so even if it waits for the end of
    // the frame it resumes in the next such phase at the earliest.
    size_t count = runs_.size();
    for (size_t i = 0; i < count; ++i) {
        CoroutineRun& run = *runs_[i];
        if (run.finished || run.wait != WaitKind::EndOfFrame) continue;
        Behaviour* host = run.hostHandle.Get();
        if (!host || !host->GetObject().ActiveInHierarchy()) {
            Cancel(run);
            continue;
        }
        Resume(run);
    }
    --depth_;
    if (needsCompact_) Compact();
}

void CoroutineScheduler::Compact() {
    if (depth_ > 0) return;
    std::erase_if(runs_, [](const auto& run) { return run->finished; });
    needsCompact_ = false;
}

// Leaves out runs that are finished but not yet compacted, which stay in runs_ while a phase is
// under way.
size_t CoroutineScheduler::Count() const {
    return std::count_if(runs_.begin(), runs_.end(), [](const auto& r) { return !r->finished; });
}

size_t CoroutineScheduler::CountOf(const Behaviour* host) const {
    return std::count_if(runs_.begin(), runs_.end(),
                         [host](const auto& r) { return !r->finished && r->host == host; });
}

}  // namespace engine
