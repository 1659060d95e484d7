// Hit tests reuse the elements collected earlier in the frame: every change that moves, hides,
// adds or re-sorts something is seen by the very next tap, inside a frame or between frames.

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <ostream>
#include <string>

#include "ui_fixture.h"

namespace engine::test {
namespace {

// Builds one small UI scene and asks which object is topmost at a point, before and after a
// change. The fixture sets up the scene afresh for each test; a parameterised test then asks
// twice, applies one change from a table, and asks again, so a stale answer shows up as the old
// name. A last test does the same from an Update call inside a world step, with a draw beforehand.
// The three points below have to match the positions used in SetUp.
constexpr Vec2 kOnCard{620, 1040};   // inside the card, near a corner
constexpr Vec2 kOnShade{200, 300};   // where the second canvas's shade lies
constexpr Vec2 kOnGlass{900, 1600};  // where an element without a graphic lies

class HitCache : public UiTest {
  public:
    void SetUp() override {
        main = MakeCanvas("Main");
        // Stretched anchors with zero extra size cover the whole canvas, so a tap that misses the
        // other elements of Main lands here.
        Element("Back", main, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {}})->AddComponent<Image>();
        card = Square("Card", main, {540, 960});
        // Anchored positions count y upwards and canvas points count it downwards, so (900, -1600)
        // from the top-left anchor is kOnGlass.
        glass = Element("Glass", main, {{0, 1}, {0, 1}, {0.5f, 0.5f}, {200, 200}, {900, -1600}});
        badge = Square("Badge", main, kOnShade, 100);
        badgeCanvas = badge->AddComponent<Canvas>();
        badgeCanvas->SetSortingOrder(5);  // used once it sorts on its own
        // A canvas that sorts on its own needs its own receiver to take taps; the last case of the
        // table relies on this one.
        badge->AddComponent<ClickReceiver>();
        // Same centre as the badge but 300 wide against 100, so the shade hides it completely
        // until the canvas order changes.
        Square("Shade", MakeCanvas("ShadeCanvas"), kOnShade, 300);
        deaf = MakeCanvas("Deaf", false);
    }
    using UiTest::Square;
    using UiTest::world;
    // Public because the change functions in the table are not members and reach these through a
    // HitCache&.
    Object* main = nullptr;
    Object* card = nullptr;
    Object* glass = nullptr;
    Object* badge = nullptr;
    Canvas* badgeCanvas = nullptr;
    Object* deaf = nullptr;
};

struct Change {
    std::string what;
    Vec2 at;
    std::string before, after;
    std::function<void(HitCache&)> change;
};

// GoogleTest finds this by argument lookup and prints the case's name in place of the raw bytes of
// the struct.
void PrintTo(const Change& c, std::ostream* os) {
    *os << c.what;
}

class HitCacheChange : public HitCache, public ::testing::WithParamInterface<Change> {};

TEST_P(HitCacheChange, IsSeenByTheNextTap) {
    const Change& c = GetParam();
    // An assertion, not an expectation: if the scene does not start as the case claims, the change
    // proves nothing and the test stops.
    ASSERT_EQ(TopmostAt(c.at), c.before);
    ASSERT_EQ(TopmostAt(c.at), c.before);  // now from the kept elements
    c.change(*this);
    EXPECT_EQ(TopmostAt(c.at), c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, HitCacheChange,
    ::testing::Values(
        Change{"deactivate", kOnCard, "Card", "Back",
               [](HitCache& t) { t.card->SetActive(false); }},
        Change{"destroy", kOnCard, "Card", "Back", [](HitCache& t) { t.world.Destroy(*t.card); }},
        Change{"move", kOnCard, "Card", "Back",
               [](HitCache& t) {
                   t.card->GetComponent<RectTransform>()->SetAnchoredPosition({0, 0});
               }},
        Change{"turn", kOnCard, "Card", "Back",
               [](HitCache& t) { t.card->GetTransform().SetLocalRotation(45); }},
        Change{"shrink", kOnCard, "Card", "Back",
               [](HitCache& t) {
                   // The pivot is the centre, so the card now reaches 10 units from (540, 960),
                   // while the tap is 80 away on both axes.
                   t.card->GetComponent<RectTransform>()->SetSizeDelta({20, 20});
               }},
        Change{"re-anchor", kOnCard, "Card", "Back",
               [](HitCache& t) {
                   t.card->GetComponent<RectTransform>()->SetAnchors({1, 0}, {1, 0});
               }},
        Change{"pivot", kOnCard, "Card", "Back",
               [](HitCache& t) {
                   // The pivot stays at (540, 960) and becomes the bottom-left corner, so the card
                   // extends up and right, and the tap at y 1040 falls below it.
                   t.card->GetComponent<RectTransform>()->SetPivot({0, 0});
               }},
        Change{"graphic off", kOnCard, "Card", "Back",
               [](HitCache& t) { t.card->GetComponent<Image>()->SetEnabled(false); }},
        Change{"no raycast target", kOnCard, "Card", "Back",
               [](HitCache& t) { t.card->GetComponent<Image>()->SetRaycastTarget(false); }},
        Change{"receiver off", kOnCard, "Card", "<none>",
               [](HitCache& t) { t.main->GetComponent<ClickReceiver>()->SetEnabled(false); }},
        Change{"onto a canvas that takes no taps", kOnCard, "Card", "Back",
               [](HitCache& t) { t.card->SetParent(t.deaf); }},
        Change{"new element on top", kOnCard, "Card", "Lid",
               [](HitCache& t) { t.Square("Lid", t.main, kOnCard, 50); }},
        Change{"graphic added", kOnGlass, "Back", "Glass",
               [](HitCache& t) { t.glass->AddComponent<Image>(); }},
        Change{"canvas order", kOnShade, "Shade", "Badge",
               [](HitCache& t) { t.main->GetComponent<Canvas>()->SetSortingOrder(1); }},
        Change{"canvas layer", kOnShade, "Shade", "Badge",
               [](HitCache& t) {
                   t.main->GetComponent<Canvas>()->SetSortingLayer(UiSortingLayer::B);
               }},
        Change{"nested canvas sorts on its own", kOnShade, "Shade", "Badge",
               [](HitCache& t) { t.badgeCanvas->SetOverrideSorting(true); }}),
    [](const ::testing::TestParamInfo<Change>& info) {
        std::string name;
        // Test names may hold no spaces or hyphens, so "re-anchor" becomes "reanchor"; two cases
        // must not become equal this way. The cast is needed because isalnum is undefined for
        // negative values.
        for (char ch : info.param.what)
            if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
        return name;
    });

TEST_F(HitCache, ChangesInsideAFrameAndAfterDrawingAreSeen) {
    struct Tapper : Behaviour {
        UiSystem* ui = nullptr;
        Object* card = nullptr;
        std::vector<std::string> seen;
        void Update() override {
            auto name = [&] {
                auto hit = ui->Raycast(kOnCard);
                return hit ? hit->object->Name() : "<none>";
            };
            seen.push_back(name());
            card->SetActive(false);  // as a tap handler might
            seen.push_back(name());
            card->SetActive(true);
            seen.push_back(name());
            // The card has to stop taking taps at once, within this same Update, so the next entry
            // is "Back".
            GetWorld().Destroy(*card);
            seen.push_back(name());
        }
    };
    auto* tapper = world.CreateObject("Tapper")->AddComponent<Tapper>();
    // Both pointers must be set before the step, because Update uses them unchecked.
    tapper->ui = &ui;
    tapper->card = card;
    DrawList list;
    ui.Draw(list);
    EXPECT_EQ(TopmostAt(kOnCard), "Card");
    world.Step(1.0 / 60);
    // Comparing the whole list also proves that Update ran exactly once in the step.
    EXPECT_EQ(tapper->seen, (std::vector<std::string>{"Card", "Back", "Card", "Back"}));
    EXPECT_EQ(TopmostAt(kOnCard), "Back");
}

}  // namespace
}  // namespace engine::test
