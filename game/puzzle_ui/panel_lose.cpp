/*
 * Runs two panels, one for a lost level and one with just close and home buttons. PanelLose fills
 * itself in once in Start and then follows the heart count through UpdateUIGamePlay events, which
 * its own GetHeart also posts. The heart count lives in HeartManager, so the panel reads it from
 * there and keeps no copy. Both panels also offer their operations by name through a kActions
 * table.
 */
#include "game/puzzle_ui/panel_lose.h"

#include <fmt/format.h>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/services/ad_service.h"
#include "engine/store/settings_store.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/event_dispatcher.h"
#include "game/core/key_save.h"
#include "game/core/sound_player.h"
#include "game/economy/heart_manager.h"
#include "game/puzzle_ui/item_level_win.h"
#include "game/puzzle_ui/puzzle_ui_context.h"

namespace game {

using namespace puzzle_ui;

const std::array<NamedAction<PanelLose>, 2> PanelLose::kActions = {{
    {"GetHeart", &PanelLose::GetHeart},
    {"GoHome", &PanelLose::GoHome},
}};

bool PanelLose::Invoke(std::string_view operation) {
    return RunNamed(*this, kActions, operation);
}

bool PanelLose::HasAction(std::string_view operation) const {
    return HasNamed(kActions, operation);
}

// One-time setup: logs the loss, wires the home button, registers for heart changes, then fills in
// the texts, title and progress bar. The vibration and the sound come at the end.
void PanelLose::Start() {
    engine::World& world = GetWorld();
    const int puzzleLevel = CurrentPuzzleLevel(world);
    LogText(world, "puzzle_gameplay", "lose", fmt::format("lose_level{:03d}", puzzleLevel));
    LogText(world, "puzzle_win_lose_settingpopup", "puzzle_popup_lose", "show_popup");
    if (engine::Button* home = btnHome.Get())
        home->onClick.AddListener([self = engine::HandleOf(this)] {
            if (PanelLose* p = self.Get()) p->GoHome();
        });
    if (engine::Text* t = txtHeart.Get()) t->SetText(std::to_string(HeartManager::GetHeart(world)));
    EventDispatcherExtension::RegisterListener(this, EventID::UpdateUIGamePlay, [this] {
        CheckHeart(HeartManager::GetHeart(GetWorld()));
    });
    level = puzzleLevel % 5;
    if (engine::Text* t = txtLevel.Get()) t->SetText(fmt::format("FAIL\nLevel {}", puzzleLevel));

    if (engine::Object* title = skeletonGraphic.Get()) {
        if (engine::TweenSystem* tweens = Tweens(world)) {
            // The resting place is read before the title is moved up 50 units, since the tween
            // needs it as its goal.
            engine::Vec3 rest = title->GetTransform().LocalPosition();
            // A short drop, so the title stays on the panel while it falls into place.
            title->GetTransform().SetLocalPosition(engine::Vec2{rest.x, rest.y + 50});
            tweens->MoveLocalY(*title, rest.y, 0.5f).SetEase(engine::Ease::OutBounce);
        }
    }

    // Sets the markers and returns the fill that matches them, so bar and ticks come from the same
    // level number.
    const float fill = SetItemsLevel(itemLevelWins, puzzleLevel);
    if (engine::Image* bar = LevelBar.Get()) bar->SetFillAmount(fill);
    // Zero or an unset key means vibration is on; a positive value turns it off.
    if (Store(world).GetInt(KeySave::Vibration, 0) <= 0) Vibrate(world);
    PlaySound(GetWorld(), SoundId::Lose);
}

// Switches the panel between two states. With hearts left, replay is enabled and home is shown;
// with none, replay is disabled, home is hidden and the get-heart button takes over. The heart
// text is written only when the count is above zero.
void PanelLose::CheckHeart(int heart) {
    const bool none = heart <= 0;
    if (!none) {
        if (engine::Text* t = txtHeart.Get()) t->SetText(std::to_string(heart));
    }
    if (engine::Button* b = btnReplay.Get()) b->SetInteractable(!none);
    if (engine::Button* b = btnHome.Get()) b->GetObject().SetActive(!none);
    if (engine::Button* b = btnGetHeart.Get()) b->GetObject().SetActive(none);
}

// Adds one heart and updates this panel's text and replay button directly.
void PanelLose::GetHeart() {
    engine::World& world = GetWorld();
    HeartManager::AddHeart(world, 1);
    if (engine::Text* t = txtHeart.Get()) t->SetText(std::to_string(HeartManager::GetHeart(world)));
    if (engine::Button* b = btnReplay.Get()) b->SetInteractable(true);
    // Tells every listener about the new count, this panel's own included, whose CheckHeart swaps
    // the get-heart button for home.
    EventDispatcherExtension::PostEvent(this, EventID::UpdateUIGamePlay);
}

// Leaving from the lose panel costs a heart, taken before the home scene loads.
void PanelLose::GoHome() {
    engine::World& world = GetWorld();
    HeartManager::AddHeart(world, -1);
    // Puts the clock back to normal speed before the change of scene, whatever scale the level
    // left it at.
    world.Clock().SetTimeScale(1);
    LogText(world, "puzzle_win_lose_settingpopup", "puzzle_popup_lose", "click_home");
    HideBanner(world);
    world.LoadScene(kHomeScene);
}

const std::array<NamedAction<PanelEnd>, 2> PanelEnd::kActions = {{
    {"Close", &PanelEnd::Close},
    {"GoHome", &PanelEnd::GoHome},
}};

bool PanelEnd::Invoke(std::string_view operation) {
    return RunNamed(*this, kActions, operation);
}

bool PanelEnd::HasAction(std::string_view operation) const {
    return HasNamed(kActions, operation);
}

// Handles, not `this`, go into the listeners, so a click that comes after the panel is gone does
// nothing.
void PanelEnd::Start() {
    auto self = engine::HandleOf(this);
    if (engine::Button* b = btnClose.Get())
        b->onClick.AddListener([self] {
            if (PanelEnd* p = self.Get()) p->Close();
        });
    if (engine::Button* b = btnHome.Get())
        b->onClick.AddListener([self] {
            if (PanelEnd* p = self.Get()) p->GoHome();
        });
}

// Only hides the panel; the scene stays loaded and the object can be activated again.
void PanelEnd::Close() {
    GetObject().SetActive(false);
}

// Unlike PanelLose::GoHome, this takes no heart, logs nothing and leaves time scale and banner as
// they are.
void PanelEnd::GoHome() {
    GetWorld().LoadScene(kHomeScene);
}

}  // namespace game
