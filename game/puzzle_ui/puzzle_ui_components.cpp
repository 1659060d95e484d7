/*
 * Registers the puzzle UI's component types with the engine's component registry, giving each a
 * type name and, where it has some, named fields bound to member pointers. Nothing is created
 * here: the single function only describes types, and the panels do their wiring later in their
 * own Start and OnEnable. The strings are separate from the C++ identifiers, so renaming a member
 * does not rename its field. The bound members are mostly handles to buttons, texts and images
 * that the panels check for null before use.
 */
#include "game/puzzle_ui/puzzle_ui_components.h"

#include "engine/templates/component_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/text_input.h"
#include "game/puzzle_ui/action_receiver.h"
#include "game/puzzle_ui/btn_x2_speed_view.h"
#include "game/puzzle_ui/coin_burst.h"
#include "game/puzzle_ui/item_level_win.h"
#include "game/puzzle_ui/loss_moment.h"
#include "game/puzzle_ui/panel_confirm_play_idle.h"
#include "game/puzzle_ui/panel_lose.h"
#include "game/puzzle_ui/panel_more_heart.h"
#include "game/puzzle_ui/panel_pause.h"
#include "game/puzzle_ui/panel_rate.h"
#include "game/puzzle_ui/panel_win.h"
#include "game/puzzle_ui/ui_game_play_puzzle.h"

namespace game {

void RegisterPuzzleUiComponents(engine::ComponentRegistry& registry) {
    // The panels answer operation names through Invoke, for example "GoHome" on PanelPause. Those
    // names come from their kActions tables, so registering a field here does not add an
    // operation.
    registry.Register<ButtonAction>("ButtonAction")
        .Field("receiver", &ButtonAction::receiver)
        .Field("operation", &ButtonAction::operation);

    registry.Register<CoinBurst>("CoinBurst")
        .Field("target", &CoinBurst::target)
        .Field("coins", &CoinBurst::coins);
    // Registered by type name alone, with no fields bound.
    registry.Register<LossMoment>("LossMoment");
    // Names such as "PanelWin" and "PanelLose" are fields of this type here, while further down
    // the same strings name component types; the two uses are separate.
    registry.Register<UIGamePlayPuzzle>("UIGamePlayPuzzle")
        .Field("PanelWin", &UIGamePlayPuzzle::PanelWin)
        .Field("PanelLose", &UIGamePlayPuzzle::PanelLose)
        .Field("PanelPause", &UIGamePlayPuzzle::PanelPause)
        .Field("PanelGetHeart", &UIGamePlayPuzzle::PanelGetHeart)
        .Field("PanelEnd", &UIGamePlayPuzzle::PanelEnd)
        .Field("PanelRate", &UIGamePlayPuzzle::PanelRate)
        .Field("PanelConfirmToAdv", &UIGamePlayPuzzle::PanelConfirmToAdv)
        .Field("txtLevel", &UIGamePlayPuzzle::txtLevel)
        .Field("txtHeart", &UIGamePlayPuzzle::txtHeart)
        .Field("imgHeart", &UIGamePlayPuzzle::imgHeart)
        .Field("txtCoin", &UIGamePlayPuzzle::txtCoin)
        .Field("BtnSkipLevel", &UIGamePlayPuzzle::BtnSkipLevel)
        .Field("inputField", &UIGamePlayPuzzle::inputField)
        .Field("ImgPushNoti", &UIGamePlayPuzzle::ImgPushNoti)
        .Field("txtContentNoti", &UIGamePlayPuzzle::txtContentNoti)
        .Field("PanelMask", &UIGamePlayPuzzle::PanelMask)
        .Field("MaskTut", &UIGamePlayPuzzle::MaskTut)
        .Field("BtnHomeWin", &UIGamePlayPuzzle::BtnHomeWin)
        .Field("devTools", &UIGamePlayPuzzle::devTools);

    // The done flag is not bound: PanelWin::MarkWonLevel sets it at run time and then calls
    // SetImageLevel to redraw the marker.
    registry.Register<ItemLevelWin>("ItemLevelWin")
        .Field("levelType", &ItemLevelWin::levelType)
        .Field("imgLevelType", &ItemLevelWin::imgLevelType)
        .Field("tick", &ItemLevelWin::tick)
        .Field("spriteLevelType", &ItemLevelWin::spriteLevelType);

    // Leaves out level, CoinReward, _coin and unit, which Start works out for each win. The order
    // of itemLevelWins matters: MarkWonLevel picks by index, so the first entry must be the first
    // level of the group. btnHome is an Object handle here, since ShowTutToAdv needs its
    // RectTransform, whereas the other panels bind a Button under that name.
    registry.Register<PanelWin>("PanelWin")
        .Field("txtCoinReward", &PanelWin::txtCoinReward)
        .Field("txtCompleteLevel", &PanelWin::txtCompleteLevel)
        .Field("itemLevelWins", &PanelWin::itemLevelWins)
        .Field("LevelBar", &PanelWin::LevelBar)
        .Field("skeletonGraphic", &PanelWin::skeletonGraphic)
        .Field("btnX2", &PanelWin::btnX2)
        .Field("txtBtnX2", &PanelWin::txtBtnX2)
        .Field("btnNext", &PanelWin::btnNext)
        .Field("CircleFollow", &PanelWin::CircleFollow)
        .Field("hand", &PanelWin::hand)
        .Field("btnHome", &PanelWin::btnHome)
        .Field("txtUnlock", &PanelWin::txtUnlock);

    // Several field names match those of PanelWin, but they bind this class's own members, so a
    // change to one panel's list does not carry over to the other. The level member is not bound.
    registry.Register<PanelLose>("PanelLose")
        .Field("txtLevel", &PanelLose::txtLevel)
        .Field("txtHeart", &PanelLose::txtHeart)
        .Field("itemLevelWins", &PanelLose::itemLevelWins)
        .Field("LevelBar", &PanelLose::LevelBar)
        .Field("skeletonGraphic", &PanelLose::skeletonGraphic)
        .Field("btnReplay", &PanelLose::btnReplay)
        .Field("btnHome", &PanelLose::btnHome)
        .Field("btnGetHeart", &PanelLose::btnGetHeart);

    registry.Register<PanelEnd>("PanelEnd")
        .Field("btnClose", &PanelEnd::btnClose)
        .Field("btnHome", &PanelEnd::btnHome);

    // The six switch buttons are not declared in PanelPause itself but come from its
    // SettingToggles base. In C++ a pointer to such a member has the base's type, so Field has to
    // accept members of a base class as well.
    registry.Register<PanelPause>("PanelPause")
        .Field("btnClose", &PanelPause::btnClose)
        .Field("btnClose1", &PanelPause::btnClose1)
        .Field("btnResume", &PanelPause::btnResume)
        .Field("btnHome", &PanelPause::btnHome)
        .Field("BtnSoundOn", &PanelPause::BtnSoundOn)
        .Field("BtnSoundOff", &PanelPause::BtnSoundOff)
        .Field("BtnMusicOn", &PanelPause::BtnMusicOn)
        .Field("BtnMusicOff", &PanelPause::BtnMusicOff)
        .Field("BtnVibrationOn", &PanelPause::BtnVibrationOn)
        .Field("BtnVibrationOff", &PanelPause::BtnVibrationOff);

    // Start skips a close or video button whose handle is empty, so a layout may have just one
    // close button. The time member is not bound because ShowTimeCountDown fills it from the
    // store.
    registry.Register<PanelMoreHeart>("PanelMoreHeart")
        .Field("btnClose", &PanelMoreHeart::btnClose)
        .Field("btnClose1", &PanelMoreHeart::btnClose1)
        .Field("btnVideo", &PanelMoreHeart::btnVideo)
        .Field("txtTime", &PanelMoreHeart::txtTime)
        .Field("txtHeartCurrent", &PanelMoreHeart::txtHeartCurrent)
        .Field("txtHeartTotal", &PanelMoreHeart::txtHeartTotal);

    // ImgbtnStar must be listed from the first star to the last, because PaintStars lights entries
    // by index. The two sprite fields hold colours, not images; they and storeUrl have defaults in
    // the class. StarNum is not bound, as it holds the player's choice.
    registry.Register<PanelRate>("PanelRate")
        .Field("btnClose", &PanelRate::btnClose)
        .Field("btnClose1", &PanelRate::btnClose1)
        .Field("btnClose2", &PanelRate::btnClose2)
        .Field("btnConfirm", &PanelRate::btnConfirm)
        .Field("ImgbtnStar", &PanelRate::ImgbtnStar)
        .Field("spriteStarOff", &PanelRate::spriteStarOff)
        .Field("spriteStarOn", &PanelRate::spriteStarOn)
        .Field("RateStar", &PanelRate::RateStar)
        .Field("SendFeedBack", &PanelRate::SendFeedBack)
        .Field("FieldFeedBack", &PanelRate::FieldFeedBack)
        .Field("storeUrl", &PanelRate::storeUrl);

    registry.Register<PanelConfirmPlayIdle>("PanelConfirmPlayIdle")
        .Field("btnPlayAdv", &PanelConfirmPlayIdle::btnPlayAdv)
        .Field("btnContinePuzzle", &PanelConfirmPlayIdle::btnContinePuzzle);

    registry.Register<BtnX2SpeedView>("BtnX2SpeedView")
        .Field("button", &BtnX2SpeedView::button)
        .Field("txtNum", &BtnX2SpeedView::txtNum)
        .Field("imgCircle", &BtnX2SpeedView::imgCircle)
        .Field("imgArrow1", &BtnX2SpeedView::imgArrow1)
        .Field("imgArrow2", &BtnX2SpeedView::imgArrow2);
}

}  // namespace game
