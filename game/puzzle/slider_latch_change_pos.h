#pragma once
// A three-stop slider. While the player drags on it, each time no move runs it moves one stop
// along 0, 1, 2, 1, 0, 1, 2 ... (linear tween of its local position over `time`, scaled game
// time), so holding the finger down walks it back and forth. A `pos` outside 0..2 locks it.

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/math/vec.h"

namespace game {

class LatchChangePos : public engine::Behaviour {
  public:
    // Tunables: the stops 0, 1, 2 as marker objects (read when the scene starts).
    engine::Handle<engine::Object> p, p1, p2;
    int pos = 0;        // initial stop, then the current one
    float time = 0.3f;  // seconds of one move

    bool next = false;  // at stop 1: true goes on to stop 2, false back to 0
    bool move = false;  // a move runs (tutorials wait for it)

    void Start() override;
    void Update() override;
    void OnPointerDown(const engine::PointerEvent&) override;
    bool TakesPointerEvents() const override { return true; }
    void OnPointerUp(const engine::PointerEvent&) override;
    void OnBeginDrag(const engine::PointerEvent&) override;
    void OnDrag(const engine::PointerEvent&) override;
    void OnEndDrag(const engine::PointerEvent&) override;

    // One step of the drag: starts the next move unless one is running.
    void DragStep();
    bool Dragging() const { return dragging_; }

  private:
    engine::Vec3 stops_[3];
    bool dragging_ = false;
};

}  // namespace game
