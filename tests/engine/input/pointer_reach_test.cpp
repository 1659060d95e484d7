// A finger's reach: a tap that lands near a world piece that takes taps, not on it, still
// reaches it; the nearer of two pieces wins; what covers a piece keeps the reach from it; tap
// areas widen a piece beyond its collider.

#include <gtest/gtest.h>

#include <map>

#include "engine/input/tap_area.h"
#include "input_fixture.h"

namespace engine::test {
namespace {

// 192 canvas units per world unit in the fixture.
constexpr float kCanvas = 1.0f / 192;

class Reach : public InputTest {
  protected:
    // A thin bar like a pin's: 2 long, 0.2 thick.
    Object* Bar(const std::string& name, Vec2 position) { return Box(name, position, {2, 0.2f}); }
    void SortOrders(std::map<std::string, int> orders) {
        input.SetWorldSortKey([orders = std::move(orders)](const Object& o) {
            auto it = orders.find(o.Name());
            return WorldSortKey{0, it == orders.end() ? 0 : it->second};
        });
    }
    // The receiver of a tap at `world`, or "" when it reaches nothing that receives.
    std::string TapAt(Vec2 world) {
        log = {};
        auto hit = pointer.Tap(PointerAt::World(world));
        if (!hit || !hit->target) return "";
        EXPECT_EQ(log.Joined(), "down " + hit->target->Name() + ", up " + hit->target->Name() +
                                    ", click " + hit->target->Name());
        return hit->target->Name();
    }
};

TEST_F(Reach, ATapNearAThinPieceReachesItWithinFortyCanvasUnits) {
    Bar("Pin", {0, 0});
    struct Case {
        const char* what;
        Vec2 tap;
        const char* expected;
    };
    const Case cases[] = {
        {"on the bar", {0.3f, 0.05f}, "Pin"},
        {"30 above its edge", {0.3f, 0.1f + 30 * kCanvas}, "Pin"},
        {"30 below its edge", {-0.6f, -0.1f - 30 * kCanvas}, "Pin"},
        {"30 past its end", {1 + 30 * kCanvas, 0}, "Pin"},
        {"38 off a corner", {1 + 27 * kCanvas, 0.1f + 27 * kCanvas}, "Pin"},
        {"45 above its edge", {0.3f, 0.1f + 45 * kCanvas}, ""},
        {"45 off a corner", {1 + 32 * kCanvas, 0.1f + 32 * kCanvas}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(TapAt(c.tap), c.expected);
    }
}

TEST_F(Reach, OfTwoPiecesInReachTheNearerWinsAndAtEqualDistanceTheTopmost) {
    // Edges 0.3 apart (57.6 canvas units): y = 0.1 for Low, y = 0.4 for High.
    Bar("Low", {0, 0});
    Bar("High", {0, 0.5f});
    struct Case {
        const char* what;
        float tapY;
        int highOrder;  // the High bar's sort order; Low's is 0
        const char* expected;
    };
    const Case cases[] = {
        {"20 from Low, 38 from High", 0.1f + 20 * kCanvas, 0, "Low"},
        {"the nearer wins though drawn below", 0.1f + 20 * kCanvas, 5, "Low"},
        {"38 from Low, 20 from High", 0.4f - 20 * kCanvas, 0, "High"},
        {"midway: the one drawn above", 0.25f, 5, "High"},
        {"midway: Low drawn above", 0.25f, -5, "Low"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SortOrders({{"High", c.highOrder}});
        EXPECT_EQ(TapAt({0, c.tapY}), c.expected);
    }
}

TEST_F(Reach, WhatLiesUnderTheTapOnlyKeepsItWhenNothingThatTakesTapsIsInReach) {
    struct Case {
        const char* what;
        bool heroUnderTap;  // a piece that only hears taps landing on it, else a plain wall
        bool pinInReach;
        const char* expected;
    };
    const Case cases[] = {
        {"a wall beside the pin", false, true, "Pin"},
        {"the hero beside the pin", true, true, "Pin"},
        {"a wall alone blocks", false, false, ""},
        {"the hero alone hears it", true, false, "Hero"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World w;
        PhysicsWorld p{w};
        UiSystem u{w};
        PointerInput in{w};
        in.SetViews(input.Views());
        PointerDriver driver{w, in};
        PointerLog l;
        Object* under = w.CreateObject(c.heroUnderTap ? "Hero" : "Wall");
        under->GetTransform().SetPosition(Vec2{0, 0.45f});
        under->AddComponent<BoxCollider2D>()->SetSize({0.5f, 0.6f});
        if (c.heroUnderTap) under->AddComponent<PointerRecorder>(l, false);
        Object* pin = w.CreateObject("Pin");
        pin->GetTransform().SetPosition(Vec2{0, c.pinInReach ? 0.0f : -1.0f});
        pin->AddComponent<BoxCollider2D>()->SetSize({2, 0.2f});
        pin->AddComponent<PointerRecorder>(l);
        // 30 canvas units above the pin's edge, on the wall or the hero.
        auto hit = driver.Tap(PointerAt::World({0, 0.1f + 30 * kCanvas}));
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->layer, PointerLayer::World);
        const std::string expected = c.expected;
        EXPECT_EQ(hit->target ? hit->target->Name() : "", expected);
        EXPECT_EQ(l.Joined(), expected.empty() ? ""
                                               : "down " + expected + ", up " + expected +
                                                     ", click " + expected);
    }
}

TEST_F(Reach, APieceCoveredWhereTheFingerWouldReachItIsNotReached) {
    Bar("Pin", {0, 0});
    // A wall drawn over the pin's middle, and a pause button over its left end.
    Box("Wall", {0, 0}, {1, 0.4f}, 0, false);
    SortOrders({{"Wall", 3}});
    Object* canvas = MakeCanvas("Canvas");
    // Canvas (340, 960) is world (-200/192, 0): the button covers x from -1.56 to -0.52.
    MakeButton("BtnPause", canvas, {340, 960});
    struct Case {
        const char* what;
        Vec2 tap;
        const char* expected;
    };
    const Case cases[] = {
        {"on the wall over the pin", {0.2f, 0.05f}, ""},
        {"just above the wall, the pin's nearest point under it", {0.2f, 0.1f + 30 * kCanvas}, ""},
        {"beside the wall, the pin's end clear", {0.8f, 0.1f + 30 * kCanvas}, "Pin"},
        {"on the button over the pin", {-0.9f, 0}, "BtnPause"},
        {"just off the button, the pin under it", {-0.9f, 0.52f + 10 * kCanvas}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(TapAt(c.tap), c.expected);
    }
}

TEST_F(Reach, ATapAreaTakesTapsForItsPieceOnlyWhileThePiecesColliderIsOn) {
    // A handle ring past the bar's end, and another bar passing close by above it.
    Object* pin = Bar("Pin", {0, 0});
    Object* handle = world.CreateObject("Handle", pin);
    handle->GetTransform().SetLocalPosition(Vec2{1.2f, 0});
    handle->AddComponent<TapArea>()->SetRadius(0.15f);
    Bar("Other", {0.5f, 0.35f});

    // On the ring, 0.11 from the other bar and 0.2 from its own.
    auto hit = pointer.Tap(PointerAt::World({1.2f, 0.14f}));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->Name(), "Handle");
    EXPECT_EQ(hit->target->Name(), "Pin");
    EXPECT_EQ(log.Joined(), "down Pin, up Pin, click Pin");
    // Past the ring's far side, still within reach of it.
    EXPECT_EQ(TapAt({1.35f + 30 * kCanvas, 0}), "Pin");

    // The pin's collider off (a pin on its way out): the ring takes nothing.
    pin->GetComponent<BoxCollider2D>()->SetEnabled(false);
    EXPECT_EQ(TapAt({1.2f, 0.14f}), "Other");
    EXPECT_EQ(TapAt({1.35f + 30 * kCanvas, 0}), "");
}

}  // namespace
}  // namespace engine::test
