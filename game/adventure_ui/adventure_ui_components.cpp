/*
 * Ties names used by templates to the members of the adventure page's components.
 * RegisterAdventureUiComponents is the entry point: it passes one registry through a local helper
 * for the chest and tour types, registers the HUD, booster, result-panel and tab types itself, and
 * ends by handing the registry to the hero progress registration. Each Register call names a
 * component type, and the Field calls chained to it pair a string with a pointer to member. No
 * component is created here; the bound handles are used later by the components' own methods.
 */
#include "game/adventure_ui/adventure_ui_components.h"

#include "engine/templates/component_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/adventure_ui/adventure_tab.h"
#include "game/adventure_ui/adventure_ui.h"
#include "game/adventure_ui/booster_items_view.h"
#include "game/adventure_ui/btn_adventure.h"
#include "game/adventure_ui/btn_chest.h"
#include "game/adventure_ui/hero_progress_components.h"
#include "game/adventure_ui/icon_booster_view.h"
#include "game/adventure_ui/panel_afk_reward.h"
#include "game/adventure_ui/panel_clear_stage.h"
#include "game/adventure_ui/panel_done_tut.h"
#include "game/adventure_ui/panel_lose_adv.h"
#include "game/adventure_ui/tut_adv_manager.h"
#include "game/economy/icon_booster.h"
#include "game/ui_util/image_fade.h"

namespace game {
namespace {

// The AFK chest, its panel, the tour and its gift.
void RegisterChestAndTourComponents(engine::ComponentRegistry& registry) {
    // btn may stay unset, since BtnChest::Start then takes the Button on its own object. The two
    // pictures have no such fallback: an unset one is skipped when it should show or hide.
    // imgReady also holds state, because BtnChest reads the mark's visibility to tell whether the
    // ready look is already on.
    registry.Register<BtnChest>("BtnChest")
        .Field("btn", &BtnChest::btn)
        .Field("imgChest", &BtnChest::imgChest)
        .Field("imgReady", &BtnChest::imgReady);
    // The btnChest here is a field of the panel's own, bound separately from the AdventureUI field
    // of the same name; setting one leaves the other unset.
    registry.Register<PanelAFKReward>("PanelAFKReward")
        .Field("txtTime", &PanelAFKReward::txtTime)
        .Field("txtExp", &PanelAFKReward::txtExp)
        .Field("txtCoin", &PanelAFKReward::txtCoin)
        .Field("txtBooster", &PanelAFKReward::txtBooster)
        .Field("txtX", &PanelAFKReward::txtX)
        .Field("ImgBooster", &PanelAFKReward::ImgBooster)
        .Field("boosterSprites", &PanelAFKReward::boosterSprites)
        .Field("btnCollect", &PanelAFKReward::btnCollect)
        .Field("btnCollectX", &PanelAFKReward::btnCollectX)
        .Field("btnClose", &PanelAFKReward::btnClose)
        .Field("btnChest", &PanelAFKReward::btnChest);
    registry.Register<PanelDoneTut>("PanelDoneTut")
        .Field("btnCollect", &PanelDoneTut::btnCollect)
        .Field("btnCollectX3", &PanelDoneTut::btnCollectX3);
    // BtnAdventure is a field name here and also the name of a component registered below, and
    // BtnFight is a field of AdventureUI too. Each string counts only within its own Register
    // chain.
    registry.Register<TutAdvManager>("TutAdvManager")
        .Field("PanelMask", &TutAdvManager::PanelMask)
        .Field("MaskTut", &TutAdvManager::MaskTut)
        .Field("CircleFollow", &TutAdvManager::CircleFollow)
        .Field("hand", &TutAdvManager::hand)
        .Field("BtnAdventure", &TutAdvManager::BtnAdventure)
        .Field("BtnFight", &TutAdvManager::BtnFight)
        .Field("BtnUpgrade", &TutAdvManager::BtnUpgrade)
        .Field("txtBtnAdventure", &TutAdvManager::txtBtnAdventure)
        .Field("txtBtnFight", &TutAdvManager::txtBtnFight)
        .Field("txtBtnUpgrade", &TutAdvManager::txtBtnUpgrade)
        .Field("BtnPuzzle", &TutAdvManager::BtnPuzzle)
        .Field("btnStat", &TutAdvManager::btnStat);
}

}  // namespace

// Registers every component type named in this function and in the helper it calls. The compiler
// checks the member pointers but not the strings, so renaming a member stops the build, while
// changing a string still compiles and parts the field from templates that use the old name.
void RegisterAdventureUiComponents(engine::ComponentRegistry& registry) {
    // imgLock binds an Object and the other pictures bind Images: the lock is only shown or hidden
    // whole, while the shield and swords also have their alpha changed. An unset btn falls back to
    // the Button on the same object.
    registry.Register<BtnAdventure>("BtnAdventure")
        .Field("btn", &BtnAdventure::btn)
        .Field("imgShield", &BtnAdventure::imgShield)
        .Field("imgSword1", &BtnAdventure::imgSword1)
        .Field("imgSword2", &BtnAdventure::imgSword2)
        .Field("imgLock", &BtnAdventure::imgLock);
    RegisterChestAndTourComponents(registry);
    // Covers every handle AdventureUI declares, plus maxStage, which starts at kMaxStage. The
    // remaining public values, such as autofight, expPerMin and unlockSkillnum, are running state
    // and are deliberately not bound. A new handle in the class needs a line here before a
    // template can set it by name.
    registry.Register<AdventureUI>("AdventureUI")
        .Field("txtStage", &AdventureUI::txtStage)
        .Field("txtStageCur", &AdventureUI::txtStageCur)
        .Field("txtStageCur1", &AdventureUI::txtStageCur1)
        .Field("txtExpPermin", &AdventureUI::txtExpPermin)
        .Field("txtCoinPermin", &AdventureUI::txtCoinPermin)
        .Field("txtLevelExpHero", &AdventureUI::txtLevelExpHero)
        .Field("txtExpLevelHero", &AdventureUI::txtExpLevelHero)
        .Field("imgExpUserBar", &AdventureUI::imgExpUserBar)
        .Field("txtStop", &AdventureUI::txtStop)
        .Field("txtStop1", &AdventureUI::txtStop1)
        .Field("BtnFight", &AdventureUI::BtnFight)
        .Field("BtnStop", &AdventureUI::BtnStop)
        .Field("toggleAuto", &AdventureUI::toggleAuto)
        .Field("BtnStatTab", &AdventureUI::BtnStatTab)
        .Field("BtnBoosterTab", &AdventureUI::BtnBoosterTab)
        .Field("btnChest", &AdventureUI::btnChest)
        .Field("boosterhp", &AdventureUI::boosterhp)
        .Field("boosteratk", &AdventureUI::boosteratk)
        .Field("boosterdef", &AdventureUI::boosterdef)
        .Field("boosterx2Speed", &AdventureUI::boosterx2Speed)
        .Field("imageFade", &AdventureUI::imageFade)
        .Field("PanelClearStage", &AdventureUI::PanelClearStage)
        .Field("PanelLoseAdv", &AdventureUI::PanelLoseAdv)
        .Field("PanelRWAfk", &AdventureUI::PanelRWAfk)
        .Field("PanelUnlockSkill", &AdventureUI::PanelUnlockSkill)
        .Field("PanelEvolHero", &AdventureUI::PanelEvolHero)
        .Field("PanelDoneTut", &AdventureUI::PanelDoneTut)
        .Field("maxStage", &AdventureUI::maxStage);
    // The BoosterItems row is not a field: the view looks for it on its own object in Awake, so
    // both components must sit together.
    registry.Register<BoosterItemsView>("BoosterItemsView")
        .Field("btnUse", &BoosterItemsView::btnUse)
        .Field("btnGetByVideo", &BoosterItemsView::btnGetByVideo)
        .Field("txtNum", &BoosterItemsView::txtNum);
    // AdventureUI's four booster fields hold IconBooster, a different type from the view
    // registered here.
    registry.Register<IconBoosterView>("IconBoosterView")
        .Field("imgBooster", &IconBoosterView::imgBooster)
        .Field("imgbgMinNumber", &IconBoosterView::imgbgMinNumber)
        .Field("txtMinNum", &IconBoosterView::txtMinNum);
    // This names the panel's component. AdventureUI's field of the same name is a handle to an
    // Object, through which the HUD shows the panel.
    registry.Register<PanelClearStage>("PanelClearStage")
        .Field("txtStage", &PanelClearStage::txtStage)
        .Field("txtCoinNum", &PanelClearStage::txtCoinNum)
        .Field("txtExpNum", &PanelClearStage::txtExpNum)
        .Field("txtX", &PanelClearStage::txtX)
        .Field("btnCollect", &PanelClearStage::btnCollect)
        .Field("btnCollectX", &PanelClearStage::btnCollectX);
    registry.Register<PanelLoseAdv>("PanelLoseAdv").Field("Container", &PanelLoseAdv::Container);
    registry.Register<AdventureTab>("AdventureTab")
        .Field("button", &AdventureTab::button)
        .Field("page", &AdventureTab::page)
        .Field("group", &AdventureTab::group)
        .Field("imgFace", &AdventureTab::imgFace)
        .Field("txtLabel", &AdventureTab::txtLabel)
        .Field("selectedColor", &AdventureTab::selectedColor)
        .Field("idleColor", &AdventureTab::idleColor)
        .Field("selectedLabelColor", &AdventureTab::selectedLabelColor)
        .Field("idleLabelColor", &AdventureTab::idleLabelColor)
        .Field("selected", &AdventureTab::selected);
    // Takes the same registry, so a caller needs only this one function for the whole page.
    RegisterHeroProgressComponents(registry);
}

}  // namespace game
