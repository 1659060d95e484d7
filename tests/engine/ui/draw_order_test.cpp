// Which UI draws over which, and which element a tap lands on.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <tuple>

#include "engine/render/sorting_layers.h"
#include "ui_fixture.h"

namespace engine::test {
namespace {

class DrawOrder : public UiTest {
  protected:
    // Names of the drawn items (by fill colour's red channel, see Tagged) bottom first, the way
    // the renderer orders them: by (layer, order), then submission, shapes before texts.
    std::vector<std::string> Drawn() {
        DrawList list;
        ui.Draw(list);
        struct Item {
            int layer, order, kind;
            size_t index;
            std::string name;
        };
        std::vector<Item> items;
        for (size_t i = 0; i < list.Shapes().size(); ++i)
            items.push_back({list.Shapes()[i].sortingLayer, list.Shapes()[i].order, 0, i,
                             names_.at(list.Shapes()[i].fill.R8())});
        for (size_t i = 0; i < list.Texts().size(); ++i)
            items.push_back({list.Texts()[i].sortingLayer, list.Texts()[i].order, 1, i,
                             names_.at(list.Texts()[i].color.R8())});
        std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
            return std::tie(a.layer, a.order, a.kind, a.index) <
                   std::tie(b.layer, b.order, b.kind, b.index);
        });
        std::vector<std::string> out;
        for (const Item& i : items) out.push_back(i.name);
        return out;
    }
    // An image covering the whole canvas, recognisable by its colour.
    Object* Cover(const std::string& name, Object* parent) {
        Object* o = Element(name, parent, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {}});
        o->AddComponent<Image>()->SetColor(Tagged(name));
        return o;
    }
    Object* Caption(const std::string& name, Object* parent) {
        Object* o = Element(name, parent, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {}});
        auto* t = o->AddComponent<Text>();
        t->SetText(name);
        t->SetColor(Tagged(name));
        return o;
    }
    Color Tagged(const std::string& name) {
        const uint8_t id = static_cast<uint8_t>(names_.size() + 1);
        names_[id] = name;
        return Color(id / 255.0f, 0, 0);
    }

  private:
    std::map<uint8_t, std::string> names_;
};

using Names = std::vector<std::string>;

TEST_F(DrawOrder, HierarchyOrderHoldsForShapesAndTextsAlike) {
    Object* canvas = MakeCanvas("Canvas");
    Object* hud = Cover("Hud", canvas);
    Caption("HudText", hud);
    // A panel opened over the HUD must hide the HUD's text, though texts of equal order would
    // otherwise draw after every shape.
    Object* panel = Cover("Panel", canvas);
    Caption("PanelText", panel);
    EXPECT_EQ(Drawn(), (Names{"Hud", "HudText", "Panel", "PanelText"}));
    EXPECT_EQ(TopmostAt({540, 960}), "PanelText");
}

TEST_F(DrawOrder, CanvasesSortByLayerThenOrderAndOverridesLiftNestedOnes) {
    Object* top = MakeCanvas("TopCanvas");
    top->GetComponent<Canvas>()->SetSortingOrder(5);
    Cover("TopImage", top);
    Object* main = MakeCanvas("MainCanvas");
    Cover("MainImage", main);
    Object* button = Cover("Button", main);
    Cover("Mask", main);
    EXPECT_EQ(Drawn(), (Names{"MainImage", "Button", "Mask", "TopImage"}));
    EXPECT_EQ(TopmostAt({540, 960}), "TopImage");

    // Highlighting the button: its own canvas overrides sorting on layer "b", above
    // everything on "Default" whatever the orders.
    auto* own = button->AddComponent<Canvas>();
    button->AddComponent<ClickReceiver>();
    own->SetOverrideSorting(true);
    ASSERT_TRUE(own->SetSortingLayerName("b"));
    EXPECT_EQ(own->EffectiveSortingLayer(), SortingLayers::B);
    EXPECT_EQ(Drawn(), (Names{"MainImage", "Mask", "TopImage", "Button"}));
    EXPECT_EQ(TopmostAt({540, 960}), "Button");

    // Lowering it again: back in its place under the mask.
    own->SetOverrideSorting(false);
    ASSERT_TRUE(own->SetSortingLayerName("Default"));
    EXPECT_EQ(Drawn(), (Names{"MainImage", "Button", "Mask", "TopImage"}));
    top->SetActive(false);
    EXPECT_EQ(TopmostAt({540, 960}), "Mask");
}

TEST_F(DrawOrder, UnknownSortingLayerIsRefusedAndLogged) {
    auto* canvas = MakeCanvas("Canvas")->GetComponent<Canvas>();
    log::ScopedLogCapture capture;
    EXPECT_FALSE(canvas->SetSortingLayerName("B"));
    EXPECT_EQ(canvas->SortingLayerName(), "Default");
    EXPECT_TRUE(capture.Contains("unknown sorting layer 'B'"));
}

TEST_F(DrawOrder, HiddenElementsNeitherDrawNorTakeTaps) {
    Object* canvas = MakeCanvas("Canvas");
    Cover("Back", canvas);
    Object* panel = Cover("Panel", canvas);
    Caption("PanelText", panel);
    panel->SetActive(false);
    EXPECT_EQ(Drawn(), (Names{"Back"}));
    EXPECT_EQ(TopmostAt({540, 960}), "Back");
    panel->SetActive(true);
    EXPECT_EQ(TopmostAt({540, 960}), "PanelText");
    // A graphic switched off, or one that is no raycast target, lets taps through.
    panel->GetComponentInChildren<Text>()->SetRaycastTarget(false);
    EXPECT_EQ(TopmostAt({540, 960}), "Panel");
    panel->GetComponent<Image>()->SetEnabled(false);
    EXPECT_EQ(TopmostAt({540, 960}), "Back");
    EXPECT_EQ(Drawn(), (Names{"Back", "PanelText"}));
}

TEST_F(DrawOrder, TapsNeedTheCanvassOwnEnabledClickReceiver) {
    Object* canvas = MakeCanvas("Canvas");
    Cover("Back", canvas);
    Object* home = Cover("BtnHomeWin", canvas);
    home->AddComponent<Canvas>()->SetOverrideSorting(true);
    // A nested canvas is not served by its parent's receiver.
    EXPECT_EQ(TopmostAt({540, 960}), "Back");
    auto* receiver = home->AddComponent<ClickReceiver>();
    EXPECT_EQ(TopmostAt({540, 960}), "BtnHomeWin");
    receiver->SetEnabled(false);
    EXPECT_EQ(TopmostAt({540, 960}), "Back");
    canvas->GetComponent<ClickReceiver>()->SetEnabled(false);
    EXPECT_EQ(TopmostAt({540, 960}), "<none>");
    // Still drawn.
    EXPECT_EQ(Drawn(), (Names{"Back", "BtnHomeWin"}));
}

TEST_F(DrawOrder, ControlsThatAreNotInteractableDrawAtHalfAlpha) {
    Object* canvas = MakeCanvas("Canvas");
    Object* o = Square("Upgrade", canvas, {540, 960});
    auto* button = o->AddComponent<Button>();
    Object* label = Element("Label", o);
    label->AddComponent<Text>()->SetText("Upgrade");
    button->SetInteractable(false);
    DrawList list;
    ui.Draw(list);
    ASSERT_EQ(list.Shapes().size(), 1u);
    ASSERT_EQ(list.Texts().size(), 1u);
    EXPECT_FLOAT_EQ(list.Shapes()[0].fill.a, 0.5f);
    EXPECT_FLOAT_EQ(list.Texts()[0].color.a, 0.5f);
    // Not interactable still blocks the tap.
    EXPECT_EQ(TopmostAt({540, 960}), "Label");
}

}  // namespace
}  // namespace engine::test
