#pragma once
// A pin: the piece the player taps to pull out of the level. It slides, by a tween of its local
// position in scaled game time, to its pulled-out place twice its length along its own x axis
// (from marker P0 to P1). `OneMove` pins go there (again on every tap); `MultiMove` and
// `Control` pins alternate out, back, out. A `Control` pin ignores taps: only its ControlLatch
// (latch_control.h) moves it, out while pressed and back when released.
//
// The pin object is tagged "Latch", or "Ghim" when a crossing pin can block it; a "Ghim" pin is
// made ready by its GhimCheck (pin_ghim_check.h). It carries a BoxCollider2D, which taps hit
// and which pushes what lies on it as it slides; the TapArea of its handle ring takes taps too,
// while that collider is on.
//
// When a move completes: ClickDone is set, the tap hint is hidden, a `hideOnEnd` pin is
// deactivated, a "Ghim" pin hides its ListChot objects, and a `LatchHero` pin posts OpenHero.
// A new move may start while one runs: the later one places the pin from then on, and each
// runs its completion when its own time is up.

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/math/vec.h"

namespace game {

enum class LatchType { OneMove = 0, MultiMove = 1, Control = 2 };

class Latch : public engine::Behaviour {
  public:
    // Tunables.
    bool LatchHero = false;  // posts OpenHero when a move completes
    LatchType latchType = LatchType::OneMove;
    float time = 0.5f;             // seconds of one move
    std::string ease = "OutQuad";  // easing name of the move
    bool hideOnEnd = false;        // collider off when the move starts, pin gone when it ends
    engine::Handle<engine::Object> P0, P1;                 // marker children at the pin's two ends
    engine::Handle<engine::Object> effClick;               // optional tap hint
    std::vector<engine::Handle<engine::Object>> ListChot;  // hidden when a "Ghim" pin is done

    engine::Vec3 start;      // local position at start
    engine::Vec3 end;        // target of the next move
    engine::Vec3 end1;       // the pulled-out position
    bool drag = false;       // MultiMove / Control: the pin is out
    bool ClickDone = false;  // a move has completed at least once
    bool ready = false;      // taps may move it (tutorials and GhimCheck set it)

    void Start() override;
    void OnPointerDown(const engine::PointerEvent&) override;
    // A tap near the pin reaches it, except for a Control pin, which ignores taps.
    bool TakesPointerEvents() const override { return latchType != LatchType::Control; }

    // A tap's request: moves to `end` when ready and the game is not paused, otherwise only
    // plays the refusal sound.
    void DragLatch();
    // The move itself; the second argument is unused (the pin's own hideOnEnd decides).
    void MoveLatch(engine::Vec3 endd, bool hideOneEnd);

  private:
    void CompleteMove();

    unsigned moveId_ = 0;  // the move that places the pin
};

}  // namespace game
