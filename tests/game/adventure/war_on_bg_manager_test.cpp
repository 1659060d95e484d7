// The background battle: its singleton life, the closed-form stage step on small tables, the
// auto run one stage per frame, and the shipped tables' figures.

#include "game/adventure/war_on_bg_manager.h"

#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/log/log.h"
#include "engine/runtime/engine.h"
#include "game/core/background_battle.h"
#include "game/core/scene_names.h"
#include "game/data/game_tables.h"
#include "game/economy/booster_manager.h"
#include "tests/game/adventure/adventure_fixture.h"

namespace game {
namespace {

StageProperties Stage(std::string lane1, std::string lane2 = "", std::string lane3 = "") {
    StageProperties row;
    row.Lane1 = std::move(lane1);
    row.Lane2 = std::move(lane2);
    row.Lane3 = std::move(lane3);
    return row;
}

struct BattleFixture : ::testing::Test {
    engine::Engine engine{engine::EngineDef{.storeInMemory = true}};
    engine::World& world = engine.GetWorld();
    GameTables tables;

    BattleFixture() {
        // Kind 0 by level: 1 = Atk 50 Hp 300, 2 = Atk 50 Hp 500, 3 = Atk 15 Hp 100.
        tables.enemyProperties[0].listdata = {{1, 50, 300}, {2, 50, 500}, {3, 15, 100}};
        // Kind 1, level 1: strong enough to beat the first hero in any stage it is in.
        tables.enemyProperties[1].listdata = {{1, 500, 100000}};
        // Hero level 1: A 100, D 20, H 1000. Level 2: A 10, D 0, H 650 (for a tie).
        tables.heroProperties.listdataHero = {{1, 0, 100, 20, 1000, 0, 0, 0},
                                              {2, 0, 10, 0, 650, 0, 0, 0}};
        world.GetServices().Set<GameTables>(&tables);
    }
    ~BattleFixture() override { world.GetServices().Set<GameTables>(nullptr); }

    WarOnBgManager* Make(const char* name) {
        auto* war = world.CreateObject(name)->AddComponent<WarOnBgManager>();
        engine.StepFrames(1);
        return war;
    }
    BackgroundBattle* Service() const { return world.GetServices().Get<BackgroundBattle>(); }
};

TEST_F(BattleFixture, TheFirstManagerIsTheWorldsBattleAndALaterCopyLeavesIt) {
    WarOnBgManager* first = Make("First");
    EXPECT_EQ(Service(), static_cast<BackgroundBattle*>(first));
    Make("Copy");
    EXPECT_EQ(world.FindObject("Copy"), nullptr);
    EXPECT_EQ(Service(), static_cast<BackgroundBattle*>(first));
    EXPECT_FALSE(first->hasRun);  // nothing simulated in this launch yet
}

TEST_F(BattleFixture, ADestroyedManagerLeavesNoBattleBehind) {
    WarOnBgManager* war = Make("War");
    world.Destroy(war->GetObject());
    engine.StepFrames(1);
    EXPECT_EQ(Service(), nullptr);
}

TEST_F(BattleFixture, OneStageInClosedForm) {
    struct Case {
        const char* what;
        int heroLevel;
        StageProperties row;
        float timeKillHero, timeKillEnemy;
        std::array<float, 3> lanes;
        bool win;
    };
    const Case cases[] = {
        // S = 100, n = 2, P = 100 − 40 = 60: 1000 / 60 × 2.2; M1 = 500: 500 / 100 × 1.3.
        {"two on one lane", 1, Stage("0_1;0_2"), 36.6667f, 6.5f, {6.5f, 0, 0}, true},
        // Atk 15 below D 20: each adds 10, P = 20: 1000 / 20 × 2.2 = 110.
        {"weaker than the defence", 1, Stage("0_3;0_3"), 110, 1.3f, {1.3f, 0, 0}, true},
        // The boss's health doubles (M1 = 600) but its term stays 50: P = 30.
        {"boss", 1, Stage("B0_1"), 73.3333f, 7.8f, {7.8f, 0, 0}, true},
        // The largest health of each lane: (500 + 300 + 100) / 100 × 1.3; P = 3 × 30 + 10.
        {"three lanes", 1, Stage("0_1;0_2", "0_1", "0_3"), 22, 11.7f, {6.5f, 3.9f, 1.3f}, true},
        // Kind 1 (Atk 500): P = 480, 1000 / 480 × 2.2 against 100000 / 100 × 1.3.
        {"too strong", 1, Stage("1_1"), 4.5833f, 1300, {1300, 0, 0}, false},
        // P = 10 without enemies; nothing to clear.
        {"no enemies", 1, Stage(""), 220, 0, {0, 0, 0}, true},
    };
    WarOnBgManager* war = Make("War");
    for (const Case& c : cases) {
        tables.stageProperties.listdataStage = {c.row};
        war->SimulationWar(c.heroLevel, 1, false);
        EXPECT_NEAR(war->timeKillHero, c.timeKillHero, 1e-3) << c.what;
        EXPECT_NEAR(war->timeKillEnemy, c.timeKillEnemy, 1e-3) << c.what;
        EXPECT_NEAR(war->timeKillEnemy1, c.lanes[0], 1e-3) << c.what;
        EXPECT_NEAR(war->timeKillEnemy2, c.lanes[1], 1e-3) << c.what;
        EXPECT_NEAR(war->timeKillEnemy3, c.lanes[2], 1e-3) << c.what;
        EXPECT_EQ(war->result, c.win) << c.what;
        EXPECT_EQ(war->stageEnd, c.win ? 0 : 1) << c.what;
        const float stageTime = c.win ? c.timeKillEnemy : c.timeKillHero;
        EXPECT_NEAR(war->totalTimeAuto, stageTime, 1e-3) << c.what;
        ASSERT_EQ(war->timePassLevel.size(), 1u) << c.what;
        EXPECT_EQ(war->timePassLevel[0], war->totalTimeAuto) << c.what;
    }
    // The lane text arrays keep the last stage's entries as written.
    tables.stageProperties.listdataStage = {Stage("B0_1;0_2", "", "0_3")};
    war->SimulationWar(1, 1, false);
    EXPECT_EQ(war->lane0Enemy, (std::vector<std::string>{"B0_1", "0_2"}));
    EXPECT_TRUE(war->lane1Enemy.empty());
    EXPECT_EQ(war->lane2Enemy, std::vector<std::string>{"0_3"});
}

TEST_F(BattleFixture, ATieGoesToTheHero) {
    // Hero 2 (A 10, D 0, H 650) against Atk 50 and Hp 220: 650 / 50 × 2.2 = 220 / 10 × 1.3.
    tables.enemyProperties[0].listdata = {{1, 50, 220}};
    tables.stageProperties.listdataStage = {Stage("0_1")};
    WarOnBgManager* war = Make("War");
    war->SimulationWar(2, 1, false);
    ASSERT_EQ(war->timeKillEnemy, war->timeKillHero);  // a true tie as stored
    EXPECT_TRUE(war->result);
    EXPECT_EQ(war->stageEnd, 0);
}

TEST_F(BattleFixture, AnAutoRunStepsOneStagePerFrameUntilTheHeroFalls) {
    // Stages 1..12 easy (one 0_1 each, 3.9 s), stage 13 too strong, more after it.
    tables.stageProperties.listdataStage.assign(12, Stage("0_1"));
    tables.stageProperties.listdataStage.push_back(Stage("1_1"));
    tables.stageProperties.listdataStage.push_back(Stage("0_1"));
    WarOnBgManager* war = Make("War");
    war->SimulationWar(1, 10, true);
    EXPECT_TRUE(war->hasRun);
    EXPECT_EQ(war->startStage, 10);
    EXPECT_EQ(war->curPushStage, 10);
    EXPECT_EQ(war->timePassLevel.size(), 1u);  // the first stage at once
    engine.StepFrames(1);
    EXPECT_EQ(war->timePassLevel.size(), 2u);  // then one per frame
    engine.StepFrames(5);
    ASSERT_EQ(war->timePassLevel.size(), 4u);  // stages 10 to 13
    EXPECT_EQ(war->stageEnd, 13);
    EXPECT_FALSE(war->result);
    EXPECT_EQ(war->totalTimeAuto, war->timePassLevel.back());
    // 3.9 s each for 10..12, then the hero falls after 1000 / 480 × 2.2 s.
    const float cleared = 300.0f / 100 * 1.3f;
    EXPECT_NEAR(war->timePassLevel[2], 3 * cleared, 1e-3);
    EXPECT_NEAR(war->timePassLevel[3], 3 * cleared + 1000.0f / 480 * 2.2f, 1e-3);
    EXPECT_FALSE(war->ClearedInRun(13));
    EXPECT_TRUE(war->ClearedInRun(12));

    // A new run starts over.
    war->SimulationWar(1, 1, false);
    EXPECT_EQ(war->timePassLevel.size(), 1u);
    EXPECT_EQ(war->stageEnd, 0);
    EXPECT_TRUE(war->result);
}

TEST_F(BattleFixture, AnAutoRunThatClearsTheLastRowEndsThereCleared) {
    tables.stageProperties.listdataStage.assign(5, Stage("0_1"));
    WarOnBgManager* war = Make("War");
    war->SimulationWar(1, 3, true);
    engine.StepFrames(10);
    EXPECT_EQ(war->timePassLevel.size(), 3u);  // stages 3, 4, 5
    EXPECT_TRUE(war->result);
    EXPECT_EQ(war->stageEnd, 0);
    EXPECT_EQ(war->LastSimulatedStage(), 5);
    EXPECT_TRUE(war->ClearedInRun(5));
    EXPECT_FALSE(war->ClearedInRun(6));
}

TEST_F(BattleFixture, ANewRunStopsTheOneStillStepping) {
    tables.stageProperties.listdataStage.assign(50, Stage("0_1"));
    WarOnBgManager* war = Make("War");
    war->SimulationWar(1, 1, true);
    engine.StepFrames(2);
    war->SimulationWar(1, 40, true);
    engine.StepFrames(20);
    EXPECT_EQ(war->timePassLevel.size(), 11u);  // 40 to 50 only, none of the first run's
    EXPECT_NEAR(war->timePassLevel.back(), 11 * 3.9f, 1e-3);
}

TEST_F(BattleFixture, AStageWithoutARowOrAnUnknownEnemyIsLogged) {
    tables.stageProperties.listdataStage = {Stage("0_9;12_1;0_1")};
    WarOnBgManager* war = Make("War");
    engine::log::ScopedLogCapture log;
    war->SimulationWar(1, 1, false);
    EXPECT_TRUE(log.Contains("stage 1 Lane1: entry \"0_9\" names a level beyond the table"));
    EXPECT_TRUE(log.Contains("stage 1 Lane1: entry \"12_1\" names no table of kind 12"));
    EXPECT_NEAR(war->timeKillEnemy, 3.9f, 1e-3);  // the known enemy still counts
    war->SimulationWar(1, 2, true);
    EXPECT_TRUE(log.Contains("stage 2 has no row in the stage table (1 rows)"));
    EXPECT_TRUE(war->timePassLevel.empty());
    EXPECT_TRUE(war->hasRun);
}

TEST_F(BattleFixture, TheHeroLevelsRowGivesTheValuesAndRunningBoostersRaiseThemByAFifth) {
    WarOnBgManager* war = Make("War");
    // A level never stored (0) is the first.
    EXPECT_FLOAT_EQ(war->StartValues(0).startatk, 100);
    EXPECT_FLOAT_EQ(war->StartValues(2).startatk, 10);
    engine::SettingsStore& store = engine.Store();
    for (BoosterType type : {BoosterType::Atk, BoosterType::Hp})
        BoosterManager::StartOrLengthen(world, type);
    store.Save();
    HeroStartValues values = war->StartValues(1);
    EXPECT_FLOAT_EQ(values.startatk, 120);
    EXPECT_FLOAT_EQ(values.startdef, 20);
    EXPECT_FLOAT_EQ(values.starthp, 1200);
}

// Figures worked by hand from the shipped tables (hero, stage and enemy files).
class ShippedStageFixture : public test::AdventureFixture {};

TEST_F(ShippedStageFixture, ShippedStagesGiveTheWorkedFigures) {
    struct Case {
        int heroLevel, stage;
        float timeKillHero, timeKillEnemy;
        bool win;
    };
    const Case cases[] = {
        // Hero 1: A 20, D 3, H 500. Stage 1 "0_1": kind 0 level 1 Atk 5, Hp 50. P = 5 − 3 = 2:
        // 500 / 2 × 2.2 = 550; 50 / 20 × 1.3 = 3.25.
        {1, 1, 550, 3.25f, true},
        // Stage 5 "0_5": Atk 5.5, Hp 55.2. P = 2.5: 440; 55.2 / 20 × 1.3 = 3.588.
        {1, 5, 440, 3.588f, true},
        // Hero 50: A 32.5, D 4.9, H 813. Stage 50 "1_50;3_50;5_50", "2_50;4_50", "B4_50":
        // S = 119.8 over 6 enemies, P = 119.8 − 29.4 = 90.4: 813 / 90.4 × 2.2 = 19.785;
        // M = 234.7 + 221.3 + 2 × 221.3: 898.6 / 32.5 × 1.3 = 35.944.
        {50, 50, 19.7854f, 35.944f, false},
    };
    auto* war = WarOnBgManager::instance.In(World()).handle.Get();
    ASSERT_NE(war, nullptr);
    for (const Case& c : cases) {
        war->SimulationWar(c.heroLevel, c.stage, false);
        EXPECT_NEAR(war->timeKillHero, c.timeKillHero, 1e-3) << "stage " << c.stage;
        EXPECT_NEAR(war->timeKillEnemy, c.timeKillEnemy, 1e-3) << "stage " << c.stage;
        EXPECT_EQ(war->result, c.win) << "stage " << c.stage;
    }
}

// An auto fight started on the home page, then a puzzle level from level 16 on: the level
// announces the stages the run clears at their simulated moments, then where it fell.
TEST_F(ShippedStageFixture, APuzzleLevelAnnouncesTheSimulatedRunAtItsMoments) {
    engine::Engine& engine = game_->GetEngine();
    engine::SettingsStore& store = engine.Store();
    // Hero 1 from stage 35: 35 takes 25.584 s, 36 another 24.992 s (ends at 50.576), and at
    // 37 he falls after 25 s (75.576).
    auto* war = WarOnBgManager::instance.In(World()).handle.Get();
    ASSERT_NE(war, nullptr);
    store.SetInt(KeySave::AdvState, 3);
    store.SetInt(KeySave::CurStage, 35);
    store.SetString(KeySave::TimeStartFightBG, engine::FormatDateTime(engine.Calendar().Now()));
    war->SimulationWar(1, 35, true);
    Frames(5);
    ASSERT_EQ(war->timePassLevel.size(), 3u);
    EXPECT_NEAR(war->timePassLevel[1], 50.576f, 1e-2);
    EXPECT_EQ(war->stageEnd, 37);

    store.SetInt(KeySave::CurrentLevel, 16);
    engine.LoadScene(kPuzzleScene);
    Frames(1);
    World().Clock().SetTimeScale(0);  // the level stands still; notices wait in real time
    std::vector<std::pair<double, std::string>> notices;
    const double begin = World().Clock().RealtimeSinceStartup();
    Bus()->RegisterListener(EventID::ShowNotiPuzzle,
                            Listener(&notices, [&](engine::Component*, const EventParam& p) {
                                notices.emplace_back(World().Clock().RealtimeSinceStartup() - begin,
                                                     std::get<std::string>(p));
                            }));
    for (int second = 0; second < 90; ++second) {
        engine.StepSeconds(1, 0.25);
        engine.AdvanceCalendar(1);
    }
    // 35: cleared at 25.584 s, announced 4.2 s early, 1 s after: 22.4. 36: at the earliest
    // 16 s later, and 50.576 − 4.2 + 1 = 47.4. 37: 75.576 − 4.2 = 71.4, at once.
    ASSERT_EQ(notices.size(), 3u);
    EXPECT_EQ(notices[0].second, "Stage 35 cleared on Adventure mode.");
    EXPECT_NEAR(notices[0].first, 22.4, 1.1);
    EXPECT_EQ(notices[1].second, "Stage 36 cleared on Adventure mode.");
    EXPECT_NEAR(notices[1].first, 47.4, 1.1);
    EXPECT_EQ(notices[2].second, "Stage 37 failed. Auto fight end!");
    EXPECT_NEAR(notices[2].first, 71.4, 1.1);
    EXPECT_EQ(war->curPushStage, 37);
}

}  // namespace
}  // namespace game
