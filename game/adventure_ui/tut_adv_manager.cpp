/*
 * Runs a guided tour over events and saved keys: a step lifts its control, points at it and saves
 * a key, and the matching done event takes the pointer down and saves the step as done. Step 1
 * leads straight into step 2, while step 3 waits for its own call. Start reads the label heights
 * before the pointer is first placed, then either opens step 1 or goes on from the saved keys. The
 * ring, hand and masks are shared by the steps: PointAt records whom they serve, LateUpdate keeps
 * placing them there and HideAll lets them go.
 */
#include "game/adventure_ui/tut_adv_manager.h"

#include <cmath>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/store/settings_store.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/click_receiver.h"
#include "game/adventure/adventure_store.h"
#include "game/adventure_ui/adventure_ui.h"
#include "game/core/event_dispatcher.h"
#include "game/core/key_save.h"

namespace game {
namespace {

// Calls SetActive only on a real change, so a part that is already in the wanted state, or is not
// set, is left alone.
void ShowTourPart(const engine::Handle<engine::Object>& part, bool shown) {
    if (engine::Object* o = part.Get(); o && o->ActiveSelf() != shown) o->SetActive(shown);
}

}  // namespace

void TutAdvManager::Start() {
    const engine::Handle<engine::Object>* labels[] = {&txtBtnAdventure, &txtBtnFight,
                                                      &txtBtnUpgrade};
    // Read before the first PointAt, because placing a label overwrites its position. The sign is
    // dropped, so a template y of -60 gives a lift of 60; an unset label keeps 0.
    for (int i = 0; i < 3; ++i)
        if (engine::Object* label = labels[i]->Get())
            lifts_[i] = std::abs(label->GetTransform().LocalPosition().y);
    EventDispatcherExtension::RegisterListener(this, EventID::DoneTut1, [this] { DoneStep1(); });
    EventDispatcherExtension::RegisterListener(this, EventID::DoneTut2, [this] { DoneStep2(); });
    EventDispatcherExtension::RegisterListener(this, EventID::DoneTut3, [this] { DoneStep3(); });
    EventDispatcherExtension::RegisterListener(this, EventID::CallTut3, [this] { Step3(); });
    engine::SettingsStore& store = AdventureStoreOf(GetWorld());
    // A saved level of 26 opens the tour, 25 does not. The 2 stored here makes the next start fall
    // through to Resume instead of opening step 1 afresh.
    if (store.GetInt(KeySave::StartTutorial, 0) == 1 &&
        store.GetInt(KeySave::CurrentLevel, 1) > kOpensAfterLevel) {
        store.SetInt(KeySave::StartTutorial, 2);
        store.Save();
        Step1();
        return;
    }
    Resume();
}

void TutAdvManager::Resume() {
    engine::SettingsStore& store = AdventureStoreOf(GetWorld());
    if (store.GetInt(KeySave::StartTutorial, 0) != 2 ||
        store.GetInt(KeySave::DoneTutIdleStep3, 0) > 0)
        return;
    if (store.GetInt(KeySave::DoneTutIdleStep1, 0) != 1) {
        // Step 1 was showing: it is shown again, and the page switch ends it as before.
        if (store.GetInt(KeySave::TutIdleStep1, 0) == 1) Step1();
        return;
    }
    // The button's state is not among the saved keys and this path skips Step1, so taps on the
    // puzzle button are blocked again here.
    SetPuzzleInteractable(false);
    // With step 1 done and step 2 not, resumeStep_ becomes 2, and the tap on the tab then runs
    // Step2 with its usual one-second wait.
    if (store.GetInt(KeySave::DoneTutIdleStep2, 0) != 1)
        resumeStep_ = 2;
    else if (store.GetInt(KeySave::TutIdleStep3, 0) == 1)
        resumeStep_ = 3;
    else
        return;  // step 3 is called by the next stage reward
    engine::Object* tab = BtnAdventure.Get();
    engine::Button* button = tab ? tab->GetComponent<engine::Button>() : nullptr;
    if (!button) {
        engine::log::Error(
            "TutAdvManager on '{}': BtnAdventure has no button to resume the tour on", Name());
        return;
    }
    if (!resumeListening_) {
        resumeListening_ = true;
        // The listener holds a handle instead of this, so a tap that comes after the tour object
        // is gone does nothing.
        button->onClick.AddListener([self = engine::HandleOf(this)] {
            if (TutAdvManager* tour = self.Get()) tour->ContinueAfterResume();
        });
    }
    HighLight(*tab, true);
    PointAt(BtnAdventure, txtBtnAdventure);
}

void TutAdvManager::ContinueAfterResume() {
    const int step = resumeStep_;
    if (step == 0) return;
    // Cleared before the step runs: the listener stays on the tab, and later taps must find 0 here
    // and return.
    resumeStep_ = 0;
    // The pointer leaves the tab first, since Step2 shows nothing of its own until its delay is
    // over and the mask would stay up meanwhile.
    HideAll(BtnAdventure, txtBtnAdventure);
    if (step == 2)
        Step2();
    else
        Step3();
}

float TutAdvManager::LabelLift(const engine::Handle<engine::Object>& label) const {
    if (label == txtBtnAdventure) return lifts_[0];
    if (label == txtBtnFight) return lifts_[1];
    if (label == txtBtnUpgrade) return lifts_[2];
    return 0;
}

void TutAdvManager::LateUpdate() {
    engine::Object* control = pointed_.Get();
    // Nothing is pointed at between steps, or the control is gone: the parts stay where they are.
    if (!control) return;
    PlaceTutPointer({CircleFollow, hand, label_, MaskTut}, *control, look, LabelLift(label_));
}

void TutAdvManager::HighLight(engine::Object& control, bool on) {
    auto* canvas = control.GetComponent<engine::Canvas>();
    if (!canvas) {
        // A control without a canvas has not been lifted, so there is nothing to undo and no
        // component is added.
        if (!on) return;
        // A control lifted above the masks draws with its own canvas, which takes its taps.
        canvas = control.AddComponent<engine::Canvas>();
    }
    if (!control.GetComponent<engine::ClickReceiver>())
        control.AddComponent<engine::ClickReceiver>();
    // The added components stay on the control after its step; turning the override off is what
    // puts it back under the masks.
    canvas->SetOverrideSorting(on);
    canvas->SetSortingLayerName(on ? "b" : "Default");
}

void TutAdvManager::PointAt(const engine::Handle<engine::Object>& control,
                            const engine::Handle<engine::Object>& label) {
    pointed_ = control;
    label_ = label;
    ShowTourPart(CircleFollow, true);
    ShowTourPart(PanelMask, true);
    ShowTourPart(MaskTut, true);
    ShowTourPart(hand, true);
    ShowTourPart(label, true);
    // Placed at once instead of waiting for the next LateUpdate, so the parts do not first appear
    // around the previous control.
    if (engine::Object* c = control.Get())
        PlaceTutPointer({CircleFollow, hand, label, MaskTut}, *c, look, LabelLift(label));
    else
        engine::log::Error("TutAdvManager on '{}': the control to point at is not set", Name());
}

void TutAdvManager::HideAll(const engine::Handle<engine::Object>& control,
                            const engine::Handle<engine::Object>& label) {
    if (engine::Object* c = control.Get()) HighLight(*c, false);
    // The label belongs to the ending step alone, so it goes even when the shared parts stay up
    // for another step.
    ShowTourPart(label, false);
    // A step ended while another one shows (a resumed fight ends step 2 under the pointer of a
    // relaunch): that one keeps the screen.
    if (pointed_ && pointed_ != control) return;
    ShowTourPart(CircleFollow, false);
    ShowTourPart(PanelMask, false);
    ShowTourPart(MaskTut, false);
    ShowTourPart(hand, false);
    ShowTourPart(label, false);
    // With both handles empty LateUpdate stops placing, and a later HideAll for another control is
    // not held back by this one.
    if (pointed_ == control) {
        pointed_ = {};
        label_ = {};
    }
}

void TutAdvManager::SetPuzzleInteractable(bool on) {
    if (engine::Button* b = BtnPuzzle.Get())
        b->SetInteractable(on);
    else
        engine::log::Error("TutAdvManager on '{}': BtnPuzzle is not set", Name());
}

void TutAdvManager::SaveKey(std::string_view key, int value) {
    engine::SettingsStore& store = AdventureStoreOf(GetWorld());
    store.SetInt(key, value);
    store.Save();
}

void TutAdvManager::Step1() {
    if (engine::Object* c = BtnAdventure.Get()) HighLight(*c, true);
    PointAt(BtnAdventure, txtBtnAdventure);
    SetPuzzleInteractable(false);
    SaveKey(KeySave::TutIdleStep1, 1);
}

void TutAdvManager::DoneStep1() {
    engine::SettingsStore& store = AdventureStoreOf(GetWorld());
    store.SetInt(KeySave::StartTutorial, 2);
    HideAll(BtnAdventure, txtBtnAdventure);
    // Saved before Step2 begins its wait, so a quit during that second resumes at step 2 and not
    // at step 1.
    store.SetInt(KeySave::DoneTutIdleStep1, 1);
    store.Save();
    Step2();
}

void TutAdvManager::Step2() {
    StartCoroutine(_Step2());
}

engine::Coroutine TutAdvManager::_Step2() {
    co_await engine::WaitForSecondsRealtime(kStep2Delay);
    // Fight pressed within that second has done what the step asks: pointing at it now would
    // leave the mask over a page whose Fight is gone (the HUD hides it while a fight runs).
    if (AdventureStoreOf(GetWorld()).GetInt(KeySave::DoneTutIdleStep2, 0) == 1) co_return;
    // ActiveInHierarchy is also false when a parent of the button is hidden. The step is then
    // stored as done without having been shown.
    if (engine::Object* fight = BtnFight.Get(); fight && !fight->ActiveInHierarchy()) {
        SaveKey(KeySave::DoneTutIdleStep2, 1);
        co_return;
    }
    if (engine::Object* c = BtnFight.Get()) HighLight(*c, true);
    PointAt(BtnFight, txtBtnFight);
    SaveKey(KeySave::TutIdleStep3, 1);
}

// Does not lead on to step 3. It may also run while step 2 is not on screen, during the delay for
// one; the saved key is then what makes _Step2 give up.
void TutAdvManager::DoneStep2() {
    HideAll(BtnFight, txtBtnFight);
    SaveKey(KeySave::DoneTutIdleStep2, 1);
}

void TutAdvManager::Step3() {
    // The click comes before PointAt, which reads the Upgrade button's rectangle at once.
    if (engine::Button* tab = btnStat.Get())
        tab->Click();
    else
        engine::log::Error("TutAdvManager on '{}': btnStat is not set", Name());
    if (engine::Object* c = BtnUpgrade.Get()) HighLight(*c, true);
    PointAt(BtnUpgrade, txtBtnUpgrade);
    SaveKey(KeySave::TutIdleStep3, 1);
}

void TutAdvManager::DoneStep3() {
    HideAll(BtnUpgrade, txtBtnUpgrade);
    SetPuzzleInteractable(true);
    engine::SettingsStore& store = AdventureStoreOf(GetWorld());
    // Stored before the gift panel opens: Resume stops on this key, so a quit with the panel up
    // does not bring the tour back.
    store.SetInt(KeySave::DoneTutIdleStep3, 1);
    store.SetInt(KeySave::TutIdleComplete, 1);
    store.Save();
    OpenGift();
}

void TutAdvManager::OpenGift() {
    // Without a HUD only the panel is lost, as DoneStep3 has already saved the tour as complete.
    if (AdventureUI* hud = AdventureUI::instance.In(GetWorld()).handle.Get())
        hud->ShowPanelDoneTut();
    else
        engine::log::Error("TutAdvManager on '{}': no adventure HUD to open the gift panel",
                           Name());
}

}  // namespace game
