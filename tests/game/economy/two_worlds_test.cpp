// State per world: two worlds in one process keep their own balances, run flags and single
// instances, a world's frame sees its own, and with no world at all the static names log.

#include <gtest/gtest.h>

#include <thread>

#include "engine/log/log.h"
#include "engine/runtime/engine.h"
#include "game/core/event_dispatcher.h"
#include "game/core/shared_state.h"
#include "game/core/singleton_mono.h"
#include "game/economy/booster_manager.h"
#include "game/economy/coin_manager.h"
#include "game/economy/count_down_heart.h"
#include "game/economy/heart_manager.h"
#include "game/economy/x2_speed_puzzle_mng.h"

namespace game {
namespace {

engine::EngineDef InMemory() {
    return {.storeInMemory = true,
            .virtualNow = *engine::ParseDateTime("2026-12-23T12:00:00+01:00")};
}

// A persistent manager that registers itself when it wakes.
class Keeper : public SingletonMonoDontDestroy<Keeper> {
  public:
    static constexpr WorldInstance<Keeper> instance{};
    void Awake() override { ClaimInstance(instance); }
};

// Reads the static names from inside its world's frame.
class Reader : public engine::Behaviour {
  public:
    int coins = -1;
    bool isWin = false;
    Keeper* keeper = nullptr;
    EventDispatcher* bus = nullptr;
    void Update() override {
        coins = CoinManager::Coin();
        isWin = BoolLogicGame::isWin;
        keeper = Keeper::instance.Get();
        bus = EventDispatcher::instance.Get();
    }
};

TEST(TwoWorlds, KeepTheirOwnBalancesFlagsAndInstances) {
    engine::Engine a(InMemory());
    engine::Engine b(InMemory());  // made last: the current world outside any frame
    engine::World& wa = a.GetWorld();
    engine::World& wb = b.GetWorld();
    CoinManager::AddCoin(wa, 5);
    CoinManager::AddCoin(wb, 7);
    HeartManager::SaveHeart(wa, 3);
    X2SpeedPuzzleMng::SaveX2Num(wa, 4);
    BoosterManager::AddBhp(wa, 2);
    Keeper* keeperA = wa.CreateObject("Keeper")->AddComponent<Keeper>();
    Keeper* keeperB = wb.CreateObject("Keeper")->AddComponent<Keeper>();
    EventDispatcher* busA = EventDispatcher::Instance(wa);
    EventDispatcher* busB = EventDispatcher::Instance(wb);
    {
        engine::World::Bind bind(wa);
        EXPECT_EQ(CoinManager::Coin(), 5);
        EXPECT_EQ(HeartManager::Heart(), 3);
        EXPECT_EQ(X2SpeedPuzzleMng::X2Speed(), 4);
        EXPECT_EQ(BoosterManager::BHp(), 2);
        EXPECT_EQ(Keeper::instance.Get(), keeperA);
        EXPECT_EQ(EventDispatcher::instance.Get(), busA);
        BoolLogicGame::isWin = true;
        SaveTemp::timeCountHeart = 42;
    }
    EXPECT_EQ(CoinManager::Coin(), 7);
    EXPECT_EQ(HeartManager::Heart(), 0);
    EXPECT_EQ(X2SpeedPuzzleMng::X2Speed(), 0);
    EXPECT_EQ(BoosterManager::BHp(), 0);
    EXPECT_FALSE(BoolLogicGame::isWin);
    EXPECT_EQ(SaveTemp::timeCountHeart, 0);
    EXPECT_EQ(Keeper::instance.Get(), keeperB);
    EXPECT_NE(keeperB, keeperA);
    EXPECT_EQ(EventDispatcher::instance.Get(), busB);
    EXPECT_EQ(&busB->GetWorld(), &wb);

    // The older world's frame sees its own state, though the other world was made later.
    Reader* reader = wa.CreateObject("reader")->AddComponent<Reader>();
    a.Step(1.0 / 60.0);
    EXPECT_EQ(reader->coins, 5);
    EXPECT_TRUE(reader->isWin);
    EXPECT_EQ(reader->keeper, keeperA);
    EXPECT_EQ(reader->bus, busA);

    // One world shutting its manager down leaves the other's in place.
    wb.Destroy(keeperB->GetObject());
    EXPECT_EQ(Keeper::Instance(wb), nullptr);
    EXPECT_EQ(Keeper::Instance(wa), keeperA);
}

TEST(TwoWorlds, WhenTheNewerWorldGoesTheOlderIsCurrentAgain) {
    engine::Engine a(InMemory());
    CoinManager::SaveCoin(a.GetWorld(), 11);
    {
        engine::Engine b(InMemory());
        EXPECT_EQ(engine::World::Current(), &b.GetWorld());
        EXPECT_EQ(CoinManager::Coin(), 0);
    }
    EXPECT_EQ(engine::World::Current(), &a.GetWorld());
    EXPECT_EQ(CoinManager::Coin(), 11);
}

// On a thread where no world lives, every static name logs and gives nothing.
TEST(NoWorld, StaticNamesLogAnErrorAndGiveNothing) {
    engine::log::ScopedLogCapture capture;
    int coins = -1;
    bool isWin = true;
    bool instanceNull = false, threw = false;
    std::thread([&] {
        CoinManager::SetCoin(9);
        coins = CoinManager::Coin();
        BoolLogicGame::isWin = true;
        isWin = BoolLogicGame::isWin;
        instanceNull = CountDownHeart::instance.Get() == nullptr;
        try {
            CountDownHeart::instance->CountDown();
        } catch (const engine::DeadHandleError&) {
            threw = true;
        }
    }).join();
    EXPECT_EQ(coins, 0);
    EXPECT_FALSE(isWin);
    EXPECT_TRUE(instanceNull);
    EXPECT_TRUE(threw);
    EXPECT_GE(capture.Count("used with no current world"), 6);
}

}  // namespace
}  // namespace game
