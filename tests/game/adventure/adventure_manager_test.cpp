// The battle controller on the real home scene, headless, on virtual clocks: how the battle
// picks up when the scene starts, the rewards, the start of a fight, the battlefield's reset and
// scrolling, the art per band of stages, the x2-speed booster and the minutes on the adventure
// page.

#include "game/adventure/adventure_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/runtime/engine.h"
#include "engine/store/settings_store.h"
#include "engine/time/date_time.h"
#include "game/adventure/adventure_camera.h"
#include "game/adventure/adventure_hud.h"
#include "game/adventure/battlefield_piece.h"
#include "game/adventure/hero_adv.h"
#include "game/adventure/stage_simulation.h"
#include "game/adventure/war_on_bg_manager.h"
#include "game/app/game.h"
#include "game/core/analytics_log.h"
#include "game/core/event_dispatcher.h"
#include "game/core/key_save.h"
#include "game/core/scene_names.h"
#include "game/economy/coin_manager.h"
#include "game/economy/exp_manager.h"
#include "tests/game/adventure/adventure_fixture.h"
#include "tools/fixtures/recorders.h"

namespace game::test {
namespace {

using Profile = std::function<void(engine::SettingsStore&)>;

// The real game on its home scene. Launch() is a cold start (the scene starts at launch);
// Return() first lets 11 real seconds pass, as a player back from a puzzle level. Both start
// from a player past the first fight, which set up the hero.
class BattleController : public ::testing::Test {
  protected:
    void PastFirstFight() {
        Store().SetInt(KeySave::LevelUpgradleHeroAdv, 1);
        Store().SetInt(KeySave::LevelExpHeroAdv, 1);
    }
    void Launch(const Profile& profile = {}) {
        game_ = std::make_unique<Game>(HeadlessGame());
        PastFirstFight();
        if (profile) profile(Store());
        ASSERT_TRUE(game_->Start());
        Record();
        Frames(2);
    }
    // `war` sets the background battle's results before the home scene starts again.
    void Return(const Profile& profile, const std::function<void(WarOnBgManager&)>& war = {}) {
        game_ = std::make_unique<Game>(HeadlessGame());
        PastFirstFight();
        Store().SetInt(KeySave::AdvState, 1);
        ASSERT_TRUE(game_->Start());
        Frames(2);
        game_->GetEngine().Step(11);  // one long frame: 11 s of real time since launch
        if (profile) profile(Store());
        if (war) {
            war(*War());
            War()->hasRun = true;
        }
        ASSERT_TRUE(game_->GetEngine().LoadScene(kHomeScene));
        posted_.clear();
        curStageAtFight_ = -1;
        Record();
        Frames(2);
    }

    // Notes the events of the controller's business posted on the current scene's bus.
    void Record() {
        for (EventID id :
             {EventID::FirstPlay, EventID::ContinueFightAfk, EventID::ShowClearStage,
              EventID::ShowLoseStageAdv, EventID::UpdateUIAdv, EventID::Fight, EventID::HeroStop})
            EventDispatcher::Instance(World())->RegisterListener(
                id, Listener(&posted_, [this, id](engine::Component*, const EventParam&) {
                    posted_.push_back(id);
                    // Before the lanes take their 1: this listener is registered first.
                    if (id == EventID::Fight) curStageAtFight_ = Key(KeySave::CurStage);
                }));
    }
    int Count(EventID id) const {
        return static_cast<int>(std::count(posted_.begin(), posted_.end(), id));
    }
    std::vector<EventID> Posted(std::initializer_list<EventID> among) const {
        std::vector<EventID> out;
        for (EventID id : posted_)
            if (std::find(among.begin(), among.end(), id) != among.end()) out.push_back(id);
        return out;
    }

    // The date-time text of `seconds` before now on the game's calendar.
    std::string Ago(int64_t seconds) {
        engine::DateTime t = game_->GetEngine().Calendar().Now();
        t.unixSeconds -= seconds;
        return engine::FormatDateTime(t);
    }

    void Frames(int n) { game_->GetEngine().StepFrames(n); }
    void RealSeconds(double s) { game_->GetEngine().StepSeconds(s); }
    engine::World& World() { return game_->GetWorld(); }
    engine::SettingsStore& Store() { return game_->GetEngine().Store(); }
    int Key(std::string_view key) { return Store().GetInt(key, -99); }
    AdventureManager* Manager() { return AdventureManager::instance.In(World()).handle.Get(); }
    WarOnBgManager* War() { return WarOnBgManager::instance.In(World()).handle.Get(); }
    BattlefieldPiece* Piece(const char* name) {
        engine::Object* o = World().FindObject(name);
        return o ? o->GetComponent<BattlefieldPiece>() : nullptr;
    }
    float PieceX(const char* name) { return Piece(name)->GetTransform().LocalPosition().x; }

    std::unique_ptr<Game> game_;
    std::vector<EventID> posted_;
    int curStageAtFight_ = -1;
};

// --- scene start ---------------------------------------------------------------------------

TEST_F(BattleController, ColdStartResumesTrainingDropsAnOpenFightOrOffersItsReward) {
    struct Case {
        const char* what;
        int advState;
        int rewardPending;
        std::vector<EventID> posted;
        int advStateAfter;
        int curStageAfter;  // -1: the lanes' business
    };
    const std::vector<Case> cases = {
        {"never played", 0, 0, {EventID::FirstPlay}, 0, -1},
        {"training", 1, 0, {EventID::ContinueFightAfk}, 1, -1},
        {"single fight, no reward", 2, 0, {EventID::ContinueFightAfk, EventID::UpdateUIAdv}, 1, 4},
        {"auto fight, no reward", 3, 0, {EventID::ContinueFightAfk, EventID::UpdateUIAdv}, 1, 4},
        {"auto fight, reward waiting", 3, 1, {EventID::ShowClearStage}, 3, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        posted_.clear();
        Launch([&](engine::SettingsStore& s) {
            s.SetInt(KeySave::AdvState, c.advState);
            s.SetInt(KeySave::IsGetRWStage, c.rewardPending);
            s.SetInt(KeySave::CurStage, 7);
            s.SetInt(KeySave::LastStage, 4);
        });
        EXPECT_EQ(Posted({EventID::FirstPlay, EventID::ContinueFightAfk, EventID::ShowClearStage,
                          EventID::ShowLoseStageAdv, EventID::UpdateUIAdv, EventID::Fight}),
                  c.posted);
        EXPECT_EQ(Key(KeySave::AdvState), c.advStateAfter);
        if (c.curStageAfter >= 0) {
            EXPECT_EQ(Key(KeySave::CurStage), c.curStageAfter);
        }
        ASSERT_NE(Manager(), nullptr);
        EXPECT_TRUE(Manager()->NewLoadScene);
        EXPECT_EQ(Manager()->newLoad, 0);
    }
}

// A single fight left while the player solved puzzles: the simulated hero falls after 30 s or
// clears the stage after 20 s; e is the whole seconds since the fight began.
TEST_F(BattleController, AReturnToASingleFightLosesClearsOrFightsTheStageAgain) {
    struct Case {
        const char* what;
        bool heroWins;
        int e;
        EventID outcome;  // Fight: the stage is fought again
    };
    const std::vector<Case> cases = {
        {"lost exactly at timeKillHero", false, 30, EventID::ShowLoseStageAdv},
        {"one second before the fall", false, 29, EventID::Fight},
        {"cleared at timeKillEnemy", true, 20, EventID::ShowClearStage},
        {"still fighting", true, 19, EventID::Fight},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Return(
            [&](engine::SettingsStore& s) {
                s.SetInt(KeySave::AdvState, 2);
                s.SetInt(KeySave::CurStage, 12);
                s.SetInt(KeySave::LastStage, 11);
                s.SetString(KeySave::TimeStartFightBG, Ago(c.e));
            },
            [&](WarOnBgManager& war) {
                war.result = c.heroWins;
                war.timeKillHero = 30;
                war.timeKillEnemy = 20;
                war.totalTimeAuto = c.heroWins ? 20 : 30;
                war.timePassLevel = {war.totalTimeAuto};
            });
        EXPECT_EQ(Posted({EventID::ShowClearStage, EventID::ShowLoseStageAdv, EventID::Fight}),
                  std::vector<EventID>{c.outcome});
        EXPECT_EQ(Key(KeySave::AdvState), 2);
        if (c.outcome == EventID::Fight) {
            // Fought again: the stage before it is saved, so the fight's own start lands on it.
            EXPECT_EQ(curStageAtFight_, 11);
            EXPECT_FALSE(Manager()->NewLoadScene);  // the resume went through FightManual
            EXPECT_EQ(Manager()->newLoad, 1);
        }
    }
}

// An auto run from "LastStage" 20: stages 21, 22 and 23 end 10, 20 and 30 s after its start;
// the hero falls in stage 24 at 42 s.
TEST_F(BattleController, AReturnToAnAutoFightResumesOnTheStageStillBeingFoughtOrEndsTheRun) {
    struct Case {
        const char* what;
        int e;
        EventID outcome;
        int curStage;
    };
    const std::vector<Case> cases = {
        {"first stage ends in more than 5 s", 4, EventID::Fight, 20},
        {"first stage ends exactly 5 s from now: done", 5, EventID::Fight, 21},
        {"third stage under way", 26, EventID::Fight, 23},
        {"the run is over", 43, EventID::ShowClearStage, 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Return(
            [&](engine::SettingsStore& s) {
                s.SetInt(KeySave::AdvState, 3);
                s.SetInt(KeySave::CurStage, 21);
                s.SetInt(KeySave::LastStage, 20);
                s.SetString(KeySave::TimeStartFightBG, Ago(c.e));
            },
            [](WarOnBgManager& war) {
                war.result = false;
                war.startStage = 21;
                war.stageEnd = 24;
                war.timePassLevel = {10, 20, 30, 42};
                war.totalTimeAuto = 42;
            });
        EXPECT_EQ(Posted({EventID::ShowClearStage, EventID::ShowLoseStageAdv, EventID::Fight}),
                  std::vector<EventID>{c.outcome});
        EXPECT_EQ(c.outcome == EventID::Fight ? curStageAtFight_ : Key(KeySave::CurStage),
                  c.curStage);
    }
}

TEST_F(BattleController, AnAutoRunThatClearedTheLastRowEndsOnItsLastStage) {
    Return(
        [&](engine::SettingsStore& s) {
            s.SetInt(KeySave::AdvState, 3);
            s.SetInt(KeySave::CurStage, 197);
            s.SetInt(KeySave::LastStage, 196);
            s.SetString(KeySave::TimeStartFightBG, Ago(100));
        },
        [](WarOnBgManager& war) {
            war.result = true;
            war.startStage = 197;
            war.stageEnd = 0;  // never fell: the table ran out
            war.timePassLevel = {10, 20, 30, 40};
            war.totalTimeAuto = 40;
        });
    EXPECT_EQ(Count(EventID::ShowClearStage), 1);
    EXPECT_EQ(Key(KeySave::CurStage), 200);
}

// With fewer than two simulated stages an auto fight is read as a lost single fight.
TEST_F(BattleController, AnAutoRunOfOneStageIsResolvedByTheHerosFall) {
    for (int e : {15, 14}) {
        Return(
            [&](engine::SettingsStore& s) {
                s.SetInt(KeySave::AdvState, 3);
                s.SetInt(KeySave::CurStage, 9);
                s.SetInt(KeySave::LastStage, 8);
                s.SetString(KeySave::TimeStartFightBG, Ago(e));
            },
            [](WarOnBgManager& war) {
                war.result = false;
                war.stageEnd = 9;
                war.timeKillHero = 15;
                war.timePassLevel = {15};
                war.totalTimeAuto = 15;
            });
        EXPECT_EQ(Count(EventID::ShowLoseStageAdv), e >= 15 ? 1 : 0) << "e " << e;
        EXPECT_EQ(Count(EventID::Fight), e >= 15 ? 0 : 1) << "e " << e;
    }
}

TEST_F(BattleController, AReturnToAFightNoBackgroundBattleRanDropsItToTraining) {
    Return([&](engine::SettingsStore& s) {
        s.SetInt(KeySave::AdvState, 2);
        s.SetInt(KeySave::CurStage, 12);
        s.SetInt(KeySave::LastStage, 11);
        s.SetString(KeySave::TimeStartFightBG, Ago(5));
    });
    EXPECT_EQ(Posted({EventID::ContinueFightAfk, EventID::UpdateUIAdv, EventID::Fight}),
              (std::vector<EventID>{EventID::ContinueFightAfk, EventID::UpdateUIAdv}));
    EXPECT_EQ(Key(KeySave::AdvState), 1);
    EXPECT_EQ(Key(KeySave::CurStage), 11);
}

// --- rewards -----------------------------------------------------------------------------

// Figures from the shipped stage and hero tables: a stage pays ten times the whole parts of
// its per-minute rates, and the paid experience raises the level past every threshold it
// reaches.
TEST_F(BattleController, AClearedStagePaysItsRewardOnceOrMultipliedAndRaisesTheLevel) {
    Launch([](engine::SettingsStore& s) { s.SetInt(KeySave::AdvState, 1); });
    int levelUps = 0;
    EventDispatcher::Instance(World())->RegisterListener(
        EventID::ShowLevelUp,
        Listener(&levelUps, [&](engine::Component*, const EventParam&) { ++levelUps; }));
    const auto& stages = game_->Tables().stageProperties.listdataStage;
    auto gold = [&](int n) { return 10 * static_cast<int>(stages.at(n - 1).GoldPerMin); };
    auto xp = [&](int n) { return 10 * static_cast<int>(stages.at(n - 1).ExpPerMin); };
    struct Case {
        int lastStage, curStage, coin, exp;
    };
    // Two past "LastStage" pays the last stage alone; three pays all three.
    for (Case c : {Case{4, 6, gold(6), xp(6)},
                   Case{4, 7, gold(5) + gold(6) + gold(7), xp(5) + xp(6) + xp(7)}}) {
        Store().SetInt(KeySave::LastStage, c.lastStage);
        Store().SetInt(KeySave::CurStage, c.curStage);
        World().Clock().SetTimeScale(1.7f);
        EventDispatcher::Instance(World())->PostEvent(EventID::ShowClearStage, nullptr);
        EXPECT_EQ(Manager()->coin, c.coin) << c.lastStage << " to " << c.curStage;
        EXPECT_EQ(Manager()->exp, c.exp) << c.lastStage << " to " << c.curStage;
        EXPECT_FLOAT_EQ(World().Clock().TimeScale(), 1);  // x2 speed pauses for the result
    }
    Store().SetInt(KeySave::LevelExpHeroAdv, 1);
    Store().SetInt(KeySave::ExpHeroAdv, 0);
    const int coins = CoinManager::GetCoin(World());
    const int paid = 2 * (xp(5) + xp(6) + xp(7));
    // The level the paid total reaches: past every row whose threshold it has reached.
    const auto& heroes = game_->Tables().heroProperties.listdataHero;
    int reached = 1;
    while (reached < static_cast<int>(heroes.size()) &&
           static_cast<int>(heroes[static_cast<size_t>(reached)].Exp) <= paid)
        ++reached;
    ASSERT_GE(reached, 3) << "the fixture needs a payment worth two levels at once";
    Manager()->SetResourceStage(2);
    EXPECT_EQ(CoinManager::GetCoin(World()), coins + 2 * (gold(5) + gold(6) + gold(7)));
    RealSeconds(0.6);
    EXPECT_EQ(ExpManager::GetExp(World()), paid);
    EXPECT_EQ(Key(KeySave::LevelExpHeroAdv), reached);
    EXPECT_EQ(levelUps, 1);  // several levels at once, announced once
}

TEST_F(BattleController, ANewStageTopsTheChestUpAndCollectingEmptiesIt) {
    Launch([](engine::SettingsStore& s) { s.SetInt(KeySave::AdvState, 1); });
    // Training on stage 3, emptied 100 minutes ago, last topped up 30 minutes and 50 seconds
    // ago: 30 whole minutes at the stage's rates (the shipped table's), the fraction dropped.
    const StageProperties& stage3 = game_->Tables().stageProperties.listdataStage.at(2);
    const int coinAfk = static_cast<int>(stage3.GoldPerMin * 30);
    const int expAfk = static_cast<int>(stage3.ExpPerMin * 30);
    Store().SetInt(KeySave::LastStage, 3);
    Store().SetString(KeySave::StartTimeAfk, Ago(100 * 60));
    Store().SetString(KeySave::StartTimeAfkLastLevel, Ago(30 * 60 + 50));
    EventDispatcher::Instance(World())->PostEvent(EventID::NewStage, nullptr);
    EXPECT_EQ(Manager()->totaltimeAfk, 100);
    EXPECT_TRUE(Manager()->getRWafkOK);
    EXPECT_EQ(Key(KeySave::CoinAfk), coinAfk);
    EXPECT_EQ(Key(KeySave::ExpAfk), expAfk);
    const int coins = CoinManager::GetCoin(World());
    const int exp = ExpManager::GetExp(World());
    Manager()->GetResourceAfk(1);
    RealSeconds(0.6);
    EXPECT_EQ(CoinManager::GetCoin(World()), coins + coinAfk);
    EXPECT_EQ(ExpManager::GetExp(World()), exp + expAfk);
    EXPECT_FALSE(Manager()->getRWafkOK);
    EXPECT_EQ(Key(KeySave::CoinAfk), 0);
}

// --- starting a fight ---------------------------------------------------------------------

// The page's auto switch, as the controller reads it.
class AutoSwitch : public AdventureHud {
  public:
    void Fight(bool) override {}
    bool AutoFight() const override { return on; }
    void FadeIn() override { ++fades; }
    bool on = false;
    int fades = 0;
};

TEST_F(BattleController, FightFromTrainingStartsASingleOrAnAutoFightAndLogsIt) {
    for (bool autoOn : {false, true}) {
        SCOPED_TRACE(autoOn ? "auto" : "single");
        Launch([](engine::SettingsStore& s) {
            s.SetInt(KeySave::AdvState, 1);
            s.SetInt(KeySave::CurStage, 6);
            s.SetInt(KeySave::LevelUpgradleHeroAdv, 3);
        });
        fixtures::AnalyticsRecorder analytics;
        World().GetServices().Set<AnalyticsLog>(&analytics);
        AutoSwitch hud;
        hud.on = autoOn;
        World().GetServices().Set<AdventureHud>(&hud);
        Manager()->FightManual(false);
        EXPECT_EQ(Key(KeySave::AdvState), autoOn ? 3 : 2);
        EXPECT_EQ(Store().GetString(KeySave::TimeStartFightBG),
                  engine::FormatDateTime(game_->GetEngine().Calendar().Now()));
        EXPECT_EQ(Key(KeySave::CurStage), 6);  // the lanes add the 1 when Fight is posted
        ASSERT_NE(War(), nullptr);
        EXPECT_TRUE(War()->hasRun);
        EXPECT_EQ(War()->startStage, 7);
        Frames(3);
        EXPECT_EQ(War()->timePassLevel.size() > 1, autoOn) << "an auto run goes on stage by stage";
        const std::vector<std::string> expected =
            autoOn ? std::vector<std::string>{"idle_screen/click_idle_screen/click_auto_fight",
                                              "idle_playgame/click_auto_fight/click_stage_007"}
                   : std::vector<std::string>{"idle_screen/click_idle_screen/click_fight"};
        EXPECT_EQ(analytics.texts, expected);
        EXPECT_TRUE(Manager()->reset);
        EXPECT_EQ(Manager()->newLoad, 1);
        EXPECT_FALSE(Manager()->NewLoadScene);
        World().GetServices().Remove<AdventureHud>(&hud);
        World().GetServices().Remove<AnalyticsLog>(&analytics);
    }
}

// The background battle fights with the values the battle has given its hero (a booster he
// picked up, an upgrade he took), not with the hero table's row; without a hero on the scene
// it falls back to the row, and says so.
TEST_F(BattleController, AFightIsSimulatedWithTheBattleHerosValuesOrTheRowWithoutHim) {
    Launch([](engine::SettingsStore& s) {
        s.SetInt(KeySave::AdvState, 1);
        s.SetInt(KeySave::CurStage, 6);
        s.SetInt(KeySave::LevelUpgradleHeroAdv, 3);
    });
    HeroAdv* hero = Manager()->heroAdv.Get();
    ASSERT_NE(hero, nullptr);
    const HeroProperties& row = game_->Tables().heroProperties.listdataHero.at(2);
    EnemyTablesByKind enemies{};
    for (size_t kind = 0; kind < enemies.size(); ++kind)
        enemies[kind] = War()->dataEnemy[kind].table;
    const StageProperties& stage7 = game_->Tables().stageProperties.listdataStage.at(6);
    const HeroStartValues fromRow{static_cast<float>(row.Atk), static_cast<float>(row.Def),
                                  static_cast<float>(row.Hp)};
    const HeroStartValues onHero{fromRow.startatk * 3, fromRow.startdef + 2,
                                 fromRow.starthp * 1.2f};
    hero->startatk = onHero.startatk;
    hero->startdef = onHero.startdef;
    hero->starthp = onHero.starthp;
    struct Case {
        const char* what;
        bool heroOnScene;
        HeroStartValues expected;
    };
    for (const Case& c :
         {Case{"the battle's hero", true, onHero}, Case{"no hero on the scene", false, fromRow}}) {
        SCOPED_TRACE(c.what);
        if (!c.heroOnScene) {
            World().Destroy(hero->GetObject());
            Frames(1);
        }
        Store().SetInt(KeySave::AdvState, 1);
        Store().SetInt(KeySave::CurStage, 6);
        engine::log::ScopedLogCapture log;
        Manager()->FightManual(false);
        const StageSimulation expected = SimulateStage(stage7, enemies, c.expected, 7);
        ASSERT_EQ(War()->timePassLevel.size(), 1u);
        EXPECT_FLOAT_EQ(War()->timeKillEnemy, expected.timeKillEnemy);
        EXPECT_FLOAT_EQ(War()->timeKillHero, expected.timeKillHero);
        EXPECT_EQ(log.Contains("no battle hero bound; stage 7 is simulated with hero level 3"),
                  !c.heroOnScene);
    }
    // The two sets of values give different times: the cases above tell them apart.
    EXPECT_NE(SimulateStage(stage7, enemies, onHero, 7).timeKillEnemy,
              SimulateStage(stage7, enemies, fromRow, 7).timeKillEnemy);
}

TEST_F(BattleController, FightAtTheFirstPlayKeepsTheModeStartsNoFightClockAndResetsNothing) {
    Launch([](engine::SettingsStore& s) { s.SetInt(KeySave::AdvState, 0); });
    Manager()->run = true;
    Piece("Bg1")->GetTransform().SetLocalPosition({3, 0.08f, 0});
    posted_.clear();
    Manager()->FightManual(false);
    EXPECT_EQ(Key(KeySave::AdvState), 0);
    EXPECT_FALSE(Store().HasKey(KeySave::TimeStartFightBG));
    EXPECT_FALSE(War()->hasRun);
    EXPECT_FALSE(Manager()->reset);
    EXPECT_TRUE(Manager()->run);
    EXPECT_FLOAT_EQ(PieceX("Bg1"), 3);
    EXPECT_EQ(Count(EventID::HeroStop), 0);
    EXPECT_FALSE(Manager()->NewLoadScene);
}

TEST_F(BattleController, TheResetPutsTheStripAndCameraBackAndHoldsTheScrollForARealSecond) {
    Launch([](engine::SettingsStore& s) { s.SetInt(KeySave::AdvState, 1); });
    AdventureManager* m = Manager();
    for (const char* name : {"Bg0", "Bg1", "Bg2"})
        Piece(name)->GetTransform().SetLocalPosition({40, 0.08f, 0});
    World().FindObject("AdventureCamera")->GetTransform().SetLocalPosition({80, 1, -20});
    m->FollowHero(true);
    m->ResetAll();
    EXPECT_FLOAT_EQ(PieceX("Bg0"), -7.29f);
    EXPECT_FLOAT_EQ(PieceX("Bg1"), -0.09f);
    EXPECT_FLOAT_EQ(PieceX("Bg2"), 7.11f);
    const engine::Vec3 cam = World().FindObject("AdventureCamera")->GetTransform().LocalPosition();
    EXPECT_FLOAT_EQ(cam.x, 33.2f);
    EXPECT_FALSE(m->run);
    EXPECT_FALSE(m->followHero);
    EXPECT_FALSE(m->camAdventure->Enabled());
    EXPECT_TRUE(m->reset);
    // At time scale 0 the hold still ends after one real second.
    World().Clock().SetTimeScale(0);
    RealSeconds(0.9);
    EXPECT_TRUE(m->reset);
    RealSeconds(0.2);
    EXPECT_FALSE(m->reset);
}

// --- walking, scrolling and art ----------------------------------------------------------

TEST_F(BattleController, HeroRunAndStopSwitchTheCameraFollowAndTheStripRecyclesBehindHim) {
    Launch([](engine::SettingsStore& s) { s.SetInt(KeySave::AdvState, 1); });
    AdventureManager* m = Manager();
    RealSeconds(1.1);  // past any reset hold
    EventDispatcher* bus = EventDispatcher::Instance(World());
    bus->PostEvent(EventID::HeroRun, nullptr);
    EXPECT_TRUE(m->run);
    EXPECT_TRUE(m->followHero);
    EXPECT_TRUE(m->camAdventure->Enabled());
    // At the start place the leftmost piece is just out of view: it goes to the right end.
    EXPECT_FLOAT_EQ(PieceX("Bg0"), -7.29f + 21.6f);
    EXPECT_FLOAT_EQ(PieceX("Bg1"), -0.09f);
    // The camera moves one piece on: the piece now leftmost leaves the view and follows.
    engine::Object* cam = World().FindObject("AdventureCamera");
    m->camAdventure->SetEnabled(false);  // held by hand for this check
    cam->GetTransform().SetLocalPosition({33.2f + 7.2f, 1.45f, -20});
    m->SetBg();
    EXPECT_FLOAT_EQ(PieceX("Bg1"), -0.09f + 21.6f);
    EXPECT_FLOAT_EQ(PieceX("Bg2"), 7.11f);
    bus->PostEvent(EventID::HeroStop, nullptr);
    EXPECT_FALSE(m->run);
    EXPECT_FALSE(m->camAdventure->Enabled());
    // Standing still nothing scrolls, even out of view.
    cam->GetTransform().SetLocalPosition({33.2f + 30, 1.45f, -20});
    Frames(2);
    EXPECT_FLOAT_EQ(PieceX("Bg2"), 7.11f);
}

TEST_F(BattleController, EachBandOfFiftyStagesFromTheHundredthHasItsOwnArt) {
    struct Case {
        int stage;
        int bg;
        const char* image;
    };
    const std::vector<Case> cases = {
        {1, 0, "Meadow"},   {50, 0, "Meadow"}, {99, 0, "Meadow"}, {100, 1, "Desert"},
        {149, 1, "Desert"}, {150, 2, "Snow"},  {199, 2, "Snow"},  {200, 3, "Volcano"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        Launch([](engine::SettingsStore& s) { s.SetInt(KeySave::AdvState, 1); });
        AutoSwitch hud;
        World().GetServices().Set<AdventureHud>(&hud);
        Store().SetInt(KeySave::CurStage, c.stage);
        Manager()->SetBG(true);
        EXPECT_EQ(Manager()->bg, c.bg);
        EXPECT_EQ(hud.fades, c.bg == 0 ? 0 : 1);
        RealSeconds(0.25);
        EXPECT_EQ(Piece("Bg2")->Image(), "Meadow") << "the art waits 0.3 s for the fade";
        RealSeconds(0.1);
        for (const char* name : {"Bg0", "Bg1", "Bg2"}) EXPECT_EQ(Piece(name)->Image(), c.image);
        World().GetServices().Remove<AdventureHud>(&hud);
    }
}

TEST_F(BattleController, EveryArtDrawsAWholePieceAndAnUnknownOneIsRefused) {
    Launch();
    BattlefieldPiece* piece = Piece("Bg1");
    for (std::string_view image : BattlefieldPiece::ImageNames()) {
        piece->SetImage(image);
        engine::DrawList list;
        piece->EmitDraw(list);
        EXPECT_GT(list.Shapes().size(), 20u) << image;
    }
    piece->SetImage("Volcano");
    {
        engine::log::ScopedLogCapture capture;
        piece->SetImage("Jungle");
        EXPECT_TRUE(capture.Contains("Jungle"));
    }
    EXPECT_EQ(piece->Image(), "Volcano");
}

// --- x2 speed ------------------------------------------------------------------------------

// A 10 s booster: a timer pass 12 s after its start ends it, 4 s after takes 2 s off and
// keeps the battle at 1.7.
TEST_F(BattleController, TheX2TimerEndsAnExpiredBoosterAndCountsDownARunningOne) {
    struct Case {
        int startedAgo;
        int secondsAfter;
        bool used;
        float scale;
    };
    for (const Case& c : {Case{12, 0, false, 1.0f}, Case{4, 8, true, 1.7f}}) {
        SCOPED_TRACE(c.startedAgo);
        game_ = std::make_unique<Game>(HeadlessGame());
        PastFirstFight();
        Store().SetInt(KeySave::AdvState, 1);
        Store().SetInt(KeySave::TimeBoosterX2Speed, 10);
        Store().SetString(KeySave::TimeStartBoosterX2Speed, Ago(c.startedAgo));
        World().Clock().SetTimeScale(1.7f);
        ASSERT_TRUE(game_->Start());
        Frames(1);
        EXPECT_EQ(Key(KeySave::TimeBoosterX2Speed), c.secondsAfter);
        EXPECT_EQ(Manager()->usedX2Booster, c.used);
        EXPECT_FLOAT_EQ(World().Clock().TimeScale(), c.scale);
    }
}

TEST_F(BattleController, TheX2BoosterSpeedsTheGameAndAFightTurnsItBackOn) {
    Launch([](engine::SettingsStore& s) { s.SetInt(KeySave::AdvState, 1); });
    EventDispatcher* bus = EventDispatcher::Instance(World());
    Store().SetInt(KeySave::TimeBoosterX2Speed, 600);
    Store().SetString(KeySave::TimeStartBoosterX2Speed, Ago(0));
    bus->PostEvent(EventID::BuffX2Speed, nullptr);
    EXPECT_TRUE(Manager()->usedX2Booster);
    EXPECT_FLOAT_EQ(World().Clock().TimeScale(), 1.7f);
    World().Clock().SetTimeScale(1);  // the stage result put it back
    Manager()->FightManual(false);
    EXPECT_FLOAT_EQ(World().Clock().TimeScale(), 1.7f);
    Store().SetString(KeySave::TimeStartBoosterX2Speed, Ago(601));
    bus->PostEvent(EventID::BuffX2Speed, nullptr);
    EXPECT_FALSE(Manager()->usedX2Booster);
    EXPECT_FLOAT_EQ(World().Clock().TimeScale(), 1);
}

// The timer's passes go on every 2 real seconds, and a second timer beside the first takes
// another 2 s per pass.
TEST_F(BattleController, TheX2TimerTicksEveryTwoRealSecondsAndASecondTimerDoublesIt) {
    Launch([](engine::SettingsStore& s) { s.SetInt(KeySave::AdvState, 1); });
    Store().SetInt(KeySave::TimeBoosterX2Speed, 600);
    Store().SetString(KeySave::TimeStartBoosterX2Speed, Ago(0));
    Manager()->CheckX2Speed();
    EXPECT_EQ(Key(KeySave::TimeBoosterX2Speed), 598);
    Manager()->CheckX2Speed();
    EXPECT_EQ(Key(KeySave::TimeBoosterX2Speed), 596);
    RealSeconds(2.05);
    EXPECT_EQ(Key(KeySave::TimeBoosterX2Speed), 592);
}

// --- minutes on the adventure page ---------------------------------------------------------

TEST_F(BattleController, LeavingTheSceneBanksTheMinutesOfTheAdventurePage) {
    Launch([](engine::SettingsStore& s) { s.SetInt(KeySave::AdvState, 1); });
    // (The launch report took what an earlier launch left.)
    Store().SetInt(KeySave::TimePlayIdle, 3);
    Store().SetString(KeySave::TimeStartIdle, Ago(7 * 60 + 50));
    ASSERT_TRUE(game_->GetEngine().LoadScene(kPuzzleScene));
    EXPECT_EQ(Key(KeySave::TimePlayIdle), 10);
    EXPECT_EQ(Store().GetString(KeySave::TimeStartIdle), "");
}

TEST_F(BattleController, PausingTheAppBanksTheMinutesAndLeavesTheFightAlone) {
    Launch([](engine::SettingsStore& s) { s.SetInt(KeySave::AdvState, 1); });
    Store().SetString(KeySave::TimeStartIdle, Ago(2 * 60));
    World().SetApplicationPaused(true);
    EXPECT_EQ(Key(KeySave::TimePlayIdle), 2);
    EXPECT_EQ(Store().GetString(KeySave::TimeStartIdle), "");
    EXPECT_EQ(Key(KeySave::AdvState), 1);
    // No open interval: nothing is created.
    World().SetApplicationPaused(false);
    Store().DeleteKey(KeySave::TimePlayIdle);
    World().SetApplicationPaused(true);
    EXPECT_FALSE(Store().HasKey(KeySave::TimePlayIdle));
}

}  // namespace
}  // namespace game::test
