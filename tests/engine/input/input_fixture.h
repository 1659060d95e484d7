#pragma once
// A World with physics, UI and pointer input on a 540 x 960 screen, one camera showing world
// y from -5 to 5 (96 pixels per unit, 192 canvas units per world unit, world (0, 0) at pixel
// (270, 480)), a driver, and a behaviour that writes down the pointer callbacks it gets.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/input/pointer_driver.h"
#include "engine/input/pointer_input.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/click_receiver.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace engine::test {

struct PointerLog {
    std::vector<std::string> calls;
    std::vector<PointerEvent> events;
    std::string Joined() const {
        std::string out;
        for (const std::string& c : calls) out += (out.empty() ? "" : ", ") + c;
        return out;
    }
};

// Acts on pointer events like a pin; with `takesTaps` false it stands for a piece that only
// hears the taps that land on it (the hero).
class PointerRecorder : public Behaviour {
  public:
    explicit PointerRecorder(PointerLog& log, bool takesTaps = true)
        : log_(log), takesTaps_(takesTaps) {}
    bool TakesPointerEvents() const override { return takesTaps_; }
    void OnPointerDown(const PointerEvent& e) override { Note("down", e); }
    void OnPointerUp(const PointerEvent& e) override { Note("up", e); }
    void OnPointerClick(const PointerEvent& e) override { Note("click", e); }
    void OnBeginDrag(const PointerEvent& e) override { Note("begin", e); }
    void OnDrag(const PointerEvent& e) override { Note("drag", e); }
    void OnEndDrag(const PointerEvent& e) override { Note("end", e); }

  private:
    void Note(const char* what, const PointerEvent& e) {
        log_.calls.push_back(std::string(what) + " " + Name());
        log_.events.push_back(e);
    }
    PointerLog& log_;
    bool takesTaps_;
};

class InputTest : public ::testing::Test {
  protected:
    World world;
    PhysicsWorld physics{world};
    UiSystem ui{world};
    PointerInput input{world};
    PointerDriver pointer{world, input};
    PointerLog log;

    InputTest() {
        PointerView view;
        view.camera = Camera2D(Camera2DDef{.position = {0, 0}, .orthographicSize = 5});
        input.SetViews({view});
    }

    Object* MakeCanvas(const std::string& name, bool receivesTaps = true) {
        Object* o = world.CreateObject(name);
        o->AddComponent<Canvas>();
        if (receivesTaps) o->AddComponent<ClickReceiver>();
        return o;
    }
    // A square image element centred on canvas point `center` (canvas units, y down).
    Object* Square(const std::string& name, Object* parent, Vec2 center, float side = 200) {
        Object* o = world.CreateObject(name, parent);
        auto* rt = o->AddComponent<RectTransform>();
        rt->SetAnchors({0, 1}, {0, 1});
        rt->SetSizeDelta({side, side});
        rt->SetAnchoredPosition({center.x, -center.y});
        o->AddComponent<Image>();
        return o;
    }
    Button* MakeButton(const std::string& name, Object* parent, Vec2 center, float side = 200) {
        Object* o = Square(name, parent, center, side);
        o->AddComponent<PointerRecorder>(log);
        return o->AddComponent<Button>();
    }
    // A static box collider in the world with a recorder on it.
    Object* Box(const std::string& name, Vec2 position, Vec2 size = {1, 1}, float z = 0,
                bool record = true) {
        Object* o = world.CreateObject(name);
        o->GetTransform().SetPosition(Vec3{position, z});
        o->AddComponent<BoxCollider2D>()->SetSize(size);
        if (record) o->AddComponent<PointerRecorder>(log);
        return o;
    }
};

}  // namespace engine::test
