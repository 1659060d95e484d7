#include "engine/canvas_geometry/canvas_layout.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct LayoutCase {
    int width, height;
    Viewport canvas;
    float scale;
};

TEST(CanvasLayout, FitsThePortraitCanvasAndCentresItBetweenBars) {
    const LayoutCase cases[] = {
        {540, 960, {0, 0, 540, 960}, 0.5f},          {1080, 1920, {0, 0, 1080, 1920}, 1},
        {2160, 3840, {0, 0, 2160, 3840}, 2},          // HiDPI drawable
        {800, 960, {130, 0, 540, 960}, 0.5f},         // too wide: bars left and right
        {540, 1200, {0, 120, 540, 960}, 0.5f},        // too tall: bars top and bottom
        {1920, 1080, {656, 0, 608, 1080}, 0.5625f},   // landscape desktop window
        {541, 963, {0, 0, 541, 962}, 541.0f / 1080},  // odd sizes: whole pixels
    };
    for (const LayoutCase& c : cases) {
        const CanvasLayout layout(c.width, c.height);
        const Viewport& v = layout.CanvasViewport();
        EXPECT_FLOAT_EQ(layout.Scale(), c.scale) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(v.x, c.canvas.x) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(v.y, c.canvas.y) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(v.width, c.canvas.width) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(v.height, c.canvas.height) << c.width << "x" << c.height;

        const Vec2 corner = layout.CanvasToOutput({kCanvasWidth, kCanvasHeight});
        EXPECT_NEAR(corner.x, v.x + v.width, 0.5f);
        EXPECT_NEAR(corner.y, v.y + v.height, 0.5f);
        const Vec2 back = layout.OutputToCanvas(layout.CanvasToOutput({300, 1700}));
        EXPECT_NEAR(back.x, 300, 1e-3f);
        EXPECT_NEAR(back.y, 1700, 1e-3f);
    }
}

struct RectCase {
    int width, height;
    Viewport output;  // of a rectangle near the canvas's top-right corner
};

TEST(CanvasLayout, PlacesCanvasRectanglesOnOutputsOfSeveralSizes) {
    const Rect canvasRect{860, 30, 200, 100};
    const RectCase cases[] = {
        {540, 960, {430, 15, 100, 50}},      // the default window, half size
        {1080, 1920, {860, 30, 200, 100}},   // the reference size
        {1080, 2400, {860, 270, 200, 100}},  // taller phone: bars above and below
        {1440, 1920, {1040, 30, 200, 100}},  // wider: bars at the sides
        {2160, 3840, {1720, 60, 400, 200}},  // HiDPI, double size
    };
    for (const RectCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height);
        const Viewport v = CanvasLayout(c.width, c.height).CanvasRectToOutput(canvasRect);
        EXPECT_NEAR(v.x, c.output.x, 1e-3f);
        EXPECT_NEAR(v.y, c.output.y, 1e-3f);
        EXPECT_NEAR(v.width, c.output.width, 1e-3f);
        EXPECT_NEAR(v.height, c.output.height, 1e-3f);
    }
}

TEST(CanvasLayout, TellsBarsFromCanvasAndSurvivesAnEmptyOutput) {
    const CanvasLayout layout(800, 960);
    EXPECT_FALSE(layout.OnCanvas({129, 480}));
    EXPECT_TRUE(layout.OnCanvas({130, 480}));
    EXPECT_TRUE(layout.OnCanvas({669, 480}));
    EXPECT_FALSE(layout.OnCanvas({670, 480}));

    const CanvasLayout empty(0, 0);  // a minimised window reports 0 x 0
    EXPECT_GT(empty.Scale(), 0);
    EXPECT_TRUE(std::isfinite(empty.OutputToCanvas({5, 5}).x));
}

}  // namespace
}  // namespace engine
