#pragma once
// The hero's rope: a line that shoots up from his hand with a hook on top. LineSwing grows the
// line every frame while it shoots; HookLine stops it when the hook catches a "Platform". The
// hero climbs once it has stopped (HeroControl::CallSwing).
//
//   Rope            (child of the hero, hidden except while climbing)
//     Line          LineSwing, the line sprite (thisLine)
//     Hook          HookLine, a box trigger

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/math/vec.h"

namespace game {

class LineSwing : public engine::Behaviour {
  public:
    engine::Handle<engine::Object> thisLine;  // the line sprite's object (this object if unset)
    engine::Handle<engine::Object> hook;      // the hook at the top, with a box trigger
    bool swing = false;                       // shooting up
    bool resetOK = false;                     // reset since the last climb; may grow
    float speed = 0.08f;                      // tunable: growth per frame (not per second)

    // The line's size (width, height), shown by the SpriteRenderer of `thisLine` if it has one.
    engine::Vec2 lineSize{0.1f, 0.81f};

    void Awake() override;
    void Update() override;

    // Back to the short line with the hook just above it, hook trigger on.
    void ResetLine();

  private:
    void ShowSize();
};

class HookLine : public engine::Behaviour {
  public:
    engine::Handle<LineSwing> lineSwing;  // found in the parent's children when unset

    void Awake() override;
    void OnTriggerEnter2D(const engine::TriggerInfo& info) override;
    void OnTriggerStay2D(const engine::TriggerInfo& info) override;

  private:
    void Catch(const engine::TriggerInfo& info);
};

}  // namespace game
