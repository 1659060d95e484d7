// Coins, experience and x2 charges: write-through to the store, the coin analytics event, and the
// cache belonging to the world that loaded it.

#include "economy_fixture.h"

#include <climits>

#include "engine/log/log.h"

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
    CoinManager::AddCoin(world(), -100);  // spenders test first; the balance stops at 0
    EXPECT_EQ(store().GetInt(KeySave::Coins), 0);
    EXPECT_EQ(numberEvents,
              (std::vector<std::string>{
                  "Sum_Coin/Sum_Coins_Addition/250", "Sum_Coin/Sum_coins_subtraction/0",
                  "Sum_Coin/Sum_coins_subtraction/70", "Sum_Coin/Sum_coins_subtraction/100"}));
    // Without the analytics wrapper the change is made all the same.
    world().GetServices().Set<AnalyticsLog>(nullptr);
    CoinManager::AddCoin(world(), 8);
    EXPECT_EQ(store().GetInt(KeySave::Coins), 8);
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

// One balance as the game changes it: its store key, its add, and its read of the stored value.
struct BalanceOps {
    const char* name;
    std::string_view key;
    void (*add)(engine::World&, int);
    int (*get)(engine::World&);
};

// Every balance stops at INT_MAX and at 0, whether it is added to, spent, or read back from a
// store that holds a value below 0 (a damaged file, or one written before the floor existed).
// Under the sanitizers the sum past INT_MAX is undefined behaviour; in release it wrapped to a
// negative balance.
TEST_F(Balances, EveryBalanceStaysWithinZeroAndTheIntLimit) {
    const BalanceOps balances[] = {
        {"coins", KeySave::Coins, CoinManager::AddCoin, CoinManager::GetCoin},
        {"hearts", KeySave::Heart, HeartManager::AddHeart, HeartManager::GetHeart},
        {"x2 charges", KeySave::X2PuzzleNum, X2SpeedPuzzleMng::AddX2Num,
         X2SpeedPuzzleMng::GetX2Num},
        {"hp boosters", KeySave::BoosterHp, BoosterManager::AddBhp, BoosterManager::GetBhp},
        {"x2 speed boosters", KeySave::BoosterX2Speed, BoosterManager::AddBX2Speed,
         BoosterManager::GetBX2Speed},
        {"experience", KeySave::ExpHeroAdv, ExpManager::AddExp, ExpManager::GetExp},
    };
    struct Case {
        int stored;
        int delta;
        int expected;
    };
    const Case cases[] = {
        {INT_MAX - 5, 10, INT_MAX},  // a reward past the limit
        {INT_MAX, INT_MAX, INT_MAX},
        {INT_MAX, -1, INT_MAX - 1},  // and spending from it again
        {3, -5, 0},                  // a spend larger than the balance
        {0, INT_MIN, 0},
        {-58, 10, 10},  // a stored balance below 0 counts as 0
        {INT_MIN, 0, 0},
    };
    Launch();
    for (const BalanceOps& balance : balances) {
        for (const Case& c : cases) {
            SCOPED_TRACE(fmt::format("{}: {} {:+}", balance.name, c.stored, c.delta));
            store().SetInt(balance.key, c.stored);
            balance.get(world());
            balance.add(world(), c.delta);
            EXPECT_EQ(store().GetInt(balance.key), c.expected);
            EXPECT_EQ(balance.get(world()), c.expected);
        }
        // A read alone raises a stored value below 0 to 0 and says which key held it.
        engine::log::ScopedLogCapture log;
        store().SetInt(balance.key, -7);
        EXPECT_EQ(balance.get(world()), 0) << balance.name;
        EXPECT_TRUE(log.Contains(fmt::format("\"{}\" holds the balance -7", balance.key)))
            << balance.name;
    }
    // A balance set whole is never below 0 either.
    CoinManager::SaveCoin(world(), -3);
    HeartManager::SaveHeart(world(), -3);
    X2SpeedPuzzleMng::SaveX2Num(world(), -3);
    for (std::string_view key : {KeySave::Coins, KeySave::Heart, KeySave::X2PuzzleNum})
        EXPECT_EQ(store().GetInt(key), 0) << key;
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
