#pragma once
// A World with a UiSystem and helpers to build canvases and anchored elements.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/click_receiver.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace engine::test {

struct ElementDef {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 size{100, 100};  // size delta
    Vec2 position;        // anchored position
};

class UiTest : public ::testing::Test {
  protected:
    World world;
    UiSystem ui{world};

    Object* MakeCanvas(const std::string& name, bool receivesTaps = true) {
        Object* o = world.CreateObject(name);
        o->AddComponent<Canvas>();
        if (receivesTaps) o->AddComponent<ClickReceiver>();
        return o;
    }
    Object* Element(const std::string& name, Object* parent, const ElementDef& def = {}) {
        Object* o = world.CreateObject(name, parent);
        auto* rt = o->AddComponent<RectTransform>();
        rt->SetAnchors(def.anchorMin, def.anchorMax);
        rt->SetPivot(def.pivot);
        rt->SetSizeDelta(def.size);
        rt->SetAnchoredPosition(def.position);
        return o;
    }
    // A centred square element with an image, `side` units wide at canvas point `center`
    // (canvas units, y down).
    Object* Square(const std::string& name, Object* parent, Vec2 center, float side = 200,
                   Color color = Color::FromHex(0x4A78D0)) {
        ElementDef def;
        def.anchorMin = def.anchorMax = {0, 1};  // top-left corner of the parent
        def.size = {side, side};
        def.position = {center.x, -center.y};
        Object* o = Element(name, parent, def);
        o->AddComponent<Image>()->SetColor(color);
        return o;
    }
    std::string TopmostAt(Vec2 canvasPoint) const {
        auto hit = ui.Raycast(canvasPoint);
        return hit ? hit->object->Name() : "<none>";
    }
};

inline void ExpectRect(const Rect& r, float x, float y, float w, float h, float tol = 1e-3f) {
    EXPECT_NEAR(r.x, x, tol);
    EXPECT_NEAR(r.y, y, tol);
    EXPECT_NEAR(r.w, w, tol);
    EXPECT_NEAR(r.h, h, tol);
}

}  // namespace engine::test
