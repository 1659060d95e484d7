#pragma once
// The adventure tour on the home scene: three steps, each darkening the screen, lifting the
// one control to press above the darkening (its canvas sorts on its own on layer "b"),
// ringing it and pointing at it with the hand, with the step's label:
//   1  the Adventure tab           (shown at start when "StartTutorial" is 1 and the puzzle
//                                   level reached is above 25; "StartTutorial" becomes 2)
//   2  the HUD's Fight, 1 s (real) after step 1 ends (DoneTut1 from the page switch); a fight
//      started within that second counts as the step done
//   3  the stats tab's Upgrade, on CallTut3 after a stage reward is collected: the stats tab
//      is pressed from code first
// DoneTut2 (Fight) and DoneTut3 (a successful Upgrade) end steps 2 and 3; the end of step 3
// completes the tour and opens the gift panel through the HUD. The puzzle button refuses taps
// from step 1 to the end. The keys written are "StartTutorial", "TutIdleStep1",
// "TutIdleStep3", "DoneTutIdleStep1", "DoneTutIdleStep2", "DoneTutIdleStep3" and
// "TutIdleComplete", each saved at once.
//
// Each label stands beside its control, above it in the lower half of the screen and below it
// in the upper half; the label's y in the overlay's template lifts it further away (past texts
// of the page it would cover).
//
// After a relaunch in the middle of the tour (the home scene always opens on the home page)
// the tour points at the Adventure tab again; the player's tap on it goes on with the step
// reached: step 1 ends as usual, step 2 points at Fight again, a called step 3 points at
// Upgrade again.

#include "engine/core/behaviour.h"
#include "engine/core/coroutine.h"
#include "engine/core/handle.h"
#include "game/adventure_ui/tut_pointer.h"

namespace engine {
class Button;
}

namespace game {

class TutAdvManager : public engine::Behaviour {
  public:
    static constexpr int kOpensAfterLevel = 25;
    static constexpr double kStep2Delay = 1;  // real time

    // --- set on the object ---
    engine::Handle<engine::Object> PanelMask, MaskTut;
    engine::Handle<engine::Object> CircleFollow;
    engine::Handle<engine::Object> hand;
    engine::Handle<engine::Object> BtnAdventure, BtnFight, BtnUpgrade;
    engine::Handle<engine::Object> txtBtnAdventure, txtBtnFight, txtBtnUpgrade;
    engine::Handle<engine::Button> BtnPuzzle;
    engine::Handle<engine::Button> btnStat;
    TutPointerLook look;

    void Start() override;
    void LateUpdate() override;

    void Step1();
    void DoneStep1();
    void Step2();
    void DoneStep2();
    void Step3();
    void DoneStep3();

    // Lifts `control` above the masks (on) or returns it to its page's drawing (off).
    static void HighLight(engine::Object& control, bool on);

    // The control the tour points at now, or null.
    engine::Object* Pointed() const { return pointed_.Get(); }

  private:
    void PointAt(const engine::Handle<engine::Object>& control,
                 const engine::Handle<engine::Object>& label);
    void HideAll(const engine::Handle<engine::Object>& control,
                 const engine::Handle<engine::Object>& label);
    void SetPuzzleInteractable(bool on);
    void SaveKey(std::string_view key, int value);
    void Resume();
    void ContinueAfterResume();
    void OpenGift();
    engine::Coroutine _Step2();

    // How far each label stands past the ring: its y as the template placed it.
    float LabelLift(const engine::Handle<engine::Object>& label) const;

    engine::Handle<engine::Object> pointed_;
    engine::Handle<engine::Object> label_;
    float lifts_[3] = {};  // txtBtnAdventure, txtBtnFight, txtBtnUpgrade
    int resumeStep_ = 0;   // the step a relaunch goes on with once the Adventure tab is tapped
    bool resumeListening_ = false;
};

}  // namespace game
