/*
 * Renders small scenes offscreen, reads the pixels back and compares chosen ones with the expected
 * colours. The fixture supplies one scene with four shape kinds for the placement and letterbox
 * tests, while the other tests build their own frames for sorting, blending, the UI pass, bad
 * input and PNG files. World positions become pixels through ToPx, which holds for the 540 x 960
 * portrait view; larger targets add the canvas offset to it.
 */
#include "engine/render/renderer.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/log/log.h"
#include "engine/render/rgba_image.h"
#include "render_fixture.h"

namespace engine {
namespace {

using test::PixelIs;

constexpr Color kRed = Color::FromHex(0xFF0000);
constexpr Color kGreen = Color::FromHex(0x00FF00);
constexpr Color kBlue = Color::FromHex(0x0000FF);
constexpr Color kMagenta = Color::FromHex(0xFF00FF);
constexpr Color kYellow = Color::FromHex(0xFFFF00);
constexpr Color kCyan = Color::FromHex(0x00FFFF);
constexpr Color kBackground = Color::FromHex(0x404040);

DrawShape Shape(ShapeKind kind, Color fill) {
    DrawShape s;
    s.kind = kind;
    s.fill = fill;
    return s;
}

// World pixel at 96 px per unit around (270, 480) on a 540 x 960 target.
struct Px {
    int x, y;
};
// World y points up and pixel rows count down, hence the minus sign. World (-1.5, 3) becomes 270 -
// 144 = 126 across and 480 - 288 = 192 down.
Px ToPx(Vec2 world, float offsetX = 0) {
    return {static_cast<int>(std::lround(270 + offsetX + world.x * 96)),
            static_cast<int>(std::lround(480 - world.y * 96))};
}

// Known shapes at known places, one per kind.
class RendererScene : public ::testing::Test {
  protected:
    // Kept as constants because OnRect and the samples must use the same centre and turn as the
    // shape added in SetUp.
    static constexpr Vec2 kRectCenter{1.2f, 3};
    static constexpr float kRectTurn = 0.4f;

    // The shapes are laid out so that they do not overlap, which lets a sample's colour tell which
    // shape was drawn there.
    void SetUp() override {
        frame_.clear = ClearMode::Color;
        frame_.clearColor = kBackground;
        frame_.views.push_back(test::PortraitView());

        DrawShape circle = Shape(ShapeKind::Circle, kRed);
        circle.center = {-1.5f, 3};
        circle.radius = 0.8f;
        circle.outline = Color::FromHex(0x1B1F2A, 0.85f);
        frame_.world.Add(circle);

        DrawShape rect = Shape(ShapeKind::RoundedRect, kGreen);
        rect.center = kRectCenter;
        rect.size = {2, 1.2f};
        rect.radius = 0.3f;
        rect.rotation = kRectTurn;
        frame_.world.Add(rect);

        // A U, which no fan from a corner covers: the notch around (-1, 0.5) is outside.
        DrawShape cup = Shape(ShapeKind::Polygon, kBlue);
        // The points run counter-clockwise from the bottom left. The notch spans x -1.3 to -0.7
        // and is open at the top, from y 0 to 1.
        cup.points = {{-2, -1},   {0, -1},    {0, 1},     {-0.7f, 1},
                      {-0.7f, 0}, {-1.3f, 0}, {-1.3f, 1}, {-2, 1}};
        frame_.world.Add(cup);

        DrawShape tris = Shape(ShapeKind::Triangles, kMagenta);
        // Each three points are a separate triangle: a wide one low on the canvas and a small one
        // at the right. Reading them as a strip or fan would fill the space between.
        tris.points = {{-2, -3}, {2, -3}, {0, -2}, {1, 1}, {2, 1}, {1.5f, 2}};
        frame_.world.Add(tris);
    }

    // A point given in the rounded rectangle's own axes.
    static Vec2 OnRect(Vec2 local) { return kRectCenter + local.Rotated(kRectTurn); }

    RenderFrame frame_;
};

TEST_F(RendererScene, DrawsEachShapeKindWhereTheCameraPutsIt) {
    auto renderer = test::Offscreen();
    renderer->Render(frame_);
    const RgbaImage image = renderer->CaptureRGBA();
    ASSERT_EQ(image.width, 540);
    ASSERT_EQ(image.height, 960);

    struct Sample {
        const char* what;
        Vec2 world;
        Color expected;
    };
    // The rectangle samples pin down the direction of the turn. Local (0.8, 0.45) lands about
    // (0.56, 0.73) from the centre, above the unturned half height of 0.6. The offset (0.9, -0.5)
    // would lie inside an unturned rectangle, but in the turned axes it is about (0.63, -0.81),
    // past the edge. Local (0.97, 0.57) is within the half size (1, 0.6), yet about 0.38 from the
    // corner arc's centre, more than the radius 0.3.
    const Sample samples[] = {
        {"circle centre", {-1.5f, 3}, kRed},
        {"circle, just inside", {-1.5f + 0.7f, 3}, kRed},
        {"outside the circle", {-1.5f + 0.8f, 3.7f}, kBackground},
        {"rounded rect centre", kRectCenter, kGreen},
        {"rect corner inside only when turned counter-clockwise", OnRect({0.8f, 0.45f}), kGreen},
        {"rect corner outside once turned", kRectCenter + Vec2{0.9f, -0.5f}, kBackground},
        {"rounded-off corner", OnRect({0.97f, 0.57f}), kBackground},
        {"U, base", {-1, -0.5f}, kBlue},
        {"U, left arm", {-1.65f, 0.7f}, kBlue},
        {"U, right arm", {-0.35f, 0.7f}, kBlue},
        {"U, notch", {-1, 0.5f}, kBackground},
        {"first triangle", {0, -2.7f}, kMagenta},
        {"second triangle", {1.5f, 1.3f}, kMagenta},
        {"between triangles", {0, 0.5f}, kBackground},
    };
    for (const Sample& s : samples) {
        const Px p = ToPx(s.world);
        EXPECT_TRUE(PixelIs(image, p.x, p.y, s.expected)) << s.what;
    }
    // The circle's outline: dark at its rim.
    const Px rim = ToPx({-1.5f + 0.8f, 3});
    const auto edge = image.At(rim.x, rim.y);
    // The outline's channels add up to 27 + 31 + 42 = 100. At 0.85 alpha over red the sum is about
    // 123, while bare red gives 255 and the background 192, so 150 separates them.
    EXPECT_LT(edge[0] + edge[1] + edge[2], 150) << test::Hex(edge);
    EXPECT_EQ(renderer->Stats().shapes, 4);
}

// One renderer is resized from target to target, so this also checks that drawing goes on
// correctly after a resize.
TEST_F(RendererScene, LetterboxesANonPortraitTargetAndKeepsTheSceneOnTheCanvas) {
    struct Target {
        int width, height;
        Px barSample;
        float shiftX, shiftY;  // where the 540 x 960 canvas lands
    };
    // Each size appears twice, once for each of its two bars. At 800 x 960 the canvas stays 540
    // wide, leaving (800 - 540) / 2 = 130 on either side; at 540 x 1200 it leaves 120 above and
    // below.
    const Target targets[] = {
        {800, 960, {20, 480}, 130, 0},
        {800, 960, {780, 480}, 130, 0},
        {540, 1200, {270, 30}, 0, 120},
        {540, 1200, {270, 1170}, 0, 120},
    };
    auto renderer = test::Offscreen();
    for (const Target& t : targets) {
        ASSERT_TRUE(renderer->Resize(t.width, t.height));
        frame_.barColor = kCyan;
        renderer->Render(frame_);
        const RgbaImage image = renderer->CaptureRGBA();
        ASSERT_EQ(image.width, t.width);
        EXPECT_TRUE(PixelIs(image, t.barSample.x, t.barSample.y, kCyan))
            << t.width << "x" << t.height;
        const Px c = ToPx({-1.5f, 3});
        EXPECT_TRUE(PixelIs(image, c.x + static_cast<int>(t.shiftX),
                            c.y + static_cast<int>(t.shiftY), kRed));
        // A shape reaching past the canvas edge is cut at it, not drawn on the bar.
        DrawShape wide = Shape(ShapeKind::Polygon, kYellow);
        // The band reaches 100 units each way while the canvas shows about 2.8 units on either
        // side of the centre, so without clipping it would run across the side bars.
        wide.points = {{-100, -4.6f}, {100, -4.6f}, {100, -4.4f}, {-100, -4.4f}};
        // A copy, so that the band does not stay in the fixture's frame for the next target.
        RenderFrame overflow = frame_;
        overflow.world.Add(wide);
        renderer->Render(overflow);
        const RgbaImage cut = renderer->CaptureRGBA();
        const Px band = ToPx({0, -4.5f});
        const int y = band.y + static_cast<int>(t.shiftY);
        EXPECT_TRUE(PixelIs(cut, band.x + static_cast<int>(t.shiftX), y, kYellow));
        // With bars above and below, the band's row is canvas from side to side and has no bar
        // pixel to test.
        if (t.shiftX > 0) {
            EXPECT_TRUE(PixelIs(cut, 5, y, kCyan));
        }
    }
}

// Sorting keys of two overlapping squares, the first submitted before the second, and which of
// them should be visible.
struct SortCase {
    const char* name;
    int firstLayer, firstOrder;
    int secondLayer, secondOrder;
    bool secondOnTop;
};

// Both squares cover the centre pixel, so its colour names the winner: yellow for the first, cyan
// for the second. In the third case layer 1 with order -10 must win over layer 0 with order 99,
// which shows that order counts within a layer.
TEST(Renderer, LayersThenOrdersThenSubmissionDecideWhatIsOnTop) {
    const SortCase cases[] = {
        {"same key: later submission on top", 0, 0, 0, 0, true},
        {"higher order on top", 0, 5, 0, 2, false},
        {"higher layer beats higher order", 1, -10, 0, 99, false},
        {"negative layer below default", -100, 0, 0, 0, true},
    };
    auto renderer = test::Offscreen();
    for (const SortCase& c : cases) {
        RenderFrame frame;
        frame.views.push_back(test::PortraitView());
        for (int k = 0; k < 2; ++k) {
            DrawShape square = Shape(ShapeKind::Polygon, k == 0 ? kYellow : kCyan);
            square.points = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
            square.sortingLayer = k == 0 ? c.firstLayer : c.secondLayer;
            square.order = k == 0 ? c.firstOrder : c.secondOrder;
            frame.world.Add(square);
        }
        renderer->Render(frame);
        EXPECT_TRUE(PixelIs(renderer->CaptureRGBA(), 270, 480, c.secondOnTop ? kCyan : kYellow))
            << c.name;
    }
}

TEST(Renderer, BlendsTranslucentFillsAndPaintsTheSky) {
    auto renderer = test::Offscreen();
    // The veil's radius of 1 unit is 96 pixels, so the top and bottom rows show bare sky and the
    // centre shows the blend.
    RenderFrame frame;  // sky by default, in the frame's style
    frame.style.skyTop = Color::FromHex(0x203040);
    frame.style.skyBottom = Color::FromHex(0x608090);
    frame.views.push_back(test::PortraitView());
    DrawShape veil = Shape(ShapeKind::Circle, Color::FromHex(0xFFFFFF, 0.5f));
    veil.radius = 1;
    frame.world.Add(veil);
    renderer->Render(frame);
    const RgbaImage image = renderer->CaptureRGBA();
    EXPECT_TRUE(PixelIs(image, 270, 0, frame.style.skyTop, 3));
    EXPECT_TRUE(PixelIs(image, 270, 959, frame.style.skyBottom, 3));
    const Color mid = Color::Lerp(frame.style.skyTop, frame.style.skyBottom, 0.5f);
    // Halfway down, the sky is (64, 88, 104). Half-transparent white over it gives about (160,
    // 172, 180).
    EXPECT_TRUE(PixelIs(image, 270, 480, Color::Lerp(mid, Color{1, 1, 1}, 0.5f), 6));
}

TEST(Renderer, UiPassUsesTopLeftCanvasUnitsOverTheWorld) {
    auto renderer = test::Offscreen(800, 960);  // canvas at x 130..670, scale 0.5
    RenderFrame frame;
    frame.views.push_back(test::PortraitView());
    DrawShape world = Shape(ShapeKind::Circle, kRed);
    // Ten units reach past the canvas in all directions, so red shows wherever the panel does not
    // cover it.
    world.radius = 10;
    frame.world.Add(world);
    DrawShape panel = Shape(ShapeKind::RoundedRect, kBlue);
    panel.center = {100, 200};  // canvas units from the top-left corner
    panel.size = {100, 100};
    panel.radius = 24;
    panel.sortingLayer = -1000;  // UI layers never sink under the world
    frame.ui.Add(panel);
    renderer->Render(frame);
    const RgbaImage image = renderer->CaptureRGBA();
    // Canvas (100, 200) at scale 0.5 is (50, 100) inside the canvas, and the left bar adds 130 to
    // x.
    EXPECT_TRUE(PixelIs(image, 130 + 50, 100, kBlue));
    EXPECT_TRUE(PixelIs(image, 130 + 50, 130, kRed));  // below the panel's 25-pixel half height
}

// A bad shape must be logged and must not stop the frame. The capture is created before rendering
// so that it can collect those messages.
TEST(Renderer, ReportsBadShapesAndDrawsTheRest) {
    log::ScopedLogCapture capture;
    auto renderer = test::Offscreen();
    RenderFrame frame;
    frame.clear = ClearMode::Color;
    frame.clearColor = kBackground;
    frame.views.push_back(test::PortraitView());
    DrawShape twoPoints = Shape(ShapeKind::Polygon, kRed);
    twoPoints.points = {{0, 0}, {1, 1}};
    DrawShape notANumber = Shape(ShapeKind::Circle, kRed);
    notANumber.radius = std::nanf("");
    DrawShape loose = Shape(ShapeKind::Triangles, kGreen);
    // The first three points make a triangle around the centre pixel and the fourth is left over.
    // The green pixel checked at the end shows that the complete triangle is still drawn.
    loose.points = {{-1, -1}, {1, -1}, {0, 1}, {5, 5}};
    for (const DrawShape& s : {twoPoints, notANumber, loose}) frame.world.Add(s);
    renderer->Render(frame);
    EXPECT_TRUE(capture.Contains("Polygon needs at least 3 points"));
    EXPECT_TRUE(capture.Contains("Circle has a coordinate that is not a finite number"));
    EXPECT_TRUE(capture.Contains("Triangles point count is not a multiple of 3"));
    EXPECT_TRUE(PixelIs(renderer->CaptureRGBA(), 270, 480, kGreen));
}

TEST(Renderer, SavesTheLastFrameAsPngAndReportsAnUnwritablePath) {
    auto renderer = test::Offscreen();
    RenderFrame frame;
    frame.clear = ClearMode::Color;
    frame.clearColor = kMagenta;
    renderer->Render(frame);
    // A folder of its own: another build's run of this test may be going on at the same time.
    std::string pattern = std::filesystem::temp_directory_path() / "latch-render-XXXXXX";
    // mkdtemp replaces the X characters in the string itself, so pattern holds the real folder
    // name only after this call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path dir = pattern;
    const std::filesystem::path path = dir / "frame.png";
    ASSERT_TRUE(renderer->SavePNG(path));
    const RgbaImage loaded = LoadRgbaPNG(path);
    EXPECT_EQ(loaded.width, 540);
    EXPECT_EQ(loaded.height, 960);
    EXPECT_EQ(loaded.At(270, 480), (std::array<uint8_t, 4>{255, 0, 255, 255}));

    // Every channel and the alpha come back as written, pixel by pixel.
    RgbaImage varied{3, 2, {}};
    // The bytes are all different and the largest is 5 * 40 + 3 * 9 = 227, so nothing wraps.
    // Swapped channels, rows or pixels would show up, as would colours changed by their alpha.
    for (int i = 0; i < 3 * 2; ++i)
        for (int c = 0; c < 4; ++c) varied.pixels.push_back(static_cast<uint8_t>(i * 40 + c * 9));
    const std::filesystem::path variedPath = dir / "varied.png";
    ASSERT_TRUE(SaveRgbaPNG(varied, variedPath));
    const RgbaImage back = LoadRgbaPNG(variedPath);
    EXPECT_EQ(back.width, 3);
    EXPECT_EQ(back.height, 2);
    EXPECT_EQ(back.pixels, varied.pixels);

    {  // A file that is no PNG, or one cut short, reads as no image and names the file.
        // Opened after the successful loads, so a message naming the varied file must come from
        // reading the shortened one.
        log::ScopedLogCapture capture;
        const std::filesystem::path notPng = dir / "not.png";
        std::FILE* file = std::fopen(notPng.string().c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fputs("not a picture", file);
        std::fclose(file);
        EXPECT_TRUE(LoadRgbaPNG(notPng).Empty());
        EXPECT_TRUE(capture.Contains(notPng.string()));
        // Cutting the file in half keeps a valid PNG start, so the loader has to notice the
        // missing end and not just a wrong signature.
        std::filesystem::resize_file(variedPath, std::filesystem::file_size(variedPath) / 2);
        EXPECT_TRUE(LoadRgbaPNG(variedPath).Empty());
        EXPECT_TRUE(capture.Contains(variedPath.string()));
        EXPECT_TRUE(LoadRgbaPNG(dir / "missing.png").Empty());
        EXPECT_TRUE(capture.Contains("missing.png"));
    }
    std::filesystem::remove_all(dir);

    log::ScopedLogCapture capture;
    EXPECT_FALSE(renderer->SavePNG("/nonexistent-dir/frame.png"));
    EXPECT_TRUE(capture.Contains("/nonexistent-dir/frame.png"));
    // An image with no pixels is refused and not written as an empty file.
    EXPECT_FALSE(SaveRgbaPNG(RgbaImage{}, std::filesystem::temp_directory_path() / "empty.png"));
    // A write that only fails when the file is flushed is no saved screenshot either.
    RgbaImage picture{4, 4, std::vector<uint8_t>(4 * 4 * 4, 200)};
    // On Linux this device opens normally but fails writes with "no space left". A small picture
    // can sit in a buffer until the flush, so the result of that step has to be checked too.
    EXPECT_FALSE(SaveRgbaPNG(picture, "/dev/full"));
    EXPECT_TRUE(capture.Contains("/dev/full: cannot write the file"));
}

}  // namespace
}  // namespace engine
