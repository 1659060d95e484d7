// Coins, experience and x2 charges: write-through to the store, the coin analytics event, and the
// cache belonging to the world that loaded it.

#include "economy_fixture.h"

#include <climits>

#include "game/economy/booster_manager.h"
#include "game/economy/coin_manager.h"
#include "game/economy/exp_manager.h"
#include "game/economy/heart_manager.h"
#include "game/economy/x2_speed_puzzle_mng.h"

namespace game::testing {
namespace {

using Balances = EconomyFixture;

TEST_F(Balances, CoinChangesAreSavedAndReportedBySign) {
    Launch();
    EXPECT_EQ(CoinManager::GetCoin(world()), 0);
    CoinManager::AddCoin(world(), 250);
    CoinManager::AddCoin(world(), 0);
    CoinManager::AddCoin(world(), -70);
    EXPECT_EQ(CoinManager::Coin(), 180);
    EXPECT_EQ(store().GetInt(KeySave::Coins), 180);
    EXPECT_EQ(store().PendingChanges(), 0u);
    CoinManager::SaveCoin(world(), 42);
    CoinManager::AddCoin(world(), -100);  // spenders test first; no lower clamp here
    EXPECT_EQ(store().GetInt(KeySave::Coins), -58);
    EXPECT_EQ(numberEvents,
              (std::vector<std::string>{
                  "Sum_Coin/Sum_Coins_Addition/250", "Sum_Coin/Sum_coins_subtraction/0",
                  "Sum_Coin/Sum_coins_subtraction/70", "Sum_Coin/Sum_coins_subtraction/100"}));
    // Without the analytics wrapper the change is made all the same.
    world().GetServices().Set<AnalyticsLog>(nullptr);
    CoinManager::AddCoin(world(), 8);
    EXPECT_EQ(store().GetInt(KeySave::Coins), -50);
    EXPECT_EQ(numberEvents.size(), 4u);
}

TEST_F(Balances, ExperienceIsWrittenThroughAndStaysWithinZeroAndTheIntLimit) {
    Launch();
    struct Case {
        int stored, add, total;
    };
    const Case cases[] = {
        {0, 120, 120},
        {120, -20, 100},
        {100, -500, 0},              // never below 0
        {INT_MAX - 5, 10, INT_MAX},  // stops at the limit instead of wrapping
        {-40, 10, 10},               // a damaged store reads as 0
    };
    for (const Case& c : cases) {
        store().SetInt(KeySave::ExpHeroAdv, c.stored);
        ExpManager::AddExp(world(), c.add);
        EXPECT_EQ(ExpManager::Exp(), c.total) << c.stored << " + " << c.add;
        EXPECT_EQ(store().GetInt(KeySave::ExpHeroAdv), c.total) << c.stored << " + " << c.add;
        EXPECT_EQ(store().PendingChanges(), 0u);
    }
    ExpManager::SaveExp(world(), -3);
    EXPECT_EQ(ExpManager::GetExp(world()), 0);
    ExpManager::SaveExp(world(), 77);
    Relaunch(60);
    EXPECT_EQ(ExpManager::GetExp(world()), 77);
}

TEST_F(Balances, EveryBalanceSurvivesARelaunch) {
    Launch();
    CoinManager::GetCoin(world());
    CoinManager::AddCoin(world(), 1234);
    HeartManager::AddHeart(world(), -3);
    X2SpeedPuzzleMng::AddX2Num(world(), -1);
    BoosterManager::AddBatk(world(), 2);
    BoosterManager::AddBX2Speed(world(), 1);
    Relaunch(60);
    EXPECT_EQ(CoinManager::GetCoin(world()), 1234);
    EXPECT_EQ(HeartManager::GetHeart(world()), 12);
    EXPECT_EQ(X2SpeedPuzzleMng::GetX2Num(world()), 19);
    EXPECT_EQ(BoosterManager::GetBatk(world()), 2);
    EXPECT_EQ(BoosterManager::GetBX2Speed(world()), 1);
    EXPECT_EQ(BoosterManager::GetBhp(world()), 0);
}

// A cache left over from another world (an earlier launch in the same process) must not be
// added to and written over the balance this world's store holds.
TEST_F(Balances, AChangeBeforeAnyReadStartsFromThisWorldsStore) {
    Launch();
    CoinManager::SaveCoin(world(), 5);
    HeartManager::SaveHeart(world(), 2);
    X2SpeedPuzzleMng::SaveX2Num(world(), 7);
    engine.reset();
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    Open();
    store().SetInt(KeySave::FirstTimePlay, 1);
    store().SetInt(KeySave::Coins, 900);
    store().SetInt(KeySave::Heart, 6);
    store().SetInt(KeySave::X2PuzzleNum, 30);
    store().Save();
    CoinManager::AddCoin(world(), 10);
    HeartManager::AddHeart(world(), -1);
    X2SpeedPuzzleMng::AddX2Num(world(), -1);
    EXPECT_EQ(store().GetInt(KeySave::Coins), 910);
    EXPECT_EQ(store().GetInt(KeySave::Heart), 5);
    EXPECT_EQ(store().GetInt(KeySave::X2PuzzleNum), 29);
}

}  // namespace
}  // namespace game::testing
