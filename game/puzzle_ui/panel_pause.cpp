/*
 * Holds the game at time scale 0 from OnEnable until the player resumes or leaves. The three close
 * buttons share ClosePanel, while GoHome leaves the scene; both set the scale back to 1. Start
 * wires the clicks through a handle, so a callback that outlives the panel does nothing.
 */
#include "game/puzzle_ui/panel_pause.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "game/core/sound_player.h"
#include "game/puzzle_ui/puzzle_ui_context.h"

namespace game {

const std::array<NamedAction<PanelPause>, 2> PanelPause::kActions = {{
    {"ClosePanel", &PanelPause::ClosePanel},
    {"GoHome", &PanelPause::GoHome},
}};

bool PanelPause::Invoke(std::string_view operation) {
    return RunNamed(*this, kActions, operation);
}

bool PanelPause::HasAction(std::string_view operation) const {
    return HasNamed(kActions, operation);
}

void PanelPause::Start() {
    auto self = engine::HandleOf(this);
    for (auto* close : {&btnClose, &btnClose1, &btnResume})
        if (engine::Button* b = close->Get())
            b->onClick.AddListener([self] {
                if (PanelPause* p = self.Get()) p->ClosePanel();
            });
    if (engine::Button* b = btnHome.Get())
        b->onClick.AddListener([self] {
            if (PanelPause* p = self.Get()) p->GoHome();
        });
    // Passes the panel as its SettingToggles base, which carries the sound, music and vibration
    // switches.
    WireToggles(*this);
}

void PanelPause::OnEnable() {
    GetWorld().Clock().SetTimeScale(0);
    SetSTT();
}

void PanelPause::ClosePanel() {
    GetWorld().Clock().SetTimeScale(1);
    GetObject().SetActive(false);
}

void PanelPause::GoHome() {
    engine::World& world = GetWorld();
    // This path does not go through ClosePanel, so it has to undo the freeze itself before the
    // scene changes.
    world.Clock().SetTimeScale(1);
    StopSound(GetWorld(), SoundId::Lava);
    puzzle_ui::HideBanner(world);
    world.LoadScene(puzzle_ui::kHomeScene);
}

}  // namespace game
