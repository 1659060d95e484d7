/*
 * Hands the back key to the puzzle UI in the puzzle scene, and in other scenes closes at most one
 * showing panel per press. The order of the checks is the stacking order: with rate and settings
 * both showing, the press goes to rate. False means that no panel took the key.
 */
#include "game/shell/escape_key.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "game/core/scene_names.h"
#include "game/puzzle_ui/panel_more_heart.h"
#include "game/puzzle_ui/panel_rate.h"
#include "game/puzzle_ui/puzzle_ui_keys.h"
#include "game/shell/panel_setting.h"

namespace game {
namespace {

template <typename Panel>
Panel* ShowingPanel(engine::World& world) {
    // A closed panel can still exist as an inactive object, so being found is not enough.
    for (Panel* panel : world.FindObjectsOfType<Panel>())
        if (panel->GetObject().ActiveInHierarchy()) return panel;
    return nullptr;
}

}  // namespace

bool HandleEscape(engine::World& world) {
    if (world.SceneName() == kPuzzleScene) return PuzzleUiKeys::OnEscape(world);
    // The home screen's panels, topmost first.
    if (auto* rate = ShowingPanel<PanelRate>(world)) {
        rate->ClosePanel();
        return true;
    }
    if (auto* hearts = ShowingPanel<PanelMoreHeart>(world)) {
        hearts->Close();
        return true;
    }
    if (auto* settings = ShowingPanel<PanelSetting>(world)) {
        settings->ClosePanel();
        return true;
    }
    return false;
}

}  // namespace game
