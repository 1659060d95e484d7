#pragma once
// A column that travels between two ends when tapped, with an on/off indicator. A tap while it
// travels stops it where it is; the next tap resumes toward the same end at the same speed
// (the time left is the remaining distance's share of `moveTime`). On arrival it stands and
// the next travel goes back to the other end.

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/math/vec.h"
#include "engine/tween/tween_ref.h"

namespace game {

class ColumnObject : public engine::Behaviour {
  public:
    // Tunables.
    engine::Handle<engine::Object> btnOn, btnOff;   // shown while travelling / standing
    engine::Handle<engine::Object> point1, point2;  // the two ends (markers)
    float moveTime = 1;                             // seconds for the full distance
    bool isMoveLeft = false;  // true: the next travel goes to point1, false: to point2

    bool running = false;
    float distance = 0;  // between the ends
    float unitTime = 0;  // duration of the current travel

    void Start() override;
    void OnPointerDown(const engine::PointerEvent&) override;
    bool TakesPointerEvents() const override { return true; }

    void Tap();

  private:
    void Travel();
    void Arrive();
    void ShowRunning(bool on);

    engine::Vec3 end1_, end2_;
    engine::TweenRef travel_;
};

}  // namespace game
