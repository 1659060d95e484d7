/*
 * Shows the hero's stats for his saved upgrade level and sells the next level. LoadAndShowData
 * reads the level from the store, fills the texts and keeps that level's price; Upgrade tests and
 * charges the kept price, stores the new level and calls LoadAndShowData again, so the two rely on
 * each other's order. Other parts of the interface learn of the new level through the events
 * posted after that.
 */
#include "game/adventure_ui/stat.h"

#include <fmt/format.h>

#include "engine/core/object.h"
#include "engine/log/log.h"
#include "engine/scene_rig/skeleton_graphic.h"
#include "engine/store/settings_store.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/adventure_ui/hero_progress_context.h"
#include "game/adventure_ui/ui_burst.h"
#include "game/core/event_dispatcher.h"
#include "game/core/key_save.h"
#include "game/core/sound_player.h"
#include "game/data/data_tables.h"
#include "game/economy/booster_manager.h"
#include "game/economy/coin_manager.h"

namespace game {
namespace {

using namespace hero_progress;

const engine::Color kBoostedGreen{76 / 255.0f, 239 / 255.0f, 1 / 255.0f, 1};
const engine::Color kPlainWhite{1, 1, 1, 1};

// Boosted values are rounded to whole numbers. The colour is set in both cases, because the text
// would otherwise stay green after the booster runs out.
void SetStatText(const engine::Handle<engine::Text>& handle, double value, bool boosted) {
    engine::Text* text = handle.Get();
    if (!text) return;
    if (boosted) {
        // In single precision, as the table's values are kept: 18.75 x 1.2 is 22.5 there, and
        // rounds to 22.
        text->SetText(
            fmt::format("{}", RoundHalfEven(static_cast<float>(value) * Stat::kBoosterRaise)));
        text->SetColor(kBoostedGreen);
    } else {
        text->SetText(NumberText(value));
        text->SetColor(kPlainWhite);
    }
}

}  // namespace

// Names what the next upgrade does. If the band is 50, level 49 reads "Evolution" and level 50
// "Level up" again.
std::string_view Stat::EvolutionCaption(int level) {
    return (level + 1) % kBand == 0 && level < kLastEvolution ? "Evolution" : "Level up";
}

// 0 tells LoadAndShowData to leave the preview's skin alone. With a band of 50, level 49 gives
// skin 1 and level 50 skin 2, as long as both lie below kLastSkinLevel.
int Stat::PreviewSkin(int level) {
    return level < kLastSkinLevel ? level / kBand + 1 : 0;
}

void Stat::Start() {
    engine::World& world = GetWorld();
    dataHeroAdv = HeroTable(world);
    if (!dataHeroAdv)
        engine::log::Error("Stat '{}': no hero table (no DataManager in the scene, or it has none)",
                           Name());
    if (engine::Button* b = BtnUpgrade.Get())
        b->onClick.AddListener([self = engine::HandleOf(this)] {
            if (Stat* s = self.Get()) s->Upgrade();
        });
    else
        engine::log::Error("Stat '{}': BtnUpgrade is not set", Name());
    // Needs dataHeroAdv, so the table is fetched first.
    LoadAndShowData();
    EventDispatcherExtension::RegisterListener(this, EventID::ShowLevelUp,
                                               [this] { ShowEffLevelUp(); });
    EventDispatcherExtension::RegisterListener(this, EventID::CallTut3,
                                               [this] { EnableBtnUpgrade(); });
    // The button starts off while the tutorial key is not above 0; CallTut3 then turns it on.
    if (engine::Button* b = BtnUpgrade.Get())
        b->SetInteractable(Store(world).GetInt(KeySave::DoneTutIdleStep3, 0) > 0);
}

// Finds the booster whose two keys match this pair and asks BoosterManager about it. A pair that
// belongs to none is logged and counts as not active.
bool Stat::CheckTimeBooster(std::string_view booster, std::string_view timeBooster) const {
    for (BoosterType type : {BoosterType::Atk, BoosterType::Def, BoosterType::Hp}) {
        const BoosterKeys* keys = BoosterManager::KeysOf(type);
        if (keys && keys->seconds == booster && keys->start == timeBooster)
            return BoosterManager::IsActive(GetWorld(), type);
    }
    engine::log::Error("Stat '{}': no booster keeps its time in \"{}\" / \"{}\"", Name(), booster,
                       timeBooster);
    return false;
}

void Stat::LoadAndShowData() {
    engine::World& world = GetWorld();
    const int level = Store(world).GetInt(KeySave::LevelUpgradleHeroAdv, 1);
    levelUpgradeHero = level;
    // The next multiple of the band above the level: with 50, level 49 gives 50 and level 50 gives
    // 100, so the bar drops from 0.98 to 0.5.
    const int top = level - level % kBand + kBand;
    if (engine::Text* t = txtLevelHero.Get()) t->SetText(fmt::format("Lv. {}/{}", level, top));
    if (engine::Image* bar = ImgLevelBar.Get())
        bar->SetFillAmount(static_cast<float>(level) / static_cast<float>(top));

    // Without a row the stat texts and the price stay as they were.
    if (const HeroProperties* row = HeroRow(dataHeroAdv, level, "Stat")) {
        SetStatText(txtHP, row->Hp,
                    CheckTimeBooster(KeySave::TimeBoosterHp, KeySave::TimeStartBoosterHp));
        SetStatText(txtATK, row->Atk,
                    CheckTimeBooster(KeySave::TimeBoosterAtk, KeySave::TimeStartBoosterAtk));
        SetStatText(txtDEF, row->Def,
                    CheckTimeBooster(KeySave::TimeBoosterDef, KeySave::TimeStartBoosterDef));
        if (engine::Text* t = txtCRIT.Get()) t->SetText(NumberText(row->CritRate * 100) + "%");
        // The table's attack is used here, so an attack booster does not raise this number.
        if (engine::Text* t = txtCRITDMG.Get()) t->SetText(NumberText(row->CritDame * row->Atk));
        price = static_cast<int>(row->GoldUpgradle);
        if (engine::Text* t = txtPriceUpgrade.Get()) t->SetText(fmt::format("{}", price));
    }
    if (engine::Text* t = txtEvolution.Get()) t->SetText(std::string(EvolutionCaption(level)));
    if (const int skin = PreviewSkin(level); skin > 0) {
        if (engine::SkeletonGraphic* preview = skeletonGraphicHero.Get()) {
            preview->SetSkin(fmt::format("skin{}", skin));
            preview->SetToSetupPose();
        }
    }
}

void Stat::Upgrade() {
    engine::World& world = GetWorld();
    engine::SettingsStore& store = Store(world);
    const int expLevel = store.GetInt(KeySave::LevelExpHeroAdv, 0);
    std::string_view message;
    std::string_view failure;
    // With a table of 500 entries, level 500 is the last one.
    const bool tableEnds =
        dataHeroAdv && static_cast<size_t>(levelUpgradeHero) >= dataHeroAdv->listdataHero.size();
    // If an experience level allowed 10 upgrades, level 30 at experience level 3 would be refused
    // and 29 let through. Levels are tested before coins, so a player short of both reads about
    // levels.
    if (levelUpgradeHero >= expLevel * kLevelsPerExpLevel || tableEnds) {
        message = "Not enough levels to Upgrade";
        failure = "click_upgrade_fail_levelmax";
    } else if (CoinManager::GetCoin(world) < price) {
        message = "Not enough coins to Upgrade";
        failure = "click_upgrade_fail_coin";
    }
    if (!message.empty()) {
        LogText(world, "idle_screen", "click_stats_tab", failure);
        ShowMessage(world, std::string(message));
        return;
    }

    // Charged and logged before LoadAndShowData, which overwrites price with the cost of the next
    // level.
    CoinManager::AddCoin(world, -price);
    LogNumber(world, "cash follow", "system_subtration_coin_upgrade_hero", price);
    levelUpgradeHero += 1;
    // Stored before the refresh, which reads the level back from the store.
    store.SetInt(KeySave::LevelUpgradleHeroAdv, levelUpgradeHero);
    store.Save();
    LoadAndShowData();
    ShowEffPowerUp();
    PlaySound(world, SoundId::Levelup);
    EventDispatcherExtension::PostEvent(this, EventID::UpdateUIAdv);
    EventDispatcherExtension::PostEvent(this, EventID::UpdateUIMain);
    EventDispatcherExtension::PostEvent(this, EventID::UpgradeHero, EventParam{levelUpgradeHero});
    if (store.GetInt(KeySave::TutIdleStep3, 0) == 1) {
        // Moving from 1 to 2 before the event keeps later upgrades from posting DoneTut3 again.
        store.SetInt(KeySave::TutIdleStep3, 2);
        store.Save();
        EventDispatcherExtension::PostEvent(this, EventID::DoneTut3);
    }
    LogText(world, "idle_screen", "click_stats_tab", "click_upgrade_success_level");
}

void Stat::ShowEffPowerUp() {
    SetShown(effLevelup, false);
    PopOverlay(effPowerup.Get());
    if (UiBurst* burst = effUp.Get()) burst->Play();
}

void Stat::ShowEffLevelUp() {
    PlaySound(GetWorld(), SoundId::Levelup);
    PopOverlay(effLevelup.Get());
    SetShown(effPowerup, false);
    if (UiBurst* burst = effUp.Get()) burst->Play();
}

void Stat::PopOverlay(engine::Object* overlay) {
    // The overlay pops up over the preview and fades away by itself.
    if (!overlay) return;
    overlay->SetActive(true);
    engine::TweenSystem* tweens = Tweens(GetWorld());
    // Without tweens the overlay stays visible, since hiding it is the fade's last step.
    if (!tweens) return;
    tweens->KillAllOf(*overlay);
    overlay->GetTransform().SetLocalScale(engine::Vec2{0.6f, 0.6f});
    tweens->Scale(*overlay, 1.0f, 0.3f).SetEase(engine::Ease::OutBack);
    auto* graphic = overlay->GetComponent<engine::Graphic>();
    if (!graphic) return;
    // A finished fade left it at 0, where a new pop would be invisible.
    graphic->SetAlpha(1);
    tweens->Fade(*graphic, 0, kOverlaySeconds)
        .SetEase(engine::Ease::InQuad)
        .OnComplete([h = overlay->GetHandle()] {
            // The overlay may be gone when the fade ends, hence the handle.
            if (engine::Object* o = h.Get()) o->SetActive(false);
        });
}

void Stat::EnableBtnUpgrade() {
    if (engine::Button* b = BtnUpgrade.Get()) b->SetInteractable(true);
}

}  // namespace game
