/*
 * Runs a small set of fight controls and serves as the world's AdventureHud from Awake to
 * OnDestroy. A press on Fight passes through CanFight to the battle controller, then the fade and
 * the Fight event. Update repeats the CanFight test each frame to keep the button's look in step,
 * and the stage-end events clear the flag that covers the very first fight.
 */
#include "game/adventure_ui/fight_control.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/store/settings_store.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/adventure/adventure_manager.h"
#include "game/adventure/adventure_store.h"
#include "game/core/event_dispatcher.h"
#include "game/ui_util/image_fade.h"

namespace game {
namespace {

const engine::Color kAutoOn = engine::Color::FromHex(0x46C35A);
const engine::Color kAutoOff = engine::Color::FromHex(0x4A78D0);

}  // namespace

void FightControl::Awake() {
    GetWorld().GetServices().Set<AdventureHud>(this);
}

void FightControl::OnDestroy() {
    GetWorld().GetServices().Remove<AdventureHud>(this);
}

void FightControl::Start() {
    auto self = engine::HandleOf(this);
    if (engine::Button* b = btnFight.Get())
        b->onClick.AddListener([self] {
            // The test sits in the listener, not in Fight, so a call through AdventureHud starts a
            // fight without it.
            if (FightControl* c = self.Get(); c && c->CanFight()) c->Fight(false);
        });
    else
        engine::log::Error("FightControl on '{}': btnFight is not set", Name());
    if (engine::Button* b = btnAuto.Get())
        b->onClick.AddListener([self] {
            if (FightControl* c = self.Get()) c->SetAuto(!c->autofight);
        });
    // Won or lost, the end of a stage clears the flag, so Fight can be pressed again while
    // AdvState is still 0.
    for (EventID end : {EventID::ShowClearStage, EventID::ShowLoseStageAdv})
        EventDispatcherExtension::RegisterListener(this, end,
                                                   [this] { firstFightRunning_ = false; });
    // Brings label and face colour in line with the initial value of autofight.
    SetAuto(autofight);
}

void FightControl::Update() {
    if (engine::Button* b = btnFight.Get()) {
        const bool can = CanFight();
        if (b->Interactable() != can) b->SetInteractable(can);
    }
}

// AdvState alone cannot show that the first fight is running, as it is 0 both before and during
// it; firstFightRunning_ tells the two apart. State 0 with the flag clear allows a fight, as does
// state 1, while 2 and 3 refuse.
bool FightControl::CanFight() const {
    const int state = AdvStateOf(GetWorld());
    if (state == 2 || state == 3) return false;
    return !(state == 0 && firstFightRunning_);
}

void FightControl::Fight(bool _continue) {
    AdventureManager* manager = AdventureManager::instance.In(GetWorld()).handle.Get();
    if (!manager) {
        engine::log::Error("FightControl on '{}': no battle controller to start a fight", Name());
        return;
    }
    // The state is read before the controller is called, so the flag rests on the state the press
    // found. With no controller the method has already returned, leaving the flag untouched and
    // posting no event.
    if (AdvStateOf(GetWorld()) == 0) firstFightRunning_ = true;
    manager->FightManual(_continue);
    FadeIn();
    EventDispatcherExtension::PostEvent(this, EventID::Fight);
}

void FightControl::FadeIn() {
    ImageFade* fade = imageFade.Get();
    if (!fade) return;
    // The overlay's object is made active before its fade is started.
    fade->GetObject().SetActive(true);
    fade->FadeIn();
}

// The one place here that changes autofight after construction, so label and colour follow it.
// Either widget may be unset.
void FightControl::SetAuto(bool on) {
    autofight = on;
    if (engine::Text* t = txtAuto.Get()) t->SetText(on ? "AUTO: ON" : "AUTO: OFF");
    if (engine::Image* face = imgAuto.Get()) face->SetColor(on ? kAutoOn : kAutoOff);
}

}  // namespace game
