/*
 * Runs the pointing hand and the pin locks of the tutorial levels. LateUpdate in the base class
 * starts the sequence: ShowTut1 sets up the hand and any locks, then the coroutine
 * WaitForClickLatch1 suspends until its condition holds and calls ShowTut2. The derived classes
 * decide which pins are locked and what ends the wait. The registration at the end makes the
 * concrete classes and their handles known by name.
 */
#include "game/puzzle/tutorial_levels.h"

#include "engine/log/log.h"
#include "engine/templates/component_registry.h"
#include "game/puzzle/latch.h"
#include "game/puzzle/puzzle_components.h"
#include "game/puzzle/slider_latch_change_pos.h"

namespace game {

void LevelTutorial::LateUpdate() {
    if (begun_) return;
    // Set before the calls below, so the sequence starts once and later frames return at once.
    begun_ = true;
    ShowTut1();
    StartCoroutine(WaitForClickLatch1());
}

void LevelTutorial::ShowHand(bool shown) {
    if (engine::Object* h = hand.Get())
        h->SetActive(shown);
    else
        engine::log::Warning("tutorial '{}' has no hand", Name());
}

// A handle without a live pin is skipped silently, whereas a missing hand is logged.
void LevelTutorial::SetReady(const engine::Handle<Latch>& latch, bool ready) {
    if (Latch* l = latch.Get()) l->ready = ready;
}

bool LevelTutorial::Done(const engine::Handle<Latch>& latch) {
    // A pin that is gone never completes: the tutorial keeps waiting, as with a stuck pin.
    Latch* l = latch.Get();
    return l && l->ClickDone;
}

// --- TutLevel1, TutLevel2 ---

void TutTwoStep::ShowTut1() {
    ShowHand(true);
    SetReady(latch2, false);
}

engine::Coroutine TutTwoStep::WaitForClickLatch1() {
    co_await engine::WaitUntil([this] { return Done(latch1); });
    ShowTut2();
}

void TutTwoStep::ShowTut2() {
    // Copies a local position, so the hand lands on the marker only if both are placed in the same
    // parent frame. If either is missing, the hand stays put but the unlock below still happens.
    if (engine::Object* h = hand.Get(); h && p)
        h->GetTransform().SetLocalPosition(p->GetTransform().LocalPosition());
    SetReady(latch2, true);
    // The second wait begins only now, after latch2 is unlocked; its end hides the hand and
    // finishes the sequence.
    StartCoroutine(WaitForClickLatch2());
}

engine::Coroutine TutTwoStep::WaitForClickLatch2() {
    co_await engine::WaitUntil([this] { return Done(latch2); });
    ShowHand(false);
}

// --- TutLevel11, 23, 31, 61 ---

void TutUnlockTwo::ShowTut1() {
    ShowHand(true);
    SetReady(latch2, false);
    SetReady(latch3, false);
}

engine::Coroutine TutUnlockTwo::WaitForClickLatch1() {
    co_await engine::WaitUntil([this] { return Done(latch1); });
    ShowTut2();
}

// Last step of this kind: no further wait starts, so the unlocked pins may be pulled in either
// order.
void TutUnlockTwo::ShowTut2() {
    ShowHand(false);
    SetReady(latch2, true);
    SetReady(latch3, true);
}

// --- TutLevel6 ---

void TutLevel6::ShowTut1() {
    ShowHand(true);
    SetReady(latch2, false);
    SetReady(latch3, false);
    SetReady(latch4, false);
}

engine::Coroutine TutLevel6::WaitForClickLatch1() {
    co_await engine::WaitUntil([this] { return Done(latch1); });
    ShowTut2();
}

void TutLevel6::ShowTut2() {
    ShowHand(false);
    SetReady(latch2, true);
    SetReady(latch3, true);
    SetReady(latch4, true);
}

// --- TutLevel101 ---

void TutLevel101::ShowTut1() {
    // Locks nothing, so the hand is only a hint here; pulling another pin does not hide it.
    ShowHand(true);
}

engine::Coroutine TutLevel101::WaitForClickLatch1() {
    co_await engine::WaitUntil([this] { return Done(latch1); });
    ShowTut2();
}

void TutLevel101::ShowTut2() {
    ShowHand(false);
}

// --- TutLevel191 ---

void TutLevel191::ShowTut1() {
    ShowHand(true);
}

engine::Coroutine TutLevel191::WaitForClickLatch1() {
    // Watches `move`, which the slider sets when a step starts and clears when its tween ends. The
    // hand therefore goes away during the first move, not after it, and the handle is looked up
    // afresh at each check.
    co_await engine::WaitUntil([this] {
        LatchChangePos* slider = latch1.Get();
        return slider && slider->move;
    });
    ShowTut2();
}

void TutLevel191::ShowTut2() {
    ShowHand(false);
}

// --- registration ---

namespace {

// One template serves the classes that add no fields of their own; the member pointers name the
// base classes that declare the handles.
template <typename T>
void RegisterTwoStep(engine::ComponentRegistry& registry, const char* name) {
    registry.Register<T>(name)
        .Field("hand", &LevelTutorial::hand)
        .Field("latch1", &TutTwoStep::latch1)
        .Field("latch2", &TutTwoStep::latch2)
        .Field("p", &TutTwoStep::p);
}

template <typename T>
void RegisterUnlockTwo(engine::ComponentRegistry& registry, const char* name) {
    registry.Register<T>(name)
        .Field("hand", &LevelTutorial::hand)
        .Field("latch1", &TutUnlockTwo::latch1)
        .Field("latch2", &TutUnlockTwo::latch2)
        .Field("latch3", &TutUnlockTwo::latch3);
}

}  // namespace

// The strings are independent of the C++ names: renaming a class or field leaves its registered
// name as it was, and a new tutorial class needs its own entry here.
void RegisterTutorialComponents(engine::ComponentRegistry& registry) {
    RegisterTwoStep<TutLevel1>(registry, "TutLevel1");
    RegisterTwoStep<TutLevel2>(registry, "TutLevel2");
    RegisterUnlockTwo<TutLevel11>(registry, "TutLevel11");
    RegisterUnlockTwo<TutLevel23>(registry, "TutLevel23");
    RegisterUnlockTwo<TutLevel31>(registry, "TutLevel31");
    RegisterUnlockTwo<TutLevel61>(registry, "TutLevel61");
    registry.Register<TutLevel6>("TutLevel6")
        .Field("hand", &LevelTutorial::hand)
        .Field("latch1", &TutLevel6::latch1)
        .Field("latch2", &TutLevel6::latch2)
        .Field("latch3", &TutLevel6::latch3)
        .Field("latch4", &TutLevel6::latch4);
    registry.Register<TutLevel101>("TutLevel101")
        .Field("hand", &LevelTutorial::hand)
        .Field("latch1", &TutLevel101::latch1);
    // This latch1 refers to a LatchChangePos, not a Latch as in the other tutorials.
    registry.Register<TutLevel191>("TutLevel191")
        .Field("hand", &LevelTutorial::hand)
        .Field("latch1", &TutLevel191::latch1);
}

}  // namespace game
