/*
 * Gives the interface tests a running world without a window: an engine with in-memory storage and
 * a virtual clock, the systems for tweens, UI and pointer input, and a scene with one root canvas.
 * Fixtures derive from UiWorld, hang objects on the canvas with Element and move time with
 * Seconds.
 */
#pragma once
// A headless world with tweens, a UI and pointer input, and a root canvas to hang elements on.

#include <gtest/gtest.h>

#include "engine/input/pointer_driver.h"
#include "engine/input/pointer_input.h"
#include "engine/runtime/engine.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/click_receiver.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace game::testing {

class UiWorld : public ::testing::Test {
  protected:
    engine::Engine engine{
        engine::EngineDef{.storeInMemory = true, .virtualNow = engine::DateTime{}}};
    // The declaration order matters: members are built from top to bottom and destroyed in
    // reverse. The systems need the engine's world, and the pointer driver needs the input.
    engine::World& world = engine.GetWorld();
    engine::TweenSystem tweens{world};
    engine::UiSystem ui{world};
    engine::PointerInput input{world};
    engine::PointerDriver pointer{world, input};
    engine::Object* canvas = nullptr;

    UiWorld() {
        world.RegisterScene("Test", [this](engine::World& w) {
            canvas = w.CreateObject("Canvas");
            canvas->AddComponent<engine::Canvas>();
            canvas->AddComponent<engine::ClickReceiver>();
        });
        // Loaded in the constructor and not in SetUp, because derived fixtures already call
        // Element in their own constructors and need the canvas by then.
        engine.LoadScene("Test");
    }

    // A UI element of `size` at anchored position `at` under `parent` (the canvas by default).
    engine::Object* Element(const std::string& name, engine::Vec2 at,
                            engine::Vec2 size = {200, 100}, engine::Object* parent = nullptr) {
        engine::Object* o = world.CreateObject(name, parent ? parent : canvas);
        o->AddComponent<engine::RectTransform>()->SetSizeDelta(size);
        o->GetTransform().SetLocalPosition(at);
        return o;
    }

    // Counts time before the time scale: at scale 0 game time stands still, at scale 2 it runs
    // twice as far.
    void Seconds(double s) { engine.StepSeconds(s); }
};

// The bound is inclusive, so an eps of 0 asks for exact equality.
inline ::testing::AssertionResult Near(engine::Vec2 got, engine::Vec2 want, float eps = 1e-3f) {
    if (std::abs(got.x - want.x) <= eps && std::abs(got.y - want.y) <= eps)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "got (" << got.x << ", " << got.y << "), want (" << want.x << ", " << want.y << ")";
}

inline engine::Vec2 XY(engine::Vec3 v) {
    return {v.x, v.y};
}

}  // namespace game::testing
