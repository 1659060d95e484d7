/*
 * Moves a portrait camera toward fixed targets through CameraFollow and checks where it ends up.
 * The easing test compares the result with the exponential formula, while the tests of offsets,
 * limits and axes use a zero time constant, which reaches the goal in one update and makes the
 * expected positions exact.
 */
#include "engine/camera/camera_follow.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// The view is 10 units high and 10 * 540 / 960 = 5.625 wide, so its half width is 2.8125, the
// figure the bounds cases rely on.
Camera2D PortraitCamera(Vec2 position) {
    return Camera2D(
        Camera2DDef{.position = position, .orthographicSize = 5, .viewport = {0, 0, 540, 960}});
}

TEST(CameraFollow, ConvergesOnXOnlyAndIgnoresFrameCutting) {
    CameraFollow follow({.timeConstant = 0.3f});
    Camera2D fine = PortraitCamera({33.2f, 0});
    Camera2D coarse = PortraitCamera({33.2f, 0});
    Vec2 hero{40, -2};
    // Sixty small steps and two large ones both add up to one second. They agree only if each step
    // scales the gap by exp(-dt / timeConstant), since such factors multiply to the same total; a
    // fixed fraction per frame would fail here.
    for (int i = 0; i < 60; ++i) follow.Update(fine, hero, 1.0f / 60);
    follow.Update(coarse, hero, 0.5f);
    follow.Update(coarse, hero, 0.5f);
    // One second is 3.3 time constants: exp(-1/0.3) of the 6.8 gap is left.
    float left = 6.8f * std::exp(-1 / 0.3f);
    // exp(-1 / 0.3) is about 0.036, so some 0.24 of the gap remains.
    EXPECT_NEAR(40 - fine.Position().x, left, 1e-3f);
    EXPECT_NEAR(fine.Position().x, coarse.Position().x, 1e-3f);
    EXPECT_FLOAT_EQ(fine.Position().y, 0);  // y is not followed by default
    for (int i = 0; i < 600; ++i) follow.Update(fine, hero, 1.0f / 60);
    EXPECT_NEAR(fine.Position().x, 40, 1e-4f);
}

TEST(CameraFollow, DisabledLeavesTheCameraAndReenablingResumes) {
    CameraFollow follow({.timeConstant = 0.2f, .enabled = false});
    Camera2D cam = PortraitCamera({0, 0});
    for (int i = 0; i < 30; ++i) follow.Update(cam, {10, 3}, 1.0f / 30);
    EXPECT_EQ(cam.Position(), (Vec2{0, 0}));
    follow.SetEnabled(true);
    follow.Update(cam, {10, 3}, 1.0f / 30);
    EXPECT_GT(cam.Position().x, 0);
}

TEST(CameraFollow, DeadZoneOffsetAndBounds) {
    struct Case {
        const char* name;
        CameraFollowDef def;
        Vec2 start, target;
        float expectedX;
    };
    const Rect strip{0, -5, 20, 10};  // the view (5.625 wide) must stay within x 0..20
    // A dead zone of 1 stops the camera 1 short of the target: 3 - 1 = 2. Bounds hold the view's
    // edges, not its centre, so the camera stays between 2.8125 and 17.1875. Bounds 4 wide cannot
    // contain a 5.625 view, so it settles on their middle, 0 + 4 / 2 = 2.
    const Case cases[] = {
        {"offset", {.targetOffset = {1.5f, 0}, .timeConstant = 0}, {0, 0}, {4, 0}, 5.5f},
        {"inside dead zone", {.timeConstant = 0, .deadZone = 1}, {0, 0}, {0.8f, 0}, 0},
        {"past dead zone", {.timeConstant = 0, .deadZone = 1}, {0, 0}, {3, 0}, 2},
        {"left bound", {.timeConstant = 0, .bounds = strip}, {5, 0}, {-3, 0}, 2.8125f},
        {"right bound", {.timeConstant = 0, .bounds = strip}, {5, 0}, {30, 0}, 20 - 2.8125f},
        {"narrow bounds centre",
         {.timeConstant = 0, .bounds = Rect{0, 0, 4, 4}},
         {9, 0},
         {-3, 0},
         2},
    };
    for (const Case& c : cases) {
        CameraFollow follow(c.def);
        Camera2D cam = PortraitCamera(c.start);
        follow.Update(cam, c.target, 1.0f / 60);
        EXPECT_NEAR(cam.Position().x, c.expectedX, 1e-4f) << c.name;
        // A fresh camera is needed because the dead zone result depends on the starting position.
        // SnapTo has to obey the same offset, dead zone and bounds as Update.
        Camera2D snapped = PortraitCamera(c.start);
        follow.SnapTo(snapped, c.target);
        EXPECT_NEAR(snapped.Position().x, c.expectedX, 1e-4f) << c.name;
    }
}

TEST(CameraFollow, FollowsYWhenAsked) {
    CameraFollow follow({.timeConstant = 0, .followX = false, .followY = true});
    Camera2D cam = PortraitCamera({1, 1});
    follow.Update(cam, {8, -4}, 0.1f);
    EXPECT_EQ(cam.Position(), (Vec2{1, -4}));
}

}  // namespace
}  // namespace engine
