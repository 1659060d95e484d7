/*
 * Wraps a wait and a callback in a coroutine that the host behaviour runs.
 */
#include "game/core/delay_action.h"

namespace game {
namespace {

// Parameters are taken by value because the coroutine outlives the call that starts it; references
// could dangle during the wait.
engine::Coroutine DelayThenRun(float waitTime, bool unscaleTime, std::function<void()> callback) {
    if (unscaleTime)
        co_await engine::WaitForSecondsRealtime(waitTime);
    else
        co_await engine::WaitForSeconds(waitTime);
    callback();
}

}  // namespace

void Extension::StartDelayAction(engine::Behaviour* host, float waitTime, bool unscaleTime,
                                 std::function<void()> callback) {
    host->StartCoroutine(DelayThenRun(waitTime, unscaleTime, std::move(callback)));
}

}  // namespace game
