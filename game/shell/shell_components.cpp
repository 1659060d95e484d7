/*
 * Makes the home shell's components known to the registry under the names that templates use.
 * RegisterShellComponents first runs the registrations of the screen utilities and the adventure
 * UI, then adds three types of its own. Each Field call ties a name to a member pointer, so the
 * member's type decides what kind of value the field takes.
 */
#include "game/shell/shell_components.h"

#include "engine/scene_rig/skeleton_animation.h"
#include "engine/templates/component_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/adventure_ui/adventure_ui_components.h"
#include "game/adventure_ui/btn_adventure.h"
#include "game/shell/home_ui.h"
#include "game/shell/main_canvas.h"
#include "game/shell/panel_setting.h"
#include "game/ui_util/ui_util_components.h"

namespace game {

void RegisterShellComponents(engine::ComponentRegistry& registry) {
    // These two calls are part of this one, so a caller that also made them itself would register
    // the same types twice.
    RegisterUiUtilComponents(registry);
    RegisterAdventureUiComponents(registry);
    // The strings are the contract with the templates: when a C++ member is renamed, its string
    // has to stay. "PanelSetting" is a field name here and a component name further down.
    registry.Register<HomeUI>("HomeUI")
        .Field("BtnStart", &HomeUI::BtnStart)
        .Field("BtnSetting", &HomeUI::BtnSetting)
        .Field("BtnSetting1", &HomeUI::BtnSetting1)
        .Field("PanelSetting", &HomeUI::PanelSetting)
        .Field("PanelGetHeart", &HomeUI::PanelGetHeart)
        .Field("txtCoin", &HomeUI::txtCoin)
        .Field("txtCoin1", &HomeUI::txtCoin1)
        .Field("txtCoin2", &HomeUI::txtCoin2)
        .Field("txtHeart", &HomeUI::txtHeart)
        .Field("txtHeart1", &HomeUI::txtHeart1)
        .Field("txtLevel", &HomeUI::txtLevel)
        .Field("txtTimeCountDown", &HomeUI::txtTimeCountDown)
        .Field("txtTimeCountDown1", &HomeUI::txtTimeCountDown1)
        .Field("skeletonGraphic", &HomeUI::skeletonGraphic)
        .Field("Duoc1", &HomeUI::Duoc1)
        .Field("Duoc2", &HomeUI::Duoc2);
    // `btnAdventure` and `_btnAdventure` differ by one underscore but hold different types, a
    // plain Button and a BtnAdventure. `indexShow` is public yet has no field here.
    registry.Register<MainCanvas>("MainCanvas")
        .Field("Home", &MainCanvas::Home)
        .Field("Adventure", &MainCanvas::Adventure)
        .Field("btnHome", &MainCanvas::btnHome)
        .Field("btnAdventure", &MainCanvas::btnAdventure)
        .Field("BG", &MainCanvas::BG)
        .Field("_btnAdventure", &MainCanvas::_btnAdventure);
    // A button left unset is logged by PanelSetting's Start, an unset PanelRate only when the rate
    // button is pressed.
    registry.Register<PanelSetting>("PanelSetting")
        .Field("btnClose", &PanelSetting::btnClose)
        .Field("btnClose1", &PanelSetting::btnClose1)
        .Field("PanelRate", &PanelSetting::PanelRate)
        .Field("BtnRate", &PanelSetting::BtnRate)
        .Field("BtnSoundOn", &PanelSetting::BtnSoundOn)
        .Field("BtnSoundOff", &PanelSetting::BtnSoundOff)
        .Field("BtnMusicOn", &PanelSetting::BtnMusicOn)
        .Field("BtnMusicOff", &PanelSetting::BtnMusicOff)
        .Field("BtnVibrationOn", &PanelSetting::BtnVibrationOn)
        .Field("BtnVibrationOff", &PanelSetting::BtnVibrationOff);
}

}  // namespace game
