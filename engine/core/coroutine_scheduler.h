#pragma once
// Runs the timed sequences of one World. Each sequence has a host behaviour; the scheduler
// drops a sequence without resuming it when its host is gone or inactive.
//
// Frame phase: after Update, every sequence whose wait is over resumes once, in start order.
// End-of-frame phase: sequences waiting for the end of the frame resume after LateUpdate.
// Sequences started during a phase wait for the next frame (every wait lasts a frame at least).

#include <memory>
#include <string>
#include <vector>

#include "engine/core/coroutine.h"
#include "engine/core/handle.h"

namespace engine {

class Behaviour;
class GameClock;
class CoroutineScheduler;

struct CoroutineRun {
    CoroutineId id = 0;
    CoroutineScheduler* scheduler = nullptr;
    Behaviour* host = nullptr;
    Handle<Behaviour> hostHandle;
    std::string hostName;
    Coroutine::HandleType root;
    std::coroutine_handle<> leaf;  // the innermost nested sequence, resumed next
    WaitKind wait = WaitKind::None;
    double deadline = 0;
    uint64_t waitFrame = 0;  // frame in which the wait began
    std::function<bool()> condition;
    bool running = false;
    bool cancelled = false;
    bool finished = false;
};

class CoroutineScheduler {
  public:
    explicit CoroutineScheduler(const GameClock& clock) : clock_(clock) {}
    ~CoroutineScheduler();
    CoroutineScheduler(const CoroutineScheduler&) = delete;
    CoroutineScheduler& operator=(const CoroutineScheduler&) = delete;

    // Takes ownership of `coroutine` and runs it up to its first wait.
    CoroutineId Start(Behaviour& host, Coroutine coroutine);
    void Stop(CoroutineId id);
    void StopAllOf(const Behaviour* host);
    void StopAll();

    void ResumeFramePhase();
    void ResumeEndOfFramePhase();

    // Sequences not yet finished or stopped.
    size_t Count() const;
    size_t CountOf(const Behaviour* host) const;

    const GameClock& Clock() const { return clock_; }

  private:
    void Resume(CoroutineRun& run);
    void Cancel(CoroutineRun& run);
    void Finish(CoroutineRun& run);
    bool IsDue(const CoroutineRun& run) const;
    void Compact();

    const GameClock& clock_;
    std::vector<std::unique_ptr<CoroutineRun>> runs_;
    CoroutineId nextId_ = 1;
    int depth_ = 0;  // > 0 while a phase iterates runs_
    bool needsCompact_ = false;
};

}  // namespace engine
