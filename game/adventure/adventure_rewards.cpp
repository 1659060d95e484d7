// The battle controller's reward operations: the rules of stage_rewards.h applied to its
// fields, its stage table and the home scene's hero table.

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/store/settings_store.h"
#include "game/adventure/adventure_manager.h"
#include "game/adventure/adventure_store.h"
#include "game/adventure/stage_rewards.h"
#include "game/core/key_save.h"
#include "game/data/data_manager.h"

namespace game {
namespace {

// Null when the world has no data manager. CheckLevelExp tests for that, while the paying methods
// hand the pointer on as it is.
const DataHeroAdv* HeroTableOf(engine::World& world) {
    const DataManager* data = DataManager::instance.In(world).handle.Get();
    return data ? data->dataHeroAdv.table : nullptr;
}

}  // namespace

void AdventureManager::GetResourceStage() {
    engine::World& world = GetWorld();
    engine::SettingsStore& store = AdventureStoreOf(world);
    if (!dataStage) {
        engine::log::Error("AdventureManager '{}': no stage table: the stage reward is 0", Name());
        // Zeroing both fields keeps an earlier stage's amounts from being paid by a later
        // SetResourceStage.
        coin = exp = 0;
    } else {
        const Payout pay = StageReward(*dataStage, store.GetInt(KeySave::LastStage, 0),
                                       store.GetInt(KeySave::CurStage, 0));
        coin = pay.coin;
        exp = pay.exp;
    }
    // Only the x2 scale is put back to 1; a scale of 0, for example, stays as it is.
    if (world.Clock().TimeScale() == kX2TimeScale) SetTimeScale(1);
}

void AdventureManager::SetResourceStage(int x) {
    // Pays from the fields that GetResourceStage filled, so that has to run first. The log line
    // below gets x and the coin amount before multiplying.
    StartCoroutine(
        PayRewardRoutine(*this, HeroTableOf(GetWorld()), {Times(x, coin), Times(x, exp)}));
    LogStageRewardCollected(GetWorld(), x, coin);
}

void AdventureManager::AddCoinExpAfk() {
    if (!dataStage) {
        engine::log::Error("AdventureManager '{}': no stage table: the AFK chest is not topped up",
                           Name());
        return;
    }
    // TopUpAfk works on this local copy, so its changes reach the fields only through the two
    // assignments after it.
    AfkChest chest{totaltimeAfk, getRWafkOK};
    TopUpAfk(GetWorld(), *dataStage, chest);
    totaltimeAfk = chest.totaltimeAfk;
    getRWafkOK = chest.getRWafkOK;
}

void AdventureManager::GetResourceAfk(int x) {
    AfkChest chest{totaltimeAfk, getRWafkOK};
    // The chest is emptied before the payment starts, so from here on `pay` is what carries the
    // amounts into the coroutine.
    const Payout pay = EmptyAfk(GetWorld(), x, chest);
    getRWafkOK = chest.getRWafkOK;
    StartCoroutine(PayRewardRoutine(*this, HeroTableOf(GetWorld()), pay));
}

void AdventureManager::CheckLevelExp() {
    if (const DataHeroAdv* heroes = HeroTableOf(GetWorld()))
        StartCoroutine(CheckLevelExpRoutine(*this, *heroes));
    else
        engine::log::Error(
            "AdventureManager '{}': no hero table: the experience level is not checked", Name());
}

}  // namespace game
