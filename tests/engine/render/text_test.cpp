/*
 * Checks text drawing, text measuring and font lookup, mostly by rendering offscreen frames and
 * reading the pixels back. A drawing test wraps a text in a frame with a flat grey background,
 * renders it, captures the image and counts pixels by colour inside a rectangle. Positions and
 * sizes go in as canvas units and come out halved, so canvas (540, 960) is pixel (270, 480) of a
 * 540 by 960 image. MeasureText answers in canvas units too, so widths are halved before they meet
 * pixels. The font tests search a private directory tree filled with links.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "engine/log/log.h"
#include "engine/render/font_locator.h"
#include "engine/render/renderer.h"
#include "render_fixture.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

// 64 in each channel, which leaves room both ways: glyphs push pixels up, the shadow pushes them
// down. IsInk and `darker` repeat 0x40, so a change here has to be made there as well.
constexpr Color kTextBackground = Color::FromHex(0x404040);

// Counts the pixels of rows [y0, y1) and columns [x0, x1) that satisfy `is`.
template <typename Pred>
int Count(const RgbaImage& image, int x0, int x1, int y0, int y1, Pred is) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (is(image.At(x, y))) ++n;
    return n;
}
// White fails on green and blue, the background fails on red. A faint glyph edge can match neither
// this nor IsWhite, so the two counts need not add up to the ink.
bool IsRed(const std::array<uint8_t, 4>& p) {
    return p[0] > 180 && p[1] < 90 && p[2] < 90;
}
bool IsWhite(const std::array<uint8_t, 4>& p) {
    return p[0] > 200 && p[1] > 200 && p[2] > 200;
}
// The limit is 104 in red or green. A pure red glyph passes on its red channel alone; blue is not
// looked at.
bool IsInk(const std::array<uint8_t, 4>& p) {
    return p[0] > 0x40 + 40 || p[1] > 0x40 + 40;  // brighter than the background
}

RenderFrame TextFrame(DrawText text, bool shadow = false) {
    RenderFrame frame;
    frame.clear = ClearMode::Color;
    frame.clearColor = kTextBackground;
    frame.uiTextShadow = shadow;
    frame.ui.Add(std::move(text));
    return frame;
}

// `align` is -1 to start at the position, 0 to centre on it and 1 to end at it. It acts on x only;
// a line is centred on the position's y whatever the value.
DrawText Text(std::string s, Vec2 canvasPosition, float size, int align) {
    DrawText t;
    t.text = std::move(s);
    t.position = canvasPosition;
    t.size = size;
    t.align = align;
    return t;
}

TEST(RendererText, ColourTagColoursOnlyTheTextAfterIt) {
    auto renderer = test::Offscreen();
    ASSERT_TRUE(renderer->HasFont());
    renderer->Render(TextFrame(Text("AB<#FF0000>CD", {100, 960}, 200, -1)));
    const RgbaImage image = renderer->CaptureRGBA();
    // Canvas scale 0.5: the text starts at x 50 and is 100 pixels tall around y 480.
    const int split = 50 + static_cast<int>(renderer->MeasureText("AB", 200).x * 0.5f);
    const int end = 50 + static_cast<int>(renderer->MeasureText("ABCD", 200).x * 0.5f);
    // The 2 pixels left out on each side of the split keep blended edges and the rounding of
    // `split` out of both counts.
    EXPECT_GT(Count(image, 40, split - 2, 420, 540, IsWhite), 200);
    EXPECT_EQ(Count(image, 40, split - 2, 420, 540, IsRed), 0);
    EXPECT_GT(Count(image, split + 2, end + 10, 420, 540, IsRed), 200);
    EXPECT_EQ(Count(image, split + 2, 540, 420, 540, IsWhite), 0);
    // Covers the full height of the image: a tag drawn as letters would push the line past its
    // measured end and leave ink here.
    EXPECT_EQ(Count(image, end + 10, 540, 0, 960, IsInk), 0);
}

TEST(RendererText, AlignsEachWayOnTheAnchorAndCentresVertically) {
    auto renderer = test::Offscreen();
    struct AlignCase {
        int align;
        float expectedLeft;  // in output pixels, anchor at x 270
    };
    // Small enough that the text fits on either side of the anchor.
    const float width = renderer->MeasureText("Level 12", 80).x * 0.5f;
    // With the anchor at pixel 270, left-aligned text then ends before 530 and right-aligned text
    // starts after 10, so no edge is clipped by the image.
    ASSERT_LT(width, 260);
    // For a width of 160 the expected left edges are 270, 190 and 110.
    const AlignCase cases[] = {{-1, 270}, {0, 270 - width / 2}, {1, 270 - width}};
    for (const AlignCase& c : cases) {
        renderer->Render(TextFrame(Text("Level 12", {540, 960}, 80, c.align)));
        const RgbaImage image = renderer->CaptureRGBA();
        // The limits start inverted, so a frame without any ink keeps minX 540 and maxX -1 and
        // fails the checks instead of passing by accident.
        int minX = 540, maxX = -1, minY = 960, maxY = -1;
        for (int y = 0; y < 960; ++y)
            for (int x = 0; x < 540; ++x)
                if (IsInk(image.At(x, y))) {
                    minX = std::min(minX, x), maxX = std::max(maxX, x);
                    minY = std::min(minY, y), maxY = std::max(maxY, y);
                }
        EXPECT_NEAR(minX, c.expectedLeft, 6) << "align " << c.align;
        EXPECT_NEAR(maxX, c.expectedLeft + width, 6) << "align " << c.align;
        // Glyphs sit inside the line box centred on y 480 (40 pixels tall).
        EXPECT_GE(minY, 480 - 24) << "align " << c.align;
        EXPECT_LE(maxY, 480 + 24) << "align " << c.align;
        EXPECT_NEAR((minY + maxY) / 2.0, 480, 6) << "align " << c.align;
    }
}

TEST(RendererText, ShadowFallsBelowTheTextWhenOn) {
    auto renderer = test::Offscreen();
    // Below 52. White text over a background of 64 can only brighten it, so pixels this dark come
    // from the shadow.
    auto darker = [](const std::array<uint8_t, 4>& p) { return p[0] < 0x40 - 12; };
    for (bool shadow : {false, true}) {
        renderer->Render(TextFrame(Text("Win", {540, 960}, 160, 0), shadow));
        const int dark = Count(renderer->CaptureRGBA(), 0, 540, 0, 960, darker);
        if (shadow)
            EXPECT_GT(dark, 30);
        else
            EXPECT_EQ(dark, 0);
    }
}

TEST(RendererText, MeasuresInTheCallersUnitsWithoutTags) {
    auto renderer = test::Offscreen();
    const Vec2 one = renderer->MeasureText("Coins 250", 50);
    EXPECT_GT(one.x, 100);
    EXPECT_NEAR(renderer->MeasureText("Coins 250", 100).x, one.x * 2, 0.01f * one.x);
    // 0.5 is a hundredth of 50: sizes below one unit must scale like the others and not round to
    // zero.
    EXPECT_NEAR(renderer->MeasureText("Coins 250", 0.5f).x, one.x / 100, 0.01f * one.x);
    EXPECT_EQ(renderer->MeasureText("Coins <#FFC83D>250", 50).x, one.x);
    // Height grows with the line count, while width is that of the widest line, so breaking the
    // text makes it narrower.
    EXPECT_GT(renderer->MeasureText("Coins\n250", 50).y, one.y * 1.8f);
    EXPECT_LT(renderer->MeasureText("Coins\n250", 50).x, one.x);
    EXPECT_EQ(renderer->MeasureText("", 50).x, 0);
    EXPECT_EQ(renderer->MeasureText("x", 0).x, 0);
}

TEST(RendererText, CacheStaysWithinItsBudgetAcrossFrames) {
    auto renderer = Renderer::CreateOffscreen(RendererDef{.textCache = {.maxEntries = 8}});
    // The changing score and the fixed title make 41 different texts in 40 frames, far more than
    // the 8 entries allowed. The limit is checked after each Render, so it must hold between
    // frames too.
    for (int frame = 0; frame < 40; ++frame) {
        RenderFrame f = TextFrame(Text("score " + std::to_string(frame), {540, 960}, 100, 0));
        f.ui.Add(Text("title", {540, 400}, 100, 0));
        renderer->Render(f);
        EXPECT_LE(renderer->Text().CachedEntries(), 8u);
    }
    // The evicted and rebuilt entries still draw.
    EXPECT_GT(Count(renderer->CaptureRGBA(), 0, 540, 150, 250, IsInk), 50);
}

TEST(RendererText, KeptMeasuresAnswerAsTheFontDoes) {
    // `fresh` keeps only the text it measured last, and no two calls in a row below ask for
    // the same text, so it asks the font each time; `kept` holds three texts at a time and
    // turns its store over, answering from either half of it.
    auto fresh = Renderer::CreateOffscreen(RendererDef{.textCache = {.maxMeasures = 0}});
    auto kept = Renderer::CreateOffscreen(RendererDef{.textCache = {.maxMeasures = 3}});
    ASSERT_TRUE(fresh && kept && kept->HasFont());
    const std::vector<std::string> texts = {"Level 12", "x10", "Coins\n<#FFC83D>250",
                                            "\n",       "",    "WWWW"};
    std::mt19937 rng(5);
    size_t last = 0;
    for (int call = 0; call < 200; ++call) {
        size_t pick = rng() % (texts.size() - 1);
        // Draws from five numbers and steps over the last pick: after 2, the draws 0 to 4 become
        // 0, 1, 3, 4, 5.
        if (pick >= last) ++pick;  // never the one before
        last = pick;
        // Seven sizes from 12 to 93, so a text comes back at other sizes and a kept measure must
        // still give the right answer for each.
        const float size = 12.0f + static_cast<float>(call % 7) * 13.5f;
        SCOPED_TRACE(texts[pick]);
        const Vec2 want = fresh->MeasureText(texts[pick], size);
        EXPECT_EQ(kept->MeasureText(texts[pick], size), want);
        // Two halves of at most three measures each.
        EXPECT_LE(kept->Text().CachedMeasures(), 6u);
    }
    EXPECT_EQ(kept->MeasureText("\n", 40), Vec2{});
    EXPECT_EQ(kept->MeasureText("x10", 0), Vec2{});
}

class FontSearchTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's directory;
        // SetUp still clears it, as an id can be reused.
        root_ = fs::path(::testing::TempDir()) / ("latch_fonts_" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    // remove_all deletes the links themselves and does not follow them, so the real font stays.
    void TearDown() override { fs::remove_all(root_); }
    // A real font file under a new name (a symbolic link, so nothing is copied).
    void Place(const fs::path& relative) {
        fs::create_directories((root_ / relative).parent_path());
        fs::create_symlink(kDefaultFontPath, root_ / relative);
    }
    fs::path root_;
};

TEST_F(FontSearchTest, FallsBackToTheSameFileNameThenToAnyTrueTypeFont) {
    Place("zz/Other.ttf");
    Place("aa/Another.TTF");
    FontSearch search{.preferred = root_ / "missing" / "DejaVuSans-Bold.ttf", .roots = {root_}};
    {
        log::ScopedLogCapture capture;
        // No file has the preferred name yet, so any TrueType file will do. aa wins over zz
        // although it was placed later, and its upper-case extension counts.
        EXPECT_EQ(LocateFont(search), root_ / "aa/Another.TTF");
        EXPECT_TRUE(capture.Contains("not found; using"));
    }
    Place("deep/er/DejaVuSans-Bold.ttf");
    // The same search now finds the preferred file name and takes it, even though aa/Another.TTF
    // comes earlier by path. The disk is read again on each call.
    EXPECT_EQ(LocateFont(search), root_ / "deep/er/DejaVuSans-Bold.ttf");
}

TEST_F(FontSearchTest, NoFontIsAClearErrorAndTextsAreSkipped) {
    // Has to exist before the renderer, because the font search and its error happen during
    // creation.
    log::ScopedLogCapture capture;
    auto renderer = Renderer::CreateOffscreen(
        RendererDef{.fonts = {.preferred = root_ / "DejaVuSans-Bold.ttf", .roots = {root_}}});
    ASSERT_TRUE(renderer);
    EXPECT_FALSE(renderer->HasFont());
    EXPECT_TRUE(capture.Contains("no font found"));
    EXPECT_TRUE(capture.Contains(root_.string()));
    EXPECT_EQ(renderer->MeasureText("Play", 80).x, 0);
    renderer->Render(TextFrame(Text("Play", {540, 960}, 200, 0)));
    EXPECT_EQ(Count(renderer->CaptureRGBA(), 0, 540, 0, 960, IsInk), 0);
}

}  // namespace
}  // namespace engine
