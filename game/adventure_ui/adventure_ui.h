#pragma once
// The adventure page's heads-up display: the stage banner and the two current-stage lines,
// experience and coins per minute of the stage, the experience level with its bar, Fight,
// Stop and the Auto toggle, the four booster icons, the AFK chest button and the two tabs.
// It opens the page's panels when the battle or the other screens ask for them.
//
// It is `AdventureUI::instance` and the World's AdventureHud while it lives; the battle
// controller reads `autofight` and resumes fights through Fight(true).
//
//   Fight(c)      fade, tutorial step 2 done ("TutIdleStep3" 1 -> 2, DoneTut2), Fight and Auto
//                 hidden, the boosters tab pressed from code, Stop shown for an auto fight,
//                 the controller's FightManual(c), the stage lines on "CurStage" + 1, the
//                 Fight event and its sound.
//   StopFight     Stop no longer interactable, "Wait for comlete stage...", auto off,
//                 "AdvState" 2: the stage under way is fought to its end.
//   ShowBtnfight  Fight and Auto back (auto off), Stop hidden; the result panels call it.
//   OnOffBtnStop  Stop shown and interactable, or neither; the second copy of its caption
//                 shows with it.
//   Panels        opening one shows its object: its behaviour sets itself up as it becomes
//                 visible. A panel field left unbound logs an error naming it and opens
//                 nothing.
//   Booster loop  every 2 s of real time, for as long as the HUD lives, each buff that ran out
//                 has its allowance cleared, and its icon shows the whole minutes left or the
//                 dimmed look; a used booster shows at once; when the x2-speed buff has run
//                 out the controller puts the battle back to normal speed.

#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/core/coroutine.h"
#include "engine/core/handle.h"
#include "game/adventure/adventure_hud.h"
#include "game/core/world_slot.h"
#include "game/economy/booster_type.h"

namespace engine {
class Button;
class Image;
class Text;
class Toggle;
}  // namespace engine

namespace game {

class IconBooster;
class ImageFade;

class AdventureUI : public engine::Behaviour, public AdventureHud {
  public:
    static constexpr WorldInstance<AdventureUI> instance{};

    static constexpr double kClearStagePanelDelay = 1.2;  // real seconds
    static constexpr double kBoosterLoopSeconds = 2;      // real seconds
    static constexpr int kEvolveEvery = 50;
    static constexpr int kEvolveBelow = 500;

    // --- texts and controls (template fields) ---
    engine::Handle<engine::Text> txtStage;
    engine::Handle<engine::Text> txtStageCur, txtStageCur1;
    engine::Handle<engine::Text> txtExpPermin, txtCoinPermin;
    engine::Handle<engine::Text> txtLevelExpHero, txtExpLevelHero;
    engine::Handle<engine::Image> imgExpUserBar;
    engine::Handle<engine::Text> txtStop, txtStop1;
    engine::Handle<engine::Button> BtnFight, BtnStop;
    engine::Handle<engine::Toggle> toggleAuto;
    engine::Handle<engine::Button> BtnStatTab, BtnBoosterTab;
    // The AFK chest's button; its clicks open the chest panel through ShowPanelRWAfk.
    engine::Handle<engine::Button> btnChest;
    engine::Handle<IconBooster> boosterhp, boosteratk, boosterdef, boosterx2Speed;
    engine::Handle<ImageFade> imageFade;
    engine::Handle<engine::Object> PanelClearStage, PanelLoseAdv, PanelRWAfk, PanelUnlockSkill,
        PanelEvolHero, PanelDoneTut;

    // --- state ---
    double expPerMin = 0, coinPerMin = 0;
    double expCurrent = 0, expNext = 0;
    int levelExpHero = 0;
    bool autofight = false;
    bool first = false;
    int maxStage = kMaxStage;  // a tunable of the page
    int unlockSkillnum = 0;    // read by the skill-unlocked panel
    int levelupgradeHero = 0;  // read by the evolution panel

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // AdventureHud
    void Fight(bool _continue) override;
    bool AutoFight() const override { return autofight; }
    void FadeIn() override;
    int MaxStage() const override { return maxStage; }

    void StopFight();
    void ChangeAutoFight();
    void ShowBtnfight();
    void OnOffBtnStop(bool check);
    void FinishAllStage();
    void UpdateTextStage(int stage);
    void LoadDataAndUpdateUI();
    void UpdateUIAdv();
    void SetUpFirstPlay();
    void ShowClearStage();
    void ShowLose();
    void ShowPanelRWAfk();
    void ShowPanelUnlockSkill(int skillnum);
    void ShowPanelEvolHerol(int levelupgrade);
    void ShowPanelDoneTut();
    void PostEventClickStatTab();
    void PostEventClickBoosterTab();
    // Starts another booster-icon loop beside the running one.
    void UpdateBooter();

  private:
    void ShowFightControls(bool shown);
    // Shows the panel's object; an unbound field is logged with its name.
    void OpenPanel(const engine::Handle<engine::Object>& panel, std::string_view field);
    void CheckTimeBooster(const engine::Handle<IconBooster>& icon, BoosterType type);
    // One beat of the booster loop, also run when a booster is used.
    void CheckBoosters();
    void BindControls();
    engine::Coroutine _ShowClearStage();
    engine::Coroutine _BoosterLoop();
};

}  // namespace game
