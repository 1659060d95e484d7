/*
 * Connects co_await to the scheduler through the CoroutineRun that a root sequence and its nested
 * ones share. A wait records its kind, deadline and frame there, then suspends back to the
 * scheduler. Entering or leaving a nested sequence transfers control directly and only moves leaf.
 */
#include "engine/core/coroutine.h"

#include "engine/core/coroutine_scheduler.h"
#include "engine/core/game_clock.h"

namespace engine {
namespace {

void SetWait(Coroutine::HandleType h, WaitKind kind, double deadline) {
    CoroutineRun* run = h.promise().run;
    run->wait = kind;
    run->deadline = deadline;
    run->waitFrame = run->scheduler->Clock().FrameCount();
    run->leaf = h;
}

}  // namespace

// Only a nested sequence has a continuation. A root returns the no-op handle, so control goes back
// to the caller of resume() and the frame stays suspended, where the scheduler can still read
// done() and the error.
std::coroutine_handle<> Coroutine::FinalAwaiter::await_suspend(HandleType h) noexcept {
    auto& promise = h.promise();
    if (promise.continuation) {
        promise.run->leaf = promise.continuation;
        return promise.continuation;
    }
    return std::noop_coroutine();
}

std::coroutine_handle<> Coroutine::await_suspend(HandleType parent) {
    auto& promise = handle_.promise();
    promise.run = parent.promise().run;
    promise.continuation = parent;
    promise.run->leaf = handle_;
    return handle_;
}

// Rethrows a nested failure inside the parent, which may catch it; uncaught, it moves on up to the
// root's promise.
void Coroutine::await_resume() {
    if (handle_ && handle_.promise().error) std::rethrow_exception(handle_.promise().error);
}

void WaitForSeconds::await_suspend(Coroutine::HandleType h) const {
    const GameClock& clock = h.promise().run->scheduler->Clock();
    SetWait(h, WaitKind::GameSeconds, clock.Time() + seconds);
}

void WaitForSecondsRealtime::await_suspend(Coroutine::HandleType h) const {
    const GameClock& clock = h.promise().run->scheduler->Clock();
    SetWait(h, WaitKind::RealSeconds, clock.RealtimeSinceStartup() + seconds);
}

void NextFrame::await_suspend(Coroutine::HandleType h) const {
    SetWait(h, WaitKind::NextFrame, 0);
}

void EndOfFrame::await_suspend(Coroutine::HandleType h) const {
    SetWait(h, WaitKind::EndOfFrame, 0);
}

void WaitUntil::await_suspend(Coroutine::HandleType h) {
    SetWait(h, WaitKind::Condition, 0);
    h.promise().run->condition = std::move(condition);
}

}  // namespace engine
