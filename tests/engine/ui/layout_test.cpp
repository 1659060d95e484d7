// Anchored rectangles on the reference canvas and where they land on screens of any size.

#include <gtest/gtest.h>

#include "engine/ui/canvas_world.h"
#include "ui_fixture.h"

namespace engine::test {
namespace {

class Layout : public UiTest {};

struct LayoutCase {
    const char* what;
    ElementDef def;
    Rect canvasRect;  // x, y top-left, y down
};

const LayoutCase kLayoutCases[] = {
    {"centred", {}, {490, 910, 100, 100}},
    {"top-right corner, inset",
     {{1, 1}, {1, 1}, {1, 1}, {200, 100}, {-20, -30}},
     {860, 30, 200, 100}},
    {"bottom-left corner, pivot centre",
     {{0, 0}, {0, 0}, {0.5f, 0.5f}, {200, 100}, {150, 80}},
     {50, 1790, 200, 100}},
    {"stretched with margins",
     {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -60}, {}},
     {20, 30, 1040, 1860}},
    {"bottom strip", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 150}, {}}, {0, 1770, 1080, 150}},
    {"top half, moved up",
     {{0, 0.5f}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 100}},
     {0, -100, 1080, 960}},
};

TEST_F(Layout, AnchoredRectsOnTheReferenceCanvas) {
    Object* canvas = MakeCanvas("Canvas");
    for (const LayoutCase& c : kLayoutCases) {
        SCOPED_TRACE(c.what);
        Object* e = Element(c.what, canvas, c.def);
        ExpectRect(e->GetComponent<RectTransform>()->CanvasRect(), c.canvasRect.x, c.canvasRect.y,
                   c.canvasRect.w, c.canvasRect.h);
    }
}

TEST_F(Layout, ChildrenFollowTheirParentsRectPivotAndTransform) {
    Object* canvas = MakeCanvas("Canvas");
    // A 600 x 400 panel centred on the canvas, its child stretched over its right half.
    Object* panel = Element("Panel", canvas, {.size = {600, 400}});
    Object* half = Element("RightHalf", panel, {{0.5f, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    ExpectRect(half->GetComponent<RectTransform>()->CanvasRect(), 540, 760, 300, 400);

    // Moving the panel by its anchored position, then scaling it about its pivot, carries the
    // child along.
    panel->GetComponent<RectTransform>()->SetAnchoredPosition({100, 200});
    ExpectRect(half->GetComponent<RectTransform>()->CanvasRect(), 640, 560, 300, 400);
    panel->GetTransform().SetLocalScale({0.5f, 0.5f});
    // The panel is now 300 x 200 around its centre (640, 760); the child is its right half.
    ExpectRect(half->GetComponent<RectTransform>()->CanvasRect(), 640, 660, 150, 200);
}

TEST_F(Layout, RotatedElementsTakeHitsInsideTheirTurnedRectangle) {
    Object* canvas = MakeCanvas("Canvas");
    Object* bar = Element("Bar", canvas, {.size = {400, 40}});
    bar->AddComponent<Image>();
    EXPECT_EQ(TopmostAt({540 + 150, 960}), "Bar");
    bar->GetTransform().SetLocalRotation(90);
    EXPECT_EQ(TopmostAt({540 + 150, 960}), "<none>");
    EXPECT_EQ(TopmostAt({540, 960 - 150}), "Bar");
    ExpectRect(bar->GetComponent<RectTransform>()->CanvasRect(), 520, 760, 40, 400, 1e-2f);
}

TEST_F(Layout, ARootCanvasCoversTheReferenceCanvasWhateverItsOwnRect) {
    Object* canvas = MakeCanvas("Canvas");
    auto* rt = canvas->AddComponent<RectTransform>();
    rt->SetSizeDelta({10, 10});
    canvas->GetTransform().SetLocalPosition(Vec2{300, 300});
    Object* full = Element("Full", canvas, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {}});
    ExpectRect(full->GetComponent<RectTransform>()->CanvasRect(), 0, 0, 1080, 1920);
}

}  // namespace
}  // namespace engine::test

namespace engine::test {
namespace {

TEST_F(Layout, ElementsPlacedByCanvasPointAndSeenInTheWorld) {
    Object* canvas = MakeCanvas("Canvas");
    // A panel moved and scaled, and a marker inside it anchored to its top-right corner.
    Object* panel = Element("Panel", canvas, {.size = {600, 400}, .position = {100, 50}});
    panel->GetTransform().SetLocalScale({0.5f, 0.5f});
    Object* ring = Element("Ring", panel, {{1, 1}, {1, 1}, {0.5f, 0.5f}, {80, 80}, {}});
    auto* rt = ring->GetComponent<RectTransform>();
    ASSERT_TRUE(rt->SetPivotCanvasPosition({300, 1500}));
    EXPECT_NEAR(rt->PivotCanvasPosition().x, 300, 1e-3f);
    EXPECT_NEAR(rt->PivotCanvasPosition().y, 1500, 1e-3f);
    // Its rectangle follows: 80 units scaled by the panel's half.
    ExpectRect(rt->CanvasRect(), 280, 1480, 40, 40, 1e-2f);

    // A camera showing world y -5..5 over the whole canvas: 192 canvas units per world unit,
    // world (0, 0) at canvas (540, 960).
    Camera2D camera(Camera2DDef{.position = {0, 0}, .orthographicSize = 5});
    Rect world = rt->WorldRect(camera, kWholeCanvas);
    EXPECT_NEAR(world.x, (280 - 540) / 192.0f, 1e-4f);
    EXPECT_NEAR(world.y, -(1520 - 960) / 192.0f, 1e-4f);
    EXPECT_NEAR(world.w, 40 / 192.0f, 1e-4f);
    // And back: a world point to the canvas, on a camera drawing into the top half only.
    const Rect topHalf{0, 0, 1080, 960};
    Vec2 c = WorldToCanvas({1, 2}, camera, topHalf);
    Vec2 w = CanvasToWorld(c, camera, topHalf);
    EXPECT_NEAR(w.x, 1, 1e-4f);
    EXPECT_NEAR(w.y, 2, 1e-4f);
    EXPECT_NEAR(c.y, 480 - 2 * 96, 1e-3f);
}

}  // namespace
}  // namespace engine::test
