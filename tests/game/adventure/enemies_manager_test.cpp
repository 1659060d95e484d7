#include "game/adventure/enemies_manager.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/adventure/adventure_hud.h"
#include "game/adventure/adventure_store.h"
#include "game/adventure/battle_backdrop.h"
#include "game/adventure/enemy_adv.h"
#include "game/data/data_manager.h"
#include "tests/game/adventure/adventure_fixture.h"

namespace game {
namespace {

using test::AdventureFixture;

class BackdropRecorder : public BattleBackdrop {
  public:
    void SetBG(bool fade) override { calls.push_back(fade); }
    std::vector<bool> calls;
};

// The real lanes template on a small stage table of its own:
//   1: lanes 1 and 3 empty, two enemies on lane 2
//   2: a kind-7 boss of level 5 and a kind-0 of level 2 on lane 1, one kind-9 on lane 3
//   3: one kind-0 on lane 1
class EnemiesManagerTest : public AdventureFixture {
  protected:
    void SetUp() override {
        AdventureFixture::SetUp();
        stages_.listdataStage = {Stage(1, "", "0_1;6_1", ""), Stage(2, "B7_5;0_2", "", "9_2"),
                                 Stage(3, "0_1", "", "")};
        DataManager* data = DataManager::instance.In(World()).handle.Get();
        ASSERT_NE(data, nullptr) << "the home scene holds the table holder";
        data->dataStage.table = &stages_;
        World().GetServices().Set<BattleBackdrop>(&backdrop_);
        SaveCurStage(World(), 3);  // what the manager fights in training until told otherwise
        engine::Object* block = World().Instantiate("Adventure/Lanes");
        ASSERT_NE(block, nullptr);
        manager_ = block->GetComponent<EnemiesManager>();
        ASSERT_NE(manager_, nullptr);
        Frames(1);
        manager_->ResetAll();
    }
    void TearDown() override { World().GetServices().Remove<BattleBackdrop>(&backdrop_); }

    static StageProperties Stage(int n, std::string a, std::string b, std::string c) {
        StageProperties s;
        s.Stage = n;
        s.Lane1 = std::move(a);
        s.Lane2 = std::move(b);
        s.Lane3 = std::move(c);
        return s;
    }
    void SetMode(int advState, int curStage) {
        SaveAdvState(World(), advState);
        SaveCurStage(World(), curStage);
    }
    LaneEnemy& Lane(int i) { return *manager_->Lane(i); }
    // Kills every enemy of every lane with one blow per lane.
    void ClearAllLanes() {
        const EventID blows[] = {EventID::DameToLane1, EventID::DameToLane2, EventID::DameToLane3};
        for (int i = 0; i < EnemiesManager::kLanes; ++i)
            if (Lane(i).CurrentNumEnemy > 0) Post(blows[i], std::string("c100000"));
    }
    float X() const { return manager_->GetTransform().LocalPosition().x; }

    DataStage stages_;
    BackdropRecorder backdrop_;
    EnemiesManager* manager_ = nullptr;
};

TEST_F(EnemiesManagerTest, EmptyLanesCloseAtOnceAndTheStageEndsWithTheOneThatHeldEnemies) {
    SetMode(2, 0);  // a single fight moves on to stage 1
    Post(EventID::Fight);
    EXPECT_EQ(manager_->stage, 1);
    EXPECT_EQ(CurStageOf(World()), 1);
    EXPECT_EQ(manager_->laneNum, 1);
    EXPECT_FALSE(Lane(0).Box()->Enabled());
    EXPECT_FALSE(Lane(2).Box()->Enabled());
    EXPECT_TRUE(Lane(1).Box()->Enabled());
    EXPECT_EQ(Lane(1).CurrentNumEnemy, 2);
    EXPECT_EQ(manager_->lane1Enemy, (std::vector<std::string>{"0_1", "6_1"}));
    EXPECT_EQ(Count(EventID::ClearLane), 0) << "closing an empty lane posts nothing";
    EXPECT_EQ(Count(EventID::EnemyRun), 0);
    Seconds(0.55);
    EXPECT_EQ(Count(EventID::EnemyRun), 1) << "the enemies run 0.5 s after the fight starts";

    Post(EventID::StopAndFight);
    EXPECT_FALSE(manager_->run);
    engine::Handle<EnemyAdv> first = Lane(1).Enemies[0];
    ClearAllLanes();
    EXPECT_EQ(Count(EventID::ClearLane), 1);
    EXPECT_EQ(Count(EventID::ShowClearStage), 1);
    EXPECT_EQ(AdvStateOf(World()), 1) << "the fight ends in training";
    EXPECT_FALSE(first) << "the lanes are emptied at once";
    EXPECT_EQ(manager_->laneNum, 0);

    // The destroyed enemies still have listeners on the bus: reaching them changes nothing.
    const int mana = Count(EventID::AddMana);
    Post(EventID::DameToLane2, std::string("c100000"));
    Frames(3);
    EXPECT_EQ(Count(EventID::AddMana), mana);
    EXPECT_EQ(Count(EventID::ClearLane), 1);
    EXPECT_EQ(Count(EventID::ShowClearStage), 1);
    EXPECT_EQ(manager_->laneNum, 0);
}

TEST_F(EnemiesManagerTest, ABossEntrySpawnsItsKindAsABossInTextOrder) {
    SetMode(2, 1);
    Post(EventID::Fight);
    ASSERT_EQ(manager_->stage, 2);
    EXPECT_EQ(manager_->laneNum, 2);
    EnemyAdv* boss = Lane(0).Enemies[0].Get();
    EnemyAdv* plain = Lane(0).Enemies[1].Get();
    ASSERT_NE(boss, nullptr);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(boss->enemyNumber, EnemyNumber::Enemy7);
    EXPECT_TRUE(boss->isBoss);
    const auto& row = Tables().enemyProperties[7].listdata.at(4);
    EXPECT_FLOAT_EQ(boss->starthp, 2 * row.Hp);
    EXPECT_FLOAT_EQ(boss->atk, row.Atk);
    EXPECT_FLOAT_EQ(boss->GetTransform().LocalScale().x, 1.3f);
    EXPECT_EQ(plain->enemyNumber, EnemyNumber::Enemy0);
    EXPECT_FALSE(plain->isBoss);
    EXPECT_EQ(plain->level, 2);
    EXPECT_EQ(Lane(2).Enemies[0]->lane, 2) << "the third lane's enemy takes the third lane's blows";
}

// The page's HUD as the lanes see it: only its last stage.
class HudStandIn : public AdventureHud {
  public:
    explicit HudStandIn(int last) : last_(last) {}
    void Fight(bool) override {}
    bool AutoFight() const override { return true; }
    void FadeIn() override {}
    int MaxStage() const override { return last_; }

  private:
    int last_;
};

// What follows a cleared stage 2, by battle mode.
struct WaveCase {
    const char* name;
    int advState;
    int maxStage;   // set on the lanes (0: the HUD's, else the table's last row)
    int hudLast;    // a HUD with this last stage (0: no HUD)
    bool ends;      // ShowClearStage and back to training
    int nextStage;  // the stage loaded by the next wave (when the fight goes on)
};

class NextWaveTest : public EnemiesManagerTest, public ::testing::WithParamInterface<WaveCase> {};

TEST_P(NextWaveTest, ClearingTheStage) {
    const WaveCase& c = GetParam();
    manager_->maxStage = c.maxStage;
    HudStandIn hud(c.hudLast);
    AdventureHud* pageHud = AdventureHudOf(World());
    World().GetServices().Set<AdventureHud>(c.hudLast > 0 ? &hud : nullptr);
    struct Restore {
        engine::World& world;
        AdventureHud* hud;
        ~Restore() { world.GetServices().Set<AdventureHud>(hud); }
    } restore{World(), pageHud};
    // The next wave after ContinueFightAfk fights stage 2: "CurStage", or the one after it in
    // an auto fight.
    SetMode(c.advState, c.advState == 3 ? 1 : 2);
    Post(EventID::ContinueFightAfk);
    Seconds(1.4);
    ASSERT_EQ(manager_->stage, 2);
    ASSERT_GT(manager_->laneNum, 0);
    const int runs = Count(EventID::EnemyRun);
    Post(EventID::StopAndFight);
    engine::Handle<EnemyAdv> old = Lane(0).Enemies[0];
    ClearAllLanes();
    EXPECT_FALSE(manager_->run);
    if (c.ends) {
        EXPECT_EQ(Count(EventID::ShowClearStage), 1);
        EXPECT_EQ(AdvStateOf(World()), 1);
        EXPECT_FALSE(old);
        Seconds(2);
        EXPECT_EQ(manager_->laneNum, 0) << "no wave follows";
        EXPECT_EQ(Lane(0).CurrentNumEnemy, 0);
        return;
    }
    EXPECT_EQ(Count(EventID::ShowClearStage), 0);
    Seconds(0.9);
    EXPECT_TRUE(old) << "the lanes empty 1 s after the stage is cleared";
    Seconds(0.15);
    EXPECT_FALSE(old);
    EXPECT_EQ(manager_->stage, c.nextStage);
    EXPECT_EQ(CurStageOf(World()), c.nextStage);
    EXPECT_GT(manager_->laneNum, 0);
    EXPECT_FALSE(manager_->run);
    Seconds(0.3);
    EXPECT_TRUE(manager_->run) << "the block walks again 0.3 s after the wave loads";
    EXPECT_EQ(Count(EventID::EnemyRun), runs + 1);
    EXPECT_EQ(AdvStateOf(World()), c.advState);
    const bool advanced = c.nextStage != 2;
    EXPECT_EQ(Count(EventID::UpdateUIAdv), advanced ? 2 : 0);
    const std::vector<bool> fades = advanced ? std::vector<bool>{true, true} : std::vector<bool>{};
    EXPECT_EQ(backdrop_.calls, fades) << "the art follows each new stage, with a fade";
}

INSTANTIATE_TEST_SUITE_P(
    Modes, NextWaveTest,
    ::testing::Values(WaveCase{"TrainingRepeatsTheStage", 1, 0, 0, false, 2},
                      WaveCase{"SingleFightEnds", 2, 0, 0, true, 0},
                      WaveCase{"AutoFightMovesOn", 3, 0, 0, false, 3},
                      WaveCase{"AutoFightMovesOnBelowTheHudsLastStage", 3, 0, 3, false, 3},
                      WaveCase{"AutoFightStopsAtTheLastStage", 3, 2, 0, true, 0},
                      WaveCase{"AutoFightStopsAtTheHudsLastStage", 3, 0, 2, true, 0},
                      WaveCase{"TrainingAtTheLastStageEnds", 1, 2, 0, true, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnemiesManagerTest, TheBlockWalksLeftAtItsSpeedUntilStoppedAndANewWaveIsPutAhead) {
    EXPECT_FLOAT_EQ(X(), EnemiesManager::kResetX);
    EXPECT_TRUE(manager_->run) << "a reset block walks";
    Seconds(2);
    EXPECT_NEAR(X(), EnemiesManager::kResetX - 2 * manager_->speed, 0.05);
    Post(EventID::StopAndFight);
    const float stopped = X();
    Seconds(1);
    EXPECT_FLOAT_EQ(X(), stopped);

    // Right after launch the scene's layout stands: no move ahead.
    SetMode(1, 3);
    Post(EventID::ContinueFightAfk);
    Seconds(0.9);
    EXPECT_FLOAT_EQ(X(), stopped);
    Seconds(0.5);  // the wave walks
    Post(EventID::StopAndFight);
    Seconds(10);
    const float later = X();
    Post(EventID::ContinueFightAfk);
    Seconds(0.6);
    EXPECT_FLOAT_EQ(X(), later + EnemiesManager::kNewWaveAhead);
}

// Right after launch too: an auto fight's next stage comes after a cleared one, which the
// hero has walked on from; left where it was, the wave would stand behind him.
TEST_F(EnemiesManagerTest, TheWaveAfterAClearedStageIsPutAheadEvenRightAfterLaunch) {
    SetMode(3, 1);
    Post(EventID::Fight);  // stage 2
    Seconds(0.6);
    Post(EventID::StopAndFight);
    const float stopped = X();
    ClearAllLanes();
    Seconds(0.6);
    EXPECT_FLOAT_EQ(X(), stopped + EnemiesManager::kNewWaveAhead);
}

TEST_F(EnemiesManagerTest, ResetDestroysAtOnceAndDropsAPendingWave) {
    manager_->maxStage = 10;  // stage 3 is not the last
    SetMode(1, 3);
    Post(EventID::Fight);  // training: stage 3 as saved
    ASSERT_EQ(manager_->stage, 3);
    ClearAllLanes();  // the next wave is on its way
    Post(EventID::StopAndFight);
    Seconds(1.1);
    ASSERT_EQ(Lane(0).CurrentNumEnemy, 1);
    engine::Handle<EnemyAdv> enemy = Lane(0).Enemies[0];
    ClearAllLanes();
    manager_->ResetAll();
    EXPECT_FALSE(enemy) << "destroyed at once, not at the end of the frame";
    EXPECT_FALSE(Lane(0).Enemies[0]);
    EXPECT_TRUE(Lane(0).Box()->Enabled());
    EXPECT_EQ(manager_->GetTransform().LocalPosition(), (engine::Vec3{5, 0, 0}));
    EXPECT_TRUE(manager_->run);
    Seconds(2);
    EXPECT_EQ(Lane(0).CurrentNumEnemy, 0) << "the wave of the fight before the reset never comes";
}

TEST_F(EnemiesManagerTest, FirstPlayStartsAtStageOne) {
    SetMode(0, 0);
    Post(EventID::FirstPlay);
    EXPECT_EQ(manager_->stage, 1);
    EXPECT_EQ(CurStageOf(World()), 1);
    Post(EventID::Fight);  // mode 0 keeps the stage
    EXPECT_EQ(manager_->stage, 1);
    EXPECT_EQ(Lane(1).CurrentNumEnemy, 2);
    ClearAllLanes();
    EXPECT_EQ(Count(EventID::ShowClearStage), 1);
    EXPECT_EQ(AdvStateOf(World()), 1);
}

}  // namespace
}  // namespace game
