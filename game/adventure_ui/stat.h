#pragma once
// The adventure page's stats tab: the hero's upgrade level against the top of its band of 50
// ("Lv. 37/50" and a bar), health, attack and defence from the hero table (x1.2 and green while
// their booster runs), critical rate and damage, the price of the next upgrade, the Upgrade
// button's caption ("Evolution" on the step into a new band, else "Level up") and a preview of
// the hero wearing the band's skin.
//
// Upgrade buys one level: refused (a message in the reward notice) while the level has reached
// five per experience level, or the coins fall short of the price; otherwise it takes the
// coins, saves the level, refreshes the tab and tells the page (UpdateUIAdv, UpdateUIMain,
// UpgradeHero with the new level; DoneTut3 while the tutorial waits on it). At the hero table's
// last row there is nothing more to buy: the upgrade is refused as at the cap.
//
// The Upgrade button is interactable only once the tutorial's third step enables it (CallTut3)
// or, on later runs, once "DoneTutIdleStep3" is set. The tab refreshes on start and after
// each upgrade, not when a booster starts or ends. ShowLevelUp plays the level-up overlay.

#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"

namespace engine {
class Button;
class Image;
class Object;
class SkeletonGraphic;
class Text;
}  // namespace engine

namespace game {

struct DataHeroAdv;
class UiBurst;

class Stat : public engine::Behaviour {
  public:
    static constexpr int kLevelsPerExpLevel = 5;
    static constexpr int kBand = 50;
    static constexpr int kLastEvolution = 500;  // no "Evolution" caption from here on
    static constexpr int kLastSkinLevel = 550;  // the preview's skin stays from here on
    static constexpr float kBoosterRaise = 1.2f;
    static constexpr float kOverlaySeconds = 1.2f;

    engine::Handle<engine::Button> BtnUpgrade;
    engine::Handle<engine::Text> txtPriceUpgrade;
    engine::Handle<engine::Text> txtLevelHero;
    engine::Handle<engine::Image> ImgLevelBar;
    engine::Handle<engine::Text> txtHP, txtATK, txtDEF, txtCRIT, txtCRITDMG;
    engine::Handle<engine::Text> txtEvolution;
    engine::Handle<engine::SkeletonGraphic> skeletonGraphicHero;
    const DataHeroAdv* dataHeroAdv = nullptr;
    int levelUpgradeHero = 1;
    int price = 0;
    engine::Handle<UiBurst> effUp;
    engine::Handle<engine::Object> effLevelup;  // overlay: the experience level rose
    engine::Handle<engine::Object> effPowerup;  // overlay: an upgrade was bought

    void Start() override;

    void Upgrade();
    void LoadAndShowData();
    void ShowEffLevelUp();
    void ShowEffPowerUp();
    void EnableBtnUpgrade();
    // True while the booster whose seconds and start keys these are runs.
    bool CheckTimeBooster(std::string_view booster, std::string_view timeBooster) const;

    // "Evolution" or "Level up" for the step from level L.
    static std::string_view EvolutionCaption(int level);
    // The preview's skin number at level L (0 from the last skin level on: unchanged).
    static int PreviewSkin(int level);

  private:
    void PopOverlay(engine::Object* overlay);
};

}  // namespace game
