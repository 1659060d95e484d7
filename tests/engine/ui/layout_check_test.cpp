// The layout check: which texts a player could not read cleanly, and which only look close.

#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/layout_check.h"
#include "ui_fixture.h"

namespace engine::test {
namespace {

// Every character 20 units wide, lines as high as the font size.
Vec2 EvenMeasure(std::string_view text, float size) {
    // The 20 units hold at size 50, which Label uses, and grow in proportion: 11 characters give
    // 220 by 50. An empty text has no height either.
    return text.empty() ? Vec2{} : Vec2{static_cast<float>(text.size()) * 20 * size / 50, size};
}

// Puts labels, panels and buttons on one shared canvas and runs the layout check over what the UI
// collects from it. Positions are canvas points, so the expected overlaps can be worked out by
// hand from EvenMeasure.
class LayoutCheck : public UiTest {
  public:
    using UiTest::Element;
    Object* canvas = MakeCanvas("Canvas");

    // A text of size 50 centred in a `box` at canvas point `center`.
    Text* Label(const std::string& name, Object* parent, const std::string& text, Vec2 center,
                Vec2 box = {400, 60}) {
        Object* o = Element(name, parent, {{0, 1}, {0, 1}, {0.5f, 0.5f}, box, {0, 0}});
        // Set as a canvas point after the parent is known, so `center` means the same place
        // whether the label hangs on the canvas, a panel or a button.
        o->GetComponent<RectTransform>()->SetPivotCanvasPosition(center);
        auto* t = o->AddComponent<Text>();
        t->SetText(text);
        t->SetFontSize(50);
        return t;
    }
    Object* Panel(const std::string& name, Vec2 center, float side, float alpha = 1) {
        return Square(name, canvas, center, side, Color::FromHex(0x2B3650, alpha));
    }
    Object* ButtonAt(const std::string& name, Vec2 center) {
        Object* b = Square(name, canvas, center, 120);
        b->AddComponent<Button>();
        return b;
    }
    std::vector<LayoutFault> Faults() {
        // The made-up measure keeps the widths independent of any font.
        return FindLayoutFaults(ui.CollectElements(), TextMeasure(EvenMeasure));
    }
};

TEST_F(LayoutCheck, FindsWhatAPlayerCannotReadAndOnlyThat) {
    struct Case {
        const char* name;
        std::function<void(LayoutCheck&)> build;
        std::vector<LayoutFaultKind> expected;
    };
    using K = LayoutFaultKind;
    const Case cases[] = {
        {"two texts apart",
         [](LayoutCheck& t) {
             // The texts span y 275 to 325 and 375 to 425, leaving a gap of 50.
             t.Label("A", t.canvas, "Level 7", {540, 300});
             t.Label("B", t.canvas, "+50", {540, 400});
         },
         {}},
        {"two texts overlapping",
         [](LayoutCheck& t) {
             // 16 characters are 320 wide: x 380 to 700, y 275 to 325. The second text covers x
             // 530 to 590 and y 305 to 355, so they share a strip 20 high.
             t.Label("A", t.canvas, "Complete Level 7", {540, 300});
             t.Label("B", t.canvas, "+50", {560, 330});
         },
         {K::TextsOverlap}},
        {"a text wider than its box",
         [](LayoutCheck& t) {
             // 21 characters need 420 units and the box has 400.
             t.Label("A", t.canvas, "HOW CAN WE DO BETTER?", {540, 300});
         },
         {K::TextLeavesItsBox}},
        {"a text past the edge of its panel",
         [](LayoutCheck& t) {
             Object* box = t.Panel("Box", {300, 300}, 300);
             // The text is 200 wide and just fits its box, which is no fault. It runs from x 300
             // to 500, though, and the panel ends at 450.
             t.Label("A", box, "0123456789", {400, 300}, {200, 60});  // its box reaches out too
         },
         {K::TextLeavesItsPanel}},
        {"a text on a canvas of its own, drawn over the panel holding it",
         [](LayoutCheck& t) {
             Object* box = t.Panel("Box", {300, 300}, 300);
             Object* layer = t.Element("Layer", box, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {}});
             layer->AddComponent<Canvas>()->SetOverrideSorting(true);
             // The hint covers y 75 to 125 and the panel starts at 150, so it lies wholly outside;
             // what excuses it is the canvas that sorts on its own.
             t.Label("Hint", layer, "Tap HOME", {300, 100}, {200, 60});
         },
         {}},
        {"a text over another control",
         [](LayoutCheck& t) {
             t.ButtonAt("Close", {700, 300});
             // 12 characters span x 420 to 660 and the button starts at 640. Unlike the next case,
             // the text is not a child of the button.
             t.Label("Title", t.canvas, "ENJOYING IT?", {540, 300}, {300, 60});
         },
         {K::TextOverControl}},
        {"a label on its own button",
         [](LayoutCheck& t) {
             Object* b = t.ButtonAt("Ok", {540, 300});
             t.Label("Label", b, "OK", {540, 300}, {100, 60});
         },
         {}},
        {"a text under an opaque panel drawn above it",
         [](LayoutCheck& t) {
             t.Label("Under", t.canvas, "Complete Level 7", {540, 300});
             // Order matters: the panel must come after the first text and before the last. It
             // covers x 240 to 840 and y 0 to 600, hiding the first text entirely.
             t.Panel("Box", {540, 300}, 600);
             t.Label("Over", t.canvas, "RATE", {540, 300}, {100, 60});
         },
         {}},
        {"a text under a dim backdrop still counts",
         [](LayoutCheck& t) {
             t.Label("Under", t.canvas, "Complete Level 7", {540, 300});
             // At alpha 0.65 the text below still shows through, so the overlap stands. The
             // backdrop is a button too, yet the text resting on it is not reported as lying over
             // a control.
             t.Panel("Dim", {540, 960}, 3000, 0.65f)->AddComponent<Button>();
             t.Label("Over", t.canvas, "+50", {540, 300}, {100, 60});
         },
         {K::TextsOverlap}},
        {"a text fully faded",
         [](LayoutCheck& t) {
             t.Label("A", t.canvas, "Complete Level 7", {540, 300});
             t.Label("B", t.canvas, "+50", {560, 330})->SetAlpha(0);
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A copy, because destroying a child changes the list being walked. All cases share the
        // canvas, so leftovers would add faults to the next one.
        const std::vector<Object*> old = canvas->Children();
        for (Object* child : old) world.DestroyImmediate(*child);
        c.build(*this);
        std::vector<LayoutFaultKind> kinds;
        for (const LayoutFault& f : Faults()) {
            kinds.push_back(f.kind);
            EXPECT_FALSE(DescribeLayoutFault(f).empty());
        }
        // Compares the full list, so an extra or repeated fault fails as well as a missing one.
        EXPECT_EQ(kinds, c.expected);
    }
}

TEST_F(LayoutCheck, NamesTheTextsAndWhereTheyAre) {
    Label("Title", canvas, "ENJOYING IT", {540, 300}, {200, 60});
    const std::vector<LayoutFault> faults = Faults();
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_EQ(faults[0].text, "Canvas/Title");
    // Bounds read left, top .. right, bottom. The text is 220 wide, so it passes its 200-wide box
    // by 10 on either side, while its height of 50 fits within 60.
    EXPECT_EQ(DescribeLayoutFault(faults[0]),
              "Canvas/Title [430, 275 .. 650, 325] leaves its own box Canvas/Title "
              "[440, 270 .. 640, 330]");
}

}  // namespace
}  // namespace engine::test
