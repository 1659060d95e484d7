#pragma once
// The evolution panel: each time it becomes visible, for the adventure HUD's
// `levelupgradeHero` L (50, 100, ... 450), it fills the before/after rows (attack, health,
// defence of level L - 1 against level L; critical "15" on both sides), plays the evolution
// sound and its own animation, and then in real time: at 2 s the hero preview in his old skin
// on its ground, 0.7 s later a burst and the level-up sound as he turns into the new skin, and
// 0.5 s later the four rows one after another and the OK button, each scaling in from 3.
// OK hides everything; hiding the panel stops the sequence wherever it is, and the next
// opening plays it from the start.

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"

namespace engine {
class Button;
class Object;
class SkeletonGraphic;
class Text;
}  // namespace engine

namespace game {

struct DataHeroAdv;
class UiBurst;

class PanelEvolHero : public engine::Behaviour {
  public:
    static constexpr double kPreviewDelay = 2.0;  // real time
    static constexpr double kChangeDelay = 0.7;   // real time
    static constexpr double kRowsDelay = 0.5;     // real time
    static constexpr float kRowSeconds = 0.2f;    // game time, each row
    static constexpr float kRowStartScale = 3;
    static constexpr float kHoldDelay = 3.333f;

    engine::Handle<engine::SkeletonGraphic> skeletonGraphicP;
    engine::Handle<engine::SkeletonGraphic> skeletonGraphicHero;
    engine::Handle<engine::Object> ground;
    engine::Handle<UiBurst> effevol;
    engine::Handle<engine::Button> btnOk;
    engine::Handle<engine::Text> txtLastAtk, txtNextAtk, txtLastHp, txtNextHp;
    engine::Handle<engine::Text> txtLastDef, txtNextDef, txtLastCrit, txtNextCrit;
    engine::Handle<engine::Object> Atk, Hp, Def, Crit;
    const DataHeroAdv* dataHeroAdv = nullptr;

    void Start() override;
    void OnEnable() override;

    // The sequence for upgrade level `level`: what becoming visible runs with the HUD's value.
    void ShowPanel(int level);
    void ClosePanel();

    // Skin numbers shown for upgrade level L: (L - 1) div 50 + 1, and the one after it
    // (11 from L - 1 = 500 on).
    static int CurrentSkin(int level) { return (level - 1) / 50 + 1; }
    static int NextSkin(int level) { return level - 1 < 500 ? (level - 1) / 50 + 2 : 11; }

  private:
    engine::Coroutine _Evolve(int currentSkin, int nextSkin);
};

}  // namespace game
