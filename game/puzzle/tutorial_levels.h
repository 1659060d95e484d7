#pragma once
// Level tutorials: a pointing hand on the pin to pull first, the level's other pins locked
// (Latch::ready false) until that pin has finished its move, then the hand moves on to the next
// pin or goes away. One behaviour per tutorial level, on its level template; it runs every time
// the level loads and stores nothing. All waits are polled once per frame, without time limit.
//
//   TutLevel1, TutLevel2        lock latch2; after latch1: hand to `p`, unlock latch2; after
//                               latch2: hand hidden
//   TutLevel6                   lock latch2..4; after latch1: hand hidden, unlock them
//   TutLevel11, 23, 31, 61      lock latch2, latch3; after latch1: hand hidden, unlock them
//   TutLevel101                 after latch1: hand hidden
//   TutLevel191                 latch1 is a slider: hand hidden as soon as it starts moving
//
// Pins make themselves ready when they start, so the tutorial applies its locks at the end of
// the frame it starts in (its first LateUpdate), after every pin of the level has started and
// before the player's first tap can arrive.

#include "engine/core/behaviour.h"
#include "engine/core/coroutine.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace game {

class Latch;
class LatchChangePos;

class LevelTutorial : public engine::Behaviour {
  public:
    engine::Handle<engine::Object> hand;  // placed on latch1 in the template

    void LateUpdate() override;

    virtual void ShowTut1() = 0;
    virtual void ShowTut2() = 0;
    virtual engine::Coroutine WaitForClickLatch1() = 0;

    bool Begun() const { return begun_; }

  protected:
    void ShowHand(bool shown);
    static void SetReady(const engine::Handle<Latch>& latch, bool ready);
    static bool Done(const engine::Handle<Latch>& latch);

  private:
    bool begun_ = false;
};

// TutLevel1 and TutLevel2: two pins in turn.
class TutTwoStep : public LevelTutorial {
  public:
    engine::Handle<Latch> latch1, latch2;
    engine::Handle<engine::Object> p;  // where the hand goes for latch2

    void ShowTut1() override;
    void ShowTut2() override;
    engine::Coroutine WaitForClickLatch1() override;
    engine::Coroutine WaitForClickLatch2();
};
class TutLevel1 : public TutTwoStep {};
class TutLevel2 : public TutTwoStep {};

// One pin first, then the others unlocked together.
class TutUnlockTwo : public LevelTutorial {
  public:
    engine::Handle<Latch> latch1, latch2, latch3;

    void ShowTut1() override;
    void ShowTut2() override;
    engine::Coroutine WaitForClickLatch1() override;
};
class TutLevel11 : public TutUnlockTwo {};
class TutLevel23 : public TutUnlockTwo {};
class TutLevel31 : public TutUnlockTwo {};
class TutLevel61 : public TutUnlockTwo {};

class TutLevel6 : public LevelTutorial {
  public:
    engine::Handle<Latch> latch1, latch2, latch3, latch4;

    void ShowTut1() override;
    void ShowTut2() override;
    engine::Coroutine WaitForClickLatch1() override;
};

class TutLevel101 : public LevelTutorial {
  public:
    engine::Handle<Latch> latch1;

    void ShowTut1() override;
    void ShowTut2() override;
    engine::Coroutine WaitForClickLatch1() override;
};

class TutLevel191 : public LevelTutorial {
  public:
    engine::Handle<LatchChangePos> latch1;

    void ShowTut1() override;
    void ShowTut2() override;
    engine::Coroutine WaitForClickLatch1() override;
};

}  // namespace game
