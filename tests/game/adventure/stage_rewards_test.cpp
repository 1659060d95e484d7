// The adventure's payouts on small tables: the stage reward's stages, the AFK chest's minutes
// and its 720-minute cap, the paying sequence, and the experience level.

#include "game/adventure/stage_rewards.h"

#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/runtime/engine.h"
#include "game/core/event_dispatcher.h"
#include "game/core/key_save.h"
#include "game/economy/coin_manager.h"
#include "game/economy/exp_manager.h"
#include "tools/fixtures/recorders.h"

namespace game {
namespace {

class Host : public engine::Behaviour {};

StageProperties Rates(double expPerMin, double goldPerMin) {
    StageProperties row;
    row.ExpPerMin = expPerMin;
    row.GoldPerMin = goldPerMin;
    return row;
}

struct RewardFixture : ::testing::Test {
    engine::Engine engine{engine::EngineDef{
        .storeInMemory = true, .virtualNow = engine::ParseDateTime("2026-12-23T12:00:00+00:00")}};
    engine::World& world = engine.GetWorld();
    engine::SettingsStore& store = engine.Store();
    fixtures::AnalyticsRecorder analytics;
    fixtures::RewardNoticeRecorder notices;
    DataStage stages;
    DataHeroAdv heroes;
    Host* host = nullptr;
    int levelUps = 0;

    RewardFixture() {
        // Stage n: ExpPerMin n + 0.5, GoldPerMin 2.9 n (stage 1: 1.5 and 2.9).
        for (int n = 1; n <= 10; ++n) stages.listdataStage.push_back(Rates(n + 0.5, 2.9 * n));
        // Level k + 1 at 0, 10, 46, 112, 211.9 (read as 211), 345.
        for (double exp : {0.0, 10.0, 46.0, 112.0, 211.9, 345.0})
            heroes.listdataHero.push_back(HeroProperties{.Exp = exp});
        world.GetServices().Set<AnalyticsLog>(&analytics);
        world.GetServices().Set<RewardNotice>(&notices);
        world.CreateObject("EventDispatcher")->AddComponent<EventDispatcher>();
        host = world.CreateObject("Host")->AddComponent<Host>();
        engine.StepFrames(1);
        EventDispatcherExtension::RegisterListener(host, EventID::ShowLevelUp,
                                                   [this] { ++levelUps; });
    }
    void SetDate(std::string_view key, int minutesAgo) {
        engine::DateTime when = engine.Calendar().Now();
        when.unixSeconds -= minutesAgo * 60LL;
        store.SetString(key, engine::FormatDateTime(when));
    }
};

TEST_F(RewardFixture, TheStageRewardPaysOneStageOrTheRangeOfAnAutoFight) {
    struct Case {
        int lastStage, curStage, coin, exp;
    };
    const Case cases[] = {
        {0, 0, 20, 10},    // before any stage: stage 1, 10 × trunc(2.9) and 10 × trunc(1.5)
        {0, 1, 20, 10},    //
        {4, 6, 170, 60},   // two stages on: stage 6 only (gold 17.4, exp 6.5)
        {4, 7, 510, 180},  // three on: stages 5, 6, 7 (14 + 17 + 20, 5 + 6 + 7)
        {6, 7, 200, 70},   // a single fight on stage 7
    };
    for (const Case& c : cases) {
        const Payout pay = StageReward(stages, c.lastStage, c.curStage);
        EXPECT_EQ(pay.coin, c.coin) << c.lastStage << " to " << c.curStage;
        EXPECT_EQ(pay.exp, c.exp) << c.lastStage << " to " << c.curStage;
    }
}

TEST_F(RewardFixture, TheChestFillsByWholeMinutesOfTheTrainingStage) {
    store.SetInt(KeySave::LastStage, 0);  // counts as stage 1: 1.5 exp and 2.9 coins a minute
    AfkChest chest;
    TopUpAfk(world, stages, chest);  // never emptied: no clocks, nothing happens
    EXPECT_FALSE(chest.getRWafkOK);
    EXPECT_EQ(store.GetInt(KeySave::CoinAfk, 0), 0);

    SetDate(KeySave::StartTimeAfk, 100);
    SetDate(KeySave::StartTimeAfkLastLevel, 0);
    engine.AdvanceCalendar(59);  // under a minute since the last top-up: nothing
    TopUpAfk(world, stages, chest);
    EXPECT_FALSE(chest.getRWafkOK);
    EXPECT_EQ(chest.totaltimeAfk, 100);

    engine.AdvanceCalendar(59 * 60 - 59 + 54);  // 59.9 minutes since the last top-up
    TopUpAfk(world, stages, chest);
    EXPECT_TRUE(chest.getRWafkOK);
    EXPECT_EQ(store.GetInt(KeySave::CoinAfk, 0), 171);  // trunc(2.9 × 59)
    EXPECT_EQ(store.GetInt(KeySave::ExpAfk, 0), 88);    // trunc(1.5 × 59)
    EXPECT_EQ(chest.totaltimeAfk, 159);
    EXPECT_EQ(store.GetString(KeySave::StartTimeAfkLastLevel),
              engine::FormatDateTime(engine.Calendar().Now()));  // the 0.9 minute is dropped
    EXPECT_EQ(store.PendingChanges(), 0u);
}

TEST_F(RewardFixture, TheChestHoldsAtMost720MinutesOfTheTrainingStage) {
    store.SetInt(KeySave::LastStage, 2);  // 2.5 exp and 5.8 coins a minute
    struct Case {
        const char* what;
        int emptiedAgo, toppedUpAgo;
        int coinAfter, expAfter;
    };
    const Case cases[] = {
        // Exactly 720 minutes after it was emptied, its first top-up: all 720 minutes.
        {"first at 720", 720, 720, 4176, 1800},
        // Past 720: only what is left of the 720 (100 were topped up before).
        {"past 720", 1000, 900, 3596, 1550},
        // Long away: the minutes since the last top-up count, capped at 720.
        {"days away", 5000, 5000, 4176, 1800},
    };
    for (const Case& c : cases) {
        store.SetInt(KeySave::CoinAfk, 0);
        store.SetInt(KeySave::ExpAfk, 0);
        store.SetInt(KeySave::FullAfkRW, 0);
        SetDate(KeySave::StartTimeAfk, c.emptiedAgo);
        SetDate(KeySave::StartTimeAfkLastLevel, c.toppedUpAgo);
        AfkChest chest;
        TopUpAfk(world, stages, chest);
        EXPECT_EQ(store.GetInt(KeySave::CoinAfk, 0), c.coinAfter) << c.what;
        EXPECT_EQ(store.GetInt(KeySave::ExpAfk, 0), c.expAfter) << c.what;
        EXPECT_EQ(store.GetInt(KeySave::FullAfkRW, 0), 1) << c.what;
        EXPECT_EQ(chest.totaltimeAfk, 720) << c.what;
        // Full: later top-ups add nothing until it is emptied.
        engine.AdvanceCalendar(30 * 60);
        TopUpAfk(world, stages, chest);
        EXPECT_EQ(store.GetInt(KeySave::CoinAfk, 0), c.coinAfter) << c.what;
        EXPECT_EQ(chest.totaltimeAfk, 720) << c.what;
    }
}

TEST_F(RewardFixture, CollectingTheChestTwicePaysDoubleAndStartsItOver) {
    store.SetInt(KeySave::CoinAfk, 300);
    store.SetInt(KeySave::ExpAfk, 40);
    store.SetInt(KeySave::FullAfkRW, 1);
    SetDate(KeySave::StartTimeAfk, 800);
    AfkChest chest{720, true};
    const Payout pay = EmptyAfk(world, 2, chest);
    EXPECT_EQ(pay.coin, 600);
    EXPECT_EQ(pay.exp, 80);
    EXPECT_FALSE(chest.getRWafkOK);
    EXPECT_EQ(store.GetInt(KeySave::CoinAfk, -1), 0);
    EXPECT_EQ(store.GetInt(KeySave::ExpAfk, -1), 0);
    EXPECT_EQ(store.GetInt(KeySave::FullAfkRW, -1), 0);
    const std::string now = engine::FormatDateTime(engine.Calendar().Now());
    EXPECT_EQ(store.GetString(KeySave::StartTimeAfk), now);
    EXPECT_EQ(store.GetString(KeySave::StartTimeAfkLastLevel), now);
    EXPECT_EQ(store.PendingChanges(), 0u);
    EmptyAfk(world, 1, chest);
    EXPECT_EQ(analytics.numbers,
              (std::vector<std::string>{"cash_follow/addition_coin_x2ads_popup_afk/600",
                                        "cash_follow/addition_coin_afk/0"}));
}

TEST_F(RewardFixture, TheCollectedStageRewardIsReportedByHowItWasWon) {
    struct Case {
        int advState, x;
        std::vector<std::string> logged;
    };
    const Case cases[] = {
        {2, 1, {"cash_follow/addition_coin_fight/170"}},
        {3, 1, {"cash_follow/addition_coin_auto_fight/170"}},
        {3, 3, {"cash_follow/addition_coin_x2ads_clear_stage/510"}},
        {1, 1, {}},
    };
    for (const Case& c : cases) {
        analytics.numbers.clear();
        store.SetInt(KeySave::AdvState, c.advState);
        LogStageRewardCollected(world, c.x, 170);
        EXPECT_EQ(analytics.numbers, c.logged) << "AdvState " << c.advState << " x" << c.x;
    }
}

TEST_F(RewardFixture, PayingGivesTheCoinsThenHalfASecondLaterTheExperienceAndItsLevels) {
    store.SetInt(KeySave::LevelExpHeroAdv, 1);
    store.SetInt(KeySave::ExpHeroAdv, 5);
    host->StartCoroutine(PayRewardRoutine(*host, &heroes, {340, 230}));
    EXPECT_EQ(CoinManager::GetCoin(world), 340);
    EXPECT_EQ(notices.shown, std::vector<std::string>{"0:340"});
    engine.GetWorld().Clock().SetTimeScale(0);  // real time: a pause does not hold it
    engine.StepSeconds(0.4);
    EXPECT_EQ(ExpManager::GetExp(world), 5);
    engine.StepSeconds(0.2);
    EXPECT_EQ(ExpManager::GetExp(world), 235);
    EXPECT_EQ(notices.shown, (std::vector<std::string>{"0:340", "+230 exp"}));
    // 235 passes 10, 46, 112 and 211.9 (read as 211) but not 345: level 1 to 5, one level-up.
    engine.StepFrames(2);
    EXPECT_EQ(store.GetInt(KeySave::LevelExpHeroAdv), 5);
    EXPECT_EQ(levelUps, 1);
}

TEST_F(RewardFixture, TheExperienceLevelClimbsToTheLastThresholdReached) {
    struct Case {
        int e, L, level;
    };
    const Case cases[] = {
        {5, 0, 1},     // a new game: the first threshold is 0
        {9, 1, 1},     // short of 10
        {10, 1, 2},    // exactly on it
        {120, 1, 4},   // three levels at once
        {211, 4, 5},   // 211.9 is read as 211
        {100, 5, 5},   // never lowered
        {9999, 1, 6},  // not past the table's last level
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExpLevelFor(heroes, c.e, c.L), c.level) << c.e << " from " << c.L;
}

}  // namespace
}  // namespace game
