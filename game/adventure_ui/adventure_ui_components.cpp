#include "game/adventure_ui/adventure_ui_components.h"

#include "engine/templates/component_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/adventure_ui/btn_adventure.h"
#include "game/adventure_ui/btn_chest.h"
#include "game/adventure_ui/fight_control.h"
#include "game/adventure_ui/panel_afk_reward.h"
#include "game/adventure_ui/panel_done_tut.h"
#include "game/adventure_ui/tut_adv_manager.h"
#include "game/ui_util/image_fade.h"

namespace game {
namespace {

// The AFK chest, its panel, the tour and its gift.
void RegisterChestAndTourComponents(engine::ComponentRegistry& registry) {
    registry.Register<BtnChest>("BtnChest")
        .Field("btn", &BtnChest::btn)
        .Field("imgChest", &BtnChest::imgChest)
        .Field("imgReady", &BtnChest::imgReady);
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

void RegisterAdventureUiComponents(engine::ComponentRegistry& registry) {
    registry.Register<BtnAdventure>("BtnAdventure")
        .Field("btn", &BtnAdventure::btn)
        .Field("imgShield", &BtnAdventure::imgShield)
        .Field("imgSword1", &BtnAdventure::imgSword1)
        .Field("imgSword2", &BtnAdventure::imgSword2)
        .Field("imgLock", &BtnAdventure::imgLock);
    registry.Register<FightControl>("FightControl")
        .Field("btnFight", &FightControl::btnFight)
        .Field("btnAuto", &FightControl::btnAuto)
        .Field("txtAuto", &FightControl::txtAuto)
        .Field("imgAuto", &FightControl::imgAuto)
        .Field("imageFade", &FightControl::imageFade)
        .Field("autofight", &FightControl::autofight);
    RegisterChestAndTourComponents(registry);
}

}  // namespace game
