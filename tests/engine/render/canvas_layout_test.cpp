/*
 * Fits outputs of several shapes and checks the scale, the centred canvas rectangle and the
 * mapping of points both ways. A second test covers the rectangle's edges and an output with no
 * area.
 */
#include "engine/render/canvas_layout.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct LayoutCase {
    int width, height;
    Viewport canvas;
    float scale;
};

TEST(CanvasLayout, FitsThePortraitCanvasAndCentresItBetweenBars) {
    // The smaller of width / 1080 and height / 1920 sets the scale. For 1920 x 1080 that is
    // 0.5625, a canvas 607.5 wide at x 656.25, expected here in whole pixels as 608 and 656.
    const LayoutCase cases[] = {
        {540, 960, {0, 0, 540, 960}, 0.5f},         {1080, 1920, {0, 0, 1080, 1920}, 1},
        {2160, 3840, {0, 0, 2160, 3840}, 2},         // HiDPI drawable
        {800, 960, {130, 0, 540, 960}, 0.5f},        // too wide: bars left and right
        {540, 1200, {0, 120, 540, 960}, 0.5f},       // too tall: bars top and bottom
        {1920, 1080, {656, 0, 608, 1080}, 0.5625f},  // landscape desktop window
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
        // Half a pixel of slack leaves room for a viewport rounded to whole pixels.
        EXPECT_NEAR(corner.x, v.x + v.width, 0.5f);
        EXPECT_NEAR(corner.y, v.y + v.height, 0.5f);
        const Vec2 back = layout.OutputToCanvas(layout.CanvasToOutput({300, 1700}));
        EXPECT_NEAR(back.x, 300, 1e-3f);
        EXPECT_NEAR(back.y, 1700, 1e-3f);
    }
}

TEST(CanvasLayout, TellsBarsFromCanvasAndSurvivesAnEmptyOutput) {
    const CanvasLayout layout(800, 960);
    // The left edge belongs to the canvas and the right one does not: 130 is in, 130 + 540 = 670
    // is out.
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
