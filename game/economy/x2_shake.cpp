#include "game/economy/x2_shake.h"

namespace game {

void X2Shake::OnEnable() {
    StartCoroutine(Repeat());
}

engine::Coroutine X2Shake::Repeat() {
    for (;;) {
        // A new shake takes over from one still running (paused game), as a restarted tween.
        if (shakeRun_) StopCoroutine(shakeRun_);
        shakeRun_ = StartCoroutine(ShakeOnce());
        co_await engine::WaitForSecondsRealtime(kRepeatSeconds);
    }
}

engine::Coroutine X2Shake::ShakeOnce() {
    ++shakesStarted;
    if (shakeScale) shakeScale(shake);
    co_await engine::WaitForSeconds(shake.duration);
    if (skeletonGraphic) skeletonGraphic(0, kAnimation, false);
}

}  // namespace game
