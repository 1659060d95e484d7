// Every panel of the home and puzzle screens closes with the same button, and the two sets of
// sound, music and vibration switches are captioned alike.

#include <fmt/format.h>

#include <string>

#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "tests/game/shell/home_scene_fixture.h"

namespace game {
namespace {

// What a control looks like: its parts' names, sizes, turns, colours, shapes and texts. The
// outermost part's anchors and position are left out: they only place it on its panel.
std::string Look(const engine::Object& o, bool placed = false) {
    std::string out = o.Name();
    if (auto* rt = o.GetComponent<engine::RectTransform>()) {
        out += fmt::format(" size({}, {})", rt->SizeDelta().x, rt->SizeDelta().y);
        if (placed)
            out += fmt::format(" anchors({}, {})-({}, {})", rt->AnchorMin().x, rt->AnchorMin().y,
                               rt->AnchorMax().x, rt->AnchorMax().y);
    }
    const engine::Vec2 at = o.GetTransform().LocalPosition().xy();
    if (placed) out += fmt::format(" at({}, {})", at.x, at.y);
    out += fmt::format(" turn {}", o.GetTransform().LocalRotation());
    if (auto* image = o.GetComponent<engine::Image>()) {
        const engine::Color c = image->GetColor(), e = image->OutlineColor();
        out += fmt::format(
            " image #{:02X}{:02X}{:02X}{:02X} shape {} radius {} edge #{:02X}{:02X}{:02X}{:02X}/{}",
            c.R8(), c.G8(), c.B8(), c.A8(), static_cast<int>(image->Shape()), image->CornerRadius(),
            e.R8(), e.G8(), e.B8(), e.A8(), image->OutlineWidth());
    }
    if (auto* text = o.GetComponent<engine::Text>())
        out += fmt::format(" text \"{}\"", text->GetText());
    out += " {";
    for (const engine::Object* child : o.Children()) out += fmt::format(" {};", Look(*child, true));
    out += " }";
    return out;
}

class PanelLook : public testing::HomeScene {
  protected:
    // The look of a panel's close button.
    std::string CloseButtonOf(const std::string& panel) {
        engine::Object* root = Find(panel);
        if (!root) return fmt::format("<no {}>", panel);
        engine::Object* button = root->FindDescendant("Box/btnClose");
        if (!button) return fmt::format("<no close button on {}>", panel);
        return Look(*button);
    }
    std::string CaptionsOf(const std::string& panel, const char* captionName) {
        engine::Object* root = Find(panel);
        if (!root) return fmt::format("<no {}>", panel);
        std::string out;
        for (const char* row : {"SoundRow", "MusicRow", "VibrationRow"}) {
            engine::Object* caption =
                root->FindDescendant(fmt::format("Box/{}/{}", row, captionName));
            auto* text = caption ? caption->GetComponent<engine::Text>() : nullptr;
            out += text ? fmt::format("{}|", text->GetText())
                        : fmt::format("<no {} on {}>|", captionName, row);
        }
        return out;
    }
};

TEST_F(PanelLook, EveryPanelClosesWithTheSameButtonAndTheSwitchesReadAlike) {
    Launch();
    const std::string settingsClose = CloseButtonOf("PanelSetting");
    const std::string settingsCaptions = CaptionsOf("PanelSetting", "Caption");
    ASSERT_TRUE(game->GetEngine().LoadScene("GamePlayPuzzle"));
    Frames(2);
    for (const char* panel : {"PanelPause", "PanelGetHeart", "PanelRate", "PanelEnd"})
        EXPECT_EQ(CloseButtonOf(panel), settingsClose) << panel;
    EXPECT_EQ(CaptionsOf("PanelPause", "Label"), settingsCaptions);
}

}  // namespace
}  // namespace game
