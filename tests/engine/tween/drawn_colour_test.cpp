// Colour and fade tweens on the engine's own drawn components: UI texts and images (as the UI
// system draws them) and world sprites, and what happens when one is destroyed mid-tween.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/sprite/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "tests/engine/tween/tween_fixture.h"

namespace engine {
namespace {

// `world` and `tweens` come from the base class, so they are already built when `ui` and `canvas`
// are initialised here. Elements need the canvas, or a child of it, as parent to take part in what
// `Drawn` collects.
class DrawnColours : public TweenFixture {
  protected:
    Object* Element(const std::string& name, Object* parent) {
        Object* o = world.CreateObject(name, parent);
        o->AddComponent<RectTransform>()->SetSizeDelta({400, 100});
        return o;
    }
    // Fills a fresh list on each call, so shape and text counts describe one draw and never add up
    // over frames.
    DrawList Drawn() const {
        DrawList out;
        ui.Draw(out);
        return out;
    }

    UiSystem ui{world};
    Object* canvas = [this] {
        Object* o = world.CreateObject("canvas");
        o->AddComponent<Canvas>();
        return o;
    }();
};

TEST_F(DrawnColours, ATextFadesToNothingOverOneSecondTagsIncluded) {
    auto* text = Element("title", canvas)->AddComponent<Text>();
    text->SetText("Level <#FFC83D>7");
    text->SetColor(Color::FromHex(0x3FA34D));
    // Linear makes the half-way alpha exactly 0.5; the default ease would give another value at
    // that time.
    tweens.Fade(*text, 0, 1).SetEase(Ease::Linear);

    Run(0.5);
    DrawList half = Drawn();
    ASSERT_EQ(half.Texts().size(), 1u);
    EXPECT_NEAR(half.Texts()[0].color.a, 0.5f, 1e-5);
    EXPECT_EQ(half.Texts()[0].color.WithAlpha(1), Color::FromHex(0x3FA34D)) << "rgb untouched";
    EXPECT_EQ(half.Texts()[0].text, "Level <#FFC83D>7") << "tagged runs take the text's alpha";

    Run(0.5);
    // The end is compared exactly, rgb included: a fade may change nothing but alpha, even when
    // the text is no longer drawn.
    EXPECT_EQ(text->GetColor(), Color::FromHex(0x3FA34D, 0));
    EXPECT_TRUE(Drawn().Texts().empty()) << "a text faded out draws nothing";
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(DrawnColours, AnImageTakesItsColourWithTheDefaultEase) {
    auto* image = Element("bar", canvas)->AddComponent<Image>();
    image->SetColor({1, 1, 1, 1});
    const Color to{0, 0.5f, 1, 0.5f};
    tweens.ColorTo(*image, to, 1);  // OutQuad: 0.75 of the way at half time
    Run(0.5);
    DrawList half = Drawn();
    ASSERT_EQ(half.Shapes().size(), 1u);
    const Color c = half.Shapes()[0].fill;
    // Each channel is start + (end - start) * 0.75: red 1 - 0.75 = 0.25, green and alpha 1 - 0.5 *
    // 0.75 = 0.625, while blue starts and ends at 1.
    EXPECT_NEAR(c.r, 0.25f, 1e-5);
    EXPECT_NEAR(c.g, 0.625f, 1e-5);
    EXPECT_NEAR(c.b, 1, 1e-5);
    EXPECT_NEAR(c.a, 0.625f, 1e-5);
    Run(0.5);
    EXPECT_EQ(image->GetColor(), to);
}

TEST_F(DrawnColours, ASpriteIsColouredAndItsOutlineKeepsItsOwnColour) {
    auto* sprite = world.CreateObject("chest")->AddComponent<SpriteRenderer>();
    sprite->SetColor(Color::FromHex(0xFFC83D));
    // Read before the tween starts, so the later comparison would catch a tween that also changed
    // the outline.
    const Color outline = sprite->OutlineColor();
    const Color spoiled{51 / 255.0f, 51 / 255.0f, 51 / 255.0f, 185 / 255.0f};
    bool done = false;
    tweens.ColorTo(*sprite, spoiled, 1).OnComplete([&] { done = true; });
    Run(1);
    EXPECT_TRUE(done);
    DrawList out;
    // The sprite emits into its own list here, without the UI system, so the single shape is the
    // sprite's.
    sprite->EmitDraw(out);
    ASSERT_EQ(out.Shapes().size(), 1u);
    EXPECT_EQ(out.Shapes()[0].fill, spoiled);
    EXPECT_EQ(out.Shapes()[0].outline, outline);
}

// Each way a drawn component goes away while its tween runs.
struct DeathCase {
    const char* name;
    // The returned component belongs to the victim or to one of its children, so it must not be
    // used once the victim is destroyed.
    std::function<ColorTarget*(Object*&)> make;  // sets the object to destroy
    bool immediate;
};

TEST_F(DrawnColours, ATweenStopsSilentlyWhenItsTargetIsDestroyed) {
    const DeathCase cases[] = {
        {"text",
         [this](Object*& victim) -> ColorTarget* {
             victim = Element("label", canvas);
             auto* t = victim->AddComponent<Text>();
             t->SetText("+25");
             return t;
         },
         false},
        {"image under a destroyed panel",
         [this](Object*& victim) -> ColorTarget* {
             victim = Element("panel", canvas);
             // The victim stays the panel while the tweened image sits on its child: destroying an
             // ancestor has to stop the tween as well.
             return Element("icon", victim)->AddComponent<Image>();
         },
         false},
        {"sprite destroyed at once",
         [this](Object*& victim) -> ColorTarget* {
             victim = world.CreateObject("rope");
             return victim->AddComponent<SpriteRenderer>();
         },
         true},
    };
    for (const DeathCase& c : cases) {
        SCOPED_TRACE(c.name);
        Object* victim = nullptr;
        ColorTarget* target = c.make(victim);
        int callbacks = 0;
        // Both callbacks raise one counter, so a single zero check later covers updates and
        // completion alike.
        tweens.Fade(*target, 0, 1).OnUpdate([&] { ++callbacks; }).OnComplete([&] { ++callbacks; });
        Run(0.5);
        // Shows that the tween really was running; without this, the zero count after the
        // destruction would prove nothing.
        ASSERT_GT(callbacks, 0);
        callbacks = 0;
        // Opened only now, so it holds just what the destruction and the frames after it log.
        log::ScopedLogCapture logs;
        if (c.immediate)
            world.DestroyImmediate(*victim);
        else
            world.Destroy(*victim);
        Run(1);
        EXPECT_EQ(callbacks, 0);
        // The tween has to be gone and not merely quiet. This also lets the next case start with
        // no tween left over.
        EXPECT_EQ(tweens.ActiveCount(), 0);
        EXPECT_TRUE(logs.Lines().empty()) << "stopping is silent";
        const DrawList after = Drawn();
        EXPECT_TRUE(after.Shapes().empty() && after.Texts().empty());
    }
}

}  // namespace
}  // namespace engine
