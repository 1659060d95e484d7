#include "engine/camera/camera2d.h"

#include <gtest/gtest.h>

#include "engine/log/log.h"

namespace engine {
namespace {

// Portrait 540 x 960 with orthographic size 5: 96 pixels per world unit, the view is
// 5.625 x 10 world units, half width 2.8125.
Camera2D Portrait(Vec2 position = {}) {
    return Camera2D(
        Camera2DDef{.position = position, .orthographicSize = 5, .viewport = {0, 0, 540, 960}});
}

struct KnownPoint {
    Vec2 cameraPosition;
    Vec2 world;
    Vec2 screen;
};

TEST(Camera2D, MapsKnownPointsOnAPortraitScreen) {
    const KnownPoint cases[] = {
        {{0, 0}, {0, 0}, {270, 480}},           // centre of the view
        {{0, 0}, {-2.8125f, 5}, {0, 0}},        // top-left corner
        {{0, 0}, {2.8125f, -5}, {540, 960}},    // bottom-right corner
        {{0, 0}, {1, 2}, {366, 288}},           // up is toward screen y = 0
        {{33.2f, 0}, {33.2f, -1}, {270, 576}},  // a moved camera
        {{10, 3}, {9, 4}, {174, 384}},
    };
    for (const KnownPoint& c : cases) {
        Camera2D cam = Portrait(c.cameraPosition);
        Vec2 s = cam.WorldToScreen(c.world);
        EXPECT_NEAR(s.x, c.screen.x, 1e-3f) << c.world.x << "," << c.world.y;
        EXPECT_NEAR(s.y, c.screen.y, 1e-3f) << c.world.x << "," << c.world.y;
        Vec2 w = cam.ScreenToWorld(c.screen);
        EXPECT_NEAR(w.x, c.world.x, 1e-4f);
        EXPECT_NEAR(w.y, c.world.y, 1e-4f);
    }
}

TEST(Camera2D, ConversionsRoundTripWithOffsetAndViewportOrigin) {
    Camera2D cam(Camera2DDef{
        .position = {-4, 7}, .orthographicSize = 7.5f, .viewport = {100, 50, 1080, 1920}});
    cam.SetOffset({0.1f, -0.4f});
    for (Vec2 p : {Vec2{0, 0}, Vec2{-4, 7}, Vec2{3.3f, -12.5f}, Vec2{-9, 14}}) {
        Vec2 back = cam.ScreenToWorld(cam.WorldToScreen(p));
        EXPECT_NEAR(back.x, p.x, 1e-4f);
        EXPECT_NEAR(back.y, p.y, 1e-4f);
    }
    // The viewport's top-left pixel is the top-left of the (offset) view.
    Vec2 corner = cam.ScreenToWorld({100, 50});
    EXPECT_NEAR(corner.x, -4 + 0.1f - 7.5f * 1080 / 1920, 1e-4f);
    EXPECT_NEAR(corner.y, 7 - 0.4f + 7.5f, 1e-4f);
}

TEST(Camera2D, VisibleRectAndVisibilityFollowTheView) {
    Camera2D cam = Portrait({1, 0});
    Rect view = cam.VisibleWorldRect();
    EXPECT_NEAR(view.x, 1 - 2.8125f, 1e-5f);
    EXPECT_NEAR(view.y, -5, 1e-5f);
    EXPECT_NEAR(view.w, 5.625f, 1e-5f);
    EXPECT_NEAR(view.h, 10, 1e-5f);

    struct Case {
        Rect rect;
        bool visible;
    };
    const Case cases[] = {
        {{0, 0, 1, 1}, true},        // inside
        {{3.5f, 0, 2, 1}, true},     // straddles the right edge
        {{4.0f, 0, 1, 1}, false},    // just right of the view
        {{-10, -10, 30, 30}, true},  // covers the whole view
        {{0, 5.01f, 1, 1}, false},   // just above
        {{0, -6.5f, 1, 1}, false},   // below
    };
    for (const Case& c : cases) EXPECT_EQ(cam.IsVisible(c.rect), c.visible) << c.rect.x;

    // A shake offset moves what is visible without moving the camera.
    cam.SetOffset({0, 1.2f});
    EXPECT_TRUE(cam.IsVisible({0, 5.01f, 1, 1}));
    EXPECT_EQ(cam.Position(), (Vec2{1, 0}));
}

TEST(Camera2D, RejectsDegenerateSizesAndKeepsWorking) {
    log::ScopedLogCapture capture;
    Camera2D cam = Portrait();
    cam.SetOrthographicSize(0);
    cam.SetOrthographicSize(-3);
    cam.SetViewport({0, 0, 540, 0});
    EXPECT_EQ(capture.Count("Camera2D"), 3);
    EXPECT_FLOAT_EQ(cam.OrthographicSize(), 5);
    EXPECT_FLOAT_EQ(cam.Aspect(), 540.0f / 960.0f);
    Vec2 s = cam.WorldToScreen({1, 2});
    EXPECT_NEAR(s.x, 366, 1e-3f);

    Camera2D bad(Camera2DDef{.orthographicSize = 0, .viewport = {0, 0, 0, 0}});
    EXPECT_GT(bad.OrthographicSize(), 0);
    EXPECT_TRUE(std::isfinite(bad.WorldToScreen({1, 1}).x));
}

}  // namespace
}  // namespace engine
