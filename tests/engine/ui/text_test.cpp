// Texts: alignment in their rectangle, colour tags, and what the renderer makes of them.

#include <gtest/gtest.h>

#include "engine/render/color_tags.h"
#include "engine/render/renderer.h"
#include "ui_fixture.h"

namespace engine::test {
namespace {

// Builds one text element in a known box, draws the UI into a list and compares the draw command
// with sums worked out by hand. Where the layout depends on how big the text is, a test plugs in
// its own text measure, so the expected numbers don't depend on a font. The last test renders
// offscreen and counts pixels instead, and is skipped when the renderer has no font. Colour tags
// travel inside the drawn text and are split off later, so they are also checked on plain strings.
class TextTest : public UiTest {
  protected:
    Text* Label(const std::string& text, TextAlignment alignment) {
        // The canvas is looked up by name and reused, so a test can make several labels in turn
        // under a single canvas.
        Object* canvas = world.FindObject("Canvas");
        if (!canvas) canvas = MakeCanvas("Canvas");
        // 400 x 200 box with its top-left corner at canvas (100, 300).
        Object* o = Element("Label", canvas, {{0, 1}, {0, 1}, {0, 1}, {400, 200}, {100, -300}});
        auto* t = o->AddComponent<Text>();
        t->SetText(text);
        t->SetFontSize(50);
        t->SetAlignment(alignment);
        return t;
    }
    DrawText OnlyText() {
        DrawList list;
        ui.Draw(list);
        // EXPECT lets the function carry on after a failure, and ASSERT cannot be used in a
        // function that returns a value. An empty list therefore has to yield a default DrawText
        // below instead of being indexed.
        EXPECT_EQ(list.Texts().size(), 1u);
        return list.Texts().empty() ? DrawText{} : list.Texts()[0];
    }
};

TEST_F(TextTest, AlignmentPicksTheAnchorInTheRectangle) {
    // The box spans x 100..500 and y 300..500 (canvas, y down). With a measure of two 60-unit
    // lines the block is 120 high.
    ui.SetTextMeasure([](std::string_view, float) { return Vec2{10, 120}; });
    // The anchor's x is the box's left edge, centre or right edge, with align -1, 0 or 1 to match.
    // Its y is the centre of the text block: 300 + 120 / 2 = 360 for upper, 400 for middle, 500 -
    // 120 / 2 = 440 for lower.
    struct Case {
        TextAlignment alignment;
        Vec2 anchor;
        int align;
    };
    const Case cases[] = {
        {TextAlignment::UpperLeft, {100, 360}, -1},  {TextAlignment::UpperCenter, {300, 360}, 0},
        {TextAlignment::MiddleRight, {500, 400}, 1}, {TextAlignment::MiddleCenter, {300, 400}, 0},
        {TextAlignment::LowerLeft, {100, 440}, -1},  {TextAlignment::LowerRight, {500, 440}, 1},
    };
    Text* text = Label("two\nlines", TextAlignment::MiddleCenter);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        text->SetAlignment(c.alignment);
        DrawText d = OnlyText();
        EXPECT_NEAR(d.position.x, c.anchor.x, 1e-3f);
        EXPECT_NEAR(d.position.y, c.anchor.y, 1e-3f);
        EXPECT_EQ(d.align, c.align);
        EXPECT_EQ(d.size, 50);
    }
}

TEST_F(TextTest, SizeFollowsTheElementScaleAndColourKeepsFading) {
    Text* text = Label("<#FFC83D>120", TextAlignment::MiddleCenter);
    text->SetColor(Color::FromHex(0xFFFFFF, 0.5f));
    // The drawn size is the font size times the element's scale: 50 * 2 = 100.
    text->GetObject().GetTransform().SetLocalScale({2, 2});
    DrawText d = OnlyText();
    EXPECT_EQ(d.size, 100);
    EXPECT_EQ(d.color, Color::FromHex(0xFFFFFF, 0.5f));
    // The tag stays in the text; the renderer applies it with the text's alpha.
    EXPECT_EQ(d.text, "<#FFC83D>120");
    // Nothing stands before the tag, so there is a single run. It takes its RGB from the tag and
    // its alpha of 0.5 from the text's colour, which is what lets a tagged text fade with the
    // rest.
    std::vector<ColoredRun> runs = SplitColorTags(d.text, d.color);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].color, Color::FromHex(0xFFC83D, 0.5f));
}

// Every character 20 units wide at any size, lines 50 high: easy sums for the cases below.
Vec2 EvenTextMeasure(std::string_view text, float size) {
    // Tags must not count towards the width, or a tagged line would wrap earlier than the same
    // line without its tag.
    const std::string plain = WithoutColorTags(text);
    if (plain.empty()) return {};
    // Text without a line break is still one line, so the count starts at 1.
    size_t widest = 0, current = 0, lines = 1;
    for (char c : plain) {
        if (c == '\n') {
            ++lines;
            current = 0;
            continue;
        }
        widest = std::max(widest, ++current);
    }
    // Width and height both scale with the size. At size 50, 20 characters measure 400 x 50, which
    // just fills the width of the box.
    return {static_cast<float>(widest) * 20 * size / 50, static_cast<float>(lines) * size};
}

TEST_F(TextTest, WrapKeepEndAndShrinkShapeWhatIsDrawnInTheBox) {
    // The box is 400 x 200: 20 characters a line and 4 lines at size 50.
    ui.SetTextMeasure(EvenTextMeasure);
    struct Case {
        const char* name;
        std::string text;
        bool wrap, keepEnd, shrink;
        std::string drawn;
        float size;
    };
    // Wrapping: "one two three four" is 18 characters, and " five" would make it 23, past the
    // limit of 20. Keeping the end: seven pairs with spaces fill 20 characters, so 29 pairs need
    // five lines, and the first is dropped to leave four. Without wrap, 25 characters lose their
    // first five. Shrinking: 30 characters are 600 wide at size 50, so the size becomes 50 * 400 /
    // 600, about 33.3.
    const Case cases[] = {
        {"as written", "one two three four five six", false, false, false,
         "one two three four five six", 50},
        {"wraps at spaces", "one two three four five six", true, false, false,
         "one two three four\nfive six", 50},
        {"breaks a word wider than the box", "abcdefghijklmnopqrstuvwxyz ok", true, false, false,
         "abcdefghijklmnopqrst\nuvwxyz ok", 50},
        {"keeps its colour tags", "<#FFC83D>gold gold gold gold gold", true, false, false,
         "<#FFC83D>gold gold gold gold\ngold", 50},
        {"keeps the last lines that fit",
         "aa bb cc dd ee ff gg hh ii jj kk ll mm nn oo pp qq rr ss tt uu vv ww xx yy zz 11 22 33",
         true, true, false, "hh ii jj kk ll mm nn\noo pp qq rr ss tt uu\nvv ww xx yy zz 11 22\n33",
         50},
        {"keeps a line's end", "0123456789abcdefghijKLMNO", false, true, false,
         "56789abcdefghijKLMNO", 50},
        {"shrinks to its width", "0123456789abcdefghijKLMNOPQRST", false, false, true,
         "0123456789abcdefghijKLMNOPQRST", 50.0f * 20 / 30},
        {"does not grow", "+50", false, false, true, "+50", 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Text* text = Label(c.text, TextAlignment::UpperLeft);
        text->SetWrap(c.wrap);
        text->SetKeepEnd(c.keepEnd);
        text->SetShrinkToFit(c.shrink);
        const DrawText d = OnlyText();
        EXPECT_EQ(d.text, c.drawn);
        EXPECT_NEAR(d.size, c.size, 1e-3f);
        // What the layout check reads is what is drawn: inside the box whenever told to fit.
        const Rect drawn = text->DrawnBounds(ComputeFrame(text->GetObject()), &ui.Measure());
        EXPECT_NEAR(drawn.x, 100, 1e-3f);
        EXPECT_NEAR(drawn.y, 300, 1e-3f);
        // The "as written" case is left out because its 27 characters are 540 wide and run past
        // the box.
        if (c.wrap || c.keepEnd || c.shrink) {
            EXPECT_LE(drawn.w, 400 + 1e-3f);
            EXPECT_LE(drawn.h, 200 + 1e-3f);
        }
        // The label has to go before the next case, since OnlyText expects exactly one text in the
        // whole UI.
        world.DestroyImmediate(text->GetObject());
    }
}

TEST(ColorTags, PlainTextAgreesWithTheRenderersReading) {
    // Besides valid tags in both letter cases, the list holds near misses: too few digits, letters
    // that are not hex digits, a missing closing bracket and an empty string.
    const char* texts[] = {
        "Gold: <#FFC83D>120",
        "<#FF0000>red<#00ff00>green",
        "<#12>short tag stays",
        "<b>not a colour</b>",
        "lone < and <#GGGGGG> stay",
        "<#FFFFFF>",
        "end <#FFC83D",
        "",
    };
    for (const char* t : texts) {
        SCOPED_TRACE(t);
        EXPECT_EQ(WithoutColorTags(t), StripColorTags(t));
    }
    // The loop only shows that the two functions agree, so one result is also pinned to its exact
    // value.
    EXPECT_EQ(WithoutColorTags("Gold: <#FFC83D>120"), "Gold: 120");
}

TEST_F(TextTest, RendersTheTextAfterATagInTheTagsColour) {
    auto renderer = Renderer::CreateOffscreen(RendererDef{.width = 1080, .height = 1920});
    ASSERT_TRUE(renderer);
    if (!renderer->HasFont()) GTEST_SKIP() << "no font on this machine";
    Object* canvas = MakeCanvas("Canvas");
    // A wide box across the canvas, text left-aligned: "MMMM" in white, then "MMMM" in red.
    Object* o = Element("Caption", canvas, {{0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {-80, 200}, {}});
    auto* text = o->AddComponent<Text>();
    text->SetText("MMMM<#FF2020>MMMM");
    text->SetFontSize(120);
    text->SetAlignment(TextAlignment::MiddleLeft);

    RenderFrame frame;
    frame.clear = ClearMode::Color;
    frame.clearColor = Color::FromHex(0x000000);
    frame.uiTextShadow = false;
    ui.Draw(frame.ui);
    renderer->Render(frame);
    RgbaImage image = renderer->CaptureRGBA();

    // The split between the colours is measured with the same renderer, so the test holds for
    // whatever font it has loaded.
    const float plainWidth = renderer->MeasureText("MMMM", 120).x;
    ASSERT_GT(plainWidth, 100);
    // Counts pixels in columns [x0, x1) of rows 900 to 1019, a 120-pixel band around the canvas's
    // middle row, 960. The predicate's bool adds 0 or 1.
    auto count = [&](int x0, int x1, auto pred) {
        int n = 0;
        for (int y = 900; y < 1020; ++y)
            for (int x = x0; x < x1; ++x) n += pred(image.At(x, y));
        return n;
    };
    auto white = [](const std::array<uint8_t, 4>& p) {
        return p[0] > 200 && p[1] > 200 && p[2] > 200;
    };
    auto red = [](const std::array<uint8_t, 4>& p) { return p[0] > 200 && p[1] < 80 && p[2] < 80; };
    // The element is 80 narrower than the canvas and centred, so its left edge and the first
    // letter's origin are at x = 40. The counts keep 5 pixels away from the split, where edge
    // pixels could belong to either colour.
    const int split = 40 + static_cast<int>(plainWidth);
    EXPECT_GT(count(40, split - 5, white), 500);
    EXPECT_EQ(count(40, split - 5, red), 0);
    EXPECT_GT(count(split + 5, split + static_cast<int>(plainWidth), red), 500);
    EXPECT_EQ(count(split + 5, 1080, white), 0);
}

}  // namespace
}  // namespace engine::test
