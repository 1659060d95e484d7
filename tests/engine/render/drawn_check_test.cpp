#include "engine/render/drawn_check.h"

#include <gtest/gtest.h>

#include "engine/render/renderer.h"

namespace engine {
namespace {

constexpr Rgb8 kGold8{0xFF, 0xC8, 0x3D};
constexpr Rgb8 kGreen8{0x46, 0xC3, 0x5A};

// A frame as the UI draws it on a `width` x `height` output: a dark canvas with a green button
// at canvas (330, 1080) to (750, 1220) and "100" in gold centred at (880, 94), size 60.
RgbaImage DrawFrame(int width, int height) {
    auto renderer = Renderer::CreateOffscreen(RendererDef{.width = width, .height = height});
    EXPECT_TRUE(renderer && renderer->HasFont());
    if (!renderer) return {};
    RenderFrame frame;
    frame.clear = ClearMode::Color;
    frame.clearColor = Color::FromHex(0x2B3650);
    DrawShape button;
    button.kind = ShapeKind::RoundedRect;
    button.center = {540, 1150};
    button.size = {420, 140};
    button.fill = Color::FromHex(0x46C35A);
    frame.ui.Add(button);
    frame.ui.Add(DrawText{
        .text = "100", .position = {880, 94}, .size = 60, .color = Color::FromHex(0xFFC83D)});
    renderer->Render(frame);
    return renderer->CaptureRGBA();
}

TEST(DrawnCheck, ColourCoverageFollowsTheLetterboxedCanvas) {
    // A square output: the canvas is scaled to fit its height, with bars at the sides.
    for (auto [w, h] : {std::pair{540, 960}, std::pair{1000, 1000}, std::pair{700, 2000}}) {
        RgbaImage image = DrawFrame(w, h);
        // The button's inside, a little in from its edges.
        ColourCoverage inside = MeasureColour(image, {345, 1095, 390, 110}, kGreen8, 10);
        EXPECT_GT(inside.Fraction(), 0.99f)
            << w << "x" << h << ": " << inside.Describe(kGreen8, 10);
        EXPECT_EQ(inside.commonest, kGreen8);
        // Beside it, and on the left bar outside the canvas.
        EXPECT_EQ(MeasureColour(image, {760, 1095, 200, 110}, kGreen8, 10).matching, 0);
        EXPECT_EQ(MeasureColour(image, {-100, 1095, 90, 110}, kGreen8, 10).matching, 0);
    }
}

TEST(DrawnCheck, TextIsFoundOnlyAsDrawn) {
    RgbaImage image = DrawFrame(540, 960);
    struct Case {
        const char* text;
        float size;
        Rect where;
        Rgb8 colour;
        bool found;
    };
    const Rect hud{740, 40, 340, 110};
    for (const Case& c : {
             Case{"100", 60, hud, kGold8, true}, Case{"50", 60, hud, kGold8, false},
             Case{"190", 60, hud, kGold8, false}, Case{"1000", 60, hud, kGold8, false},
             Case{"100", 60, hud, Rgb8{255, 255, 255}, false},   // another colour
             Case{"100", 84, hud, kGold8, false},                // another size
             Case{"100", 60, {0, 40, 500, 110}, kGold8, false},  // not there
         }) {
        TextFound f = FindDrawnText(
            image, {.text = c.text, .size = c.size, .canvasRect = c.where, .colour = c.colour});
        if (!f.error.empty()) {
            EXPECT_FALSE(c.found) << c.text << ": " << f.error;
            continue;
        }
        EXPECT_EQ(f.score >= kTextFoundScore, c.found) << c.text << " scored " << f.score;
        if (c.found) {
            EXPECT_NEAR(f.canvasCenter.x, 880, 6);
            EXPECT_NEAR(f.canvasCenter.y, 94, 10);
        }
    }
    // A rectangle smaller than the text says so instead of answering "not found".
    TextFound tooSmall =
        FindDrawnText(image, {.text = "100", .size = 60, .canvasRect = {850, 80, 20, 20}});
    EXPECT_NE(tooSmall.error.find("does not fit the rectangle"), std::string::npos);
}

TEST(DrawnCheck, ColoursReadAsHex) {
    EXPECT_EQ(ParseRgbHex("#46C35A"), kGreen8);
    EXPECT_EQ(ParseRgbHex("46c35a"), kGreen8);
    EXPECT_EQ(RgbHex(kGreen8), "#46C35A");
    for (const char* bad : {"", "#46C35", "46C35A0", "#GGC35A", "green"})
        EXPECT_FALSE(ParseRgbHex(bad).has_value()) << bad;
}

}  // namespace
}  // namespace engine
