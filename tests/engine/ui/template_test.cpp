// UI components placed by templates: every declared field reaches its widget.

#include <gtest/gtest.h>

#include "engine/log/log.h"
#include "engine/templates/component_registry.h"
#include "engine/templates/template_library.h"
#include "engine/ui/text_input.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_components.h"
#include "ui_fixture.h"

namespace engine::test {
namespace {

// Places templates from the fixture folder and checks that the values written there arrive on the
// live components. The constructor registers the UI components and hands the library to the world,
// which has to happen before a test instantiates anything. One test reads back a whole panel and
// then taps it; the other loads a template with bad names and expects no object and a log entry
// for each bad field.
class UiTemplates : public UiTest {
  protected:
    UiTemplates() {
        RegisterUiComponents(registry);
        // The world gets a pointer, so the library must stay alive while templates are being
        // placed.
        world.SetTemplates(&library);
    }
    // Declared before the library, whose initialiser takes it; members are built in the order they
    // are declared.
    ComponentRegistry registry;
    TemplateLibrary library{registry,
                            std::string(LATCH_SOURCE_DIR) + "/tests/engine/ui/fixtures/templates"};
};

TEST_F(UiTemplates, PlaceAWholePanel) {
    Object* panel = world.Instantiate("Ui/panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetComponent<Canvas>()->SortingOrder(), 3);

    Object* bar = panel->FindChild("LevelBar");
    ExpectRect(bar->GetComponent<RectTransform>()->CanvasRect(), 240, 180, 600, 40);
    auto* barImage = bar->GetComponent<Image>();
    EXPECT_EQ(barImage->GetColor(), Color::FromHex(0xFFC83D));
    EXPECT_EQ(barImage->Shape(), ImageShape::RoundedRectangle);
    EXPECT_EQ(barImage->CornerRadius(), 20);
    EXPECT_EQ(barImage->GetFillMethod(), FillMethod::Horizontal);
    EXPECT_FLOAT_EQ(barImage->FillAmount(), 0.25f);

    Object* home = panel->FindChild("BtnHomeWin");
    auto* homeCanvas = home->GetComponent<Canvas>();
    EXPECT_TRUE(homeCanvas->OverrideSorting());
    // Templates name layers in lower case; the test below shows that 'B' is refused.
    EXPECT_EQ(homeCanvas->SortingLayerName(), "b");
    EXPECT_FALSE(home->GetComponent<Button>()->Interactable());
    EXPECT_FALSE(home->GetComponent<ClickReceiver>()->Enabled());
    auto* label = home->FindChild("Label")->GetComponent<Text>();
    // GetText returns the colour tag as written, not only the visible words.
    EXPECT_EQ(label->GetText(), "Home <#FFC83D>now");
    EXPECT_EQ(label->FontSize(), 64);
    EXPECT_EQ(label->Alignment(), TextAlignment::MiddleLeft);
    EXPECT_FALSE(label->RaycastTarget());

    // The toggle's check mark follows isOn once the toggle wakes.
    auto* toggle = panel->FindChild("Sound")->GetComponent<Toggle>();
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_TRUE(panel->FindDescendant("Sound/Check")->ActiveSelf());

    auto* input = panel->FindChild("InputField")->GetComponent<TextInput>();
    EXPECT_EQ(input->GetText(), "7");
    EXPECT_EQ(input->CharacterLimit(), 3);
    // The input passes its text on to the Text component that shows it, and the hint is hidden
    // because the input is not empty.
    EXPECT_EQ(input->TextComponent()->GetText(), "7");
    EXPECT_FALSE(panel->FindDescendant("InputField/Hint")->ActiveSelf());
    EXPECT_EQ(panel->FindChild("InputField")->GetComponent<Image>()->Points().size(), 3u);

    // The home button is drawn over the rest, on layer "b", but takes taps only once its own
    // receiver is enabled.
    EXPECT_EQ(TopmostAt({540, 960}), "<none>");
    home->GetComponent<ClickReceiver>()->SetEnabled(true);
    EXPECT_EQ(TopmostAt({540, 960}), "BtnHomeWin");
}

TEST_F(UiTemplates, BadLayerAndFillNamesAreNamedByField) {
    // Has to exist before the template is placed, or the messages would be missed.
    log::ScopedLogCapture capture;
    EXPECT_EQ(world.Instantiate("Ui/bad_fields"), nullptr);
    EXPECT_TRUE(capture.Contains("Canvas.sortingLayer: unknown SortingLayer 'B'"));
    // Both fields are reported from one attempt, so reading must go on after the first bad name.
    EXPECT_TRUE(capture.Contains("Image.fillMethod: unknown FillMethod 'Spiral'"));
}

}  // namespace
}  // namespace engine::test
