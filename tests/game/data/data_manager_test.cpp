/*
 * Tests how a DataManager turns the table names in its fields into pointers when it wakes. The
 * tables are offered through the world's services, so they must be set there before a holder is
 * spawned. The first holder becomes the shared instance, a later one removes its own object, and a
 * name that matches no table of the field's kind is logged and leaves the pointer null.
 */
#include "game/data/data_manager.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/log/log.h"

namespace game {
namespace {

// The defaults all name real tables, so a test overrides just the names it wants to be wrong.
struct Names {
    const char* skill1 = "dataSkill1Hero";
    const char* skill2 = "dataSkill2Hero";
    const char* hero = "heroProperties";
    const char* stage = "stageProperties";
};

class DataManagerTest : public ::testing::Test {
  protected:
    DataManagerTest() { world_.GetServices().Set<GameTables>(&tables_); }
    // Runs before the members are destroyed, so the world no longer offers the tables while it is
    // torn down.
    ~DataManagerTest() override { world_.GetServices().Set<GameTables>(nullptr); }

    // A holder with its names set before it wakes, as its template does.
    DataManager* Spawn(const char* objectName, Names names = {}) {
        // The batch stays open until the return, which puts all four names in place before the
        // holder wakes and looks them up.
        engine::World::SpawnBatch batch(world_);
        auto* holder = world_.CreateObject(objectName)->AddComponent<DataManager>();
        holder->dataSkill1Hero.name = names.skill1;
        holder->dataSkill2Hero.name = names.skill2;
        holder->dataHeroAdv.name = names.hero;
        holder->dataStage.name = names.stage;
        return holder;
    }

    // Declared before the world and therefore destroyed after it, so the holders' table pointers
    // stay valid as long as the holders do.
    GameTables tables_;
    engine::World world_;
};

TEST_F(DataManagerTest, FirstHolderBecomesTheInstanceWithTheNamedTables) {
    DataManager* holder = Spawn("DataManager");
    ASSERT_EQ(DataManager::instance.Get(), holder);
    EXPECT_EQ(holder->dataSkill1Hero.table, &tables_.dataSkill1Hero);
    EXPECT_EQ(holder->dataSkill2Hero.table, &tables_.dataSkill2Hero);
    EXPECT_EQ(holder->dataHeroAdv.table, &tables_.heroProperties);
    EXPECT_EQ(holder->dataStage.table, &tables_.stageProperties);
}

TEST_F(DataManagerTest, LaterCopyDestroysItsOwnObject) {
    DataManager* first = Spawn("DataManager");
    Spawn("DataManager copy");
    // The copy's removal is checked after a step, once it has taken effect.
    world_.Step(1.0 / 60);
    EXPECT_EQ(DataManager::instance.Get(), first);
    EXPECT_EQ(world_.FindObject("DataManager copy"), nullptr);
    EXPECT_EQ(world_.FindObjectsOfType<DataManager>().size(), 1u);
}

TEST_F(DataManagerTest, UnknownTableNameIsLoggedWithItsFieldAndStaysNull) {
    // The capture must exist before Spawn, because the lookup and its messages happen in there.
    engine::log::ScopedLogCapture log;
    // The second skill's field naming the first skill's table is allowed; a hero table under
    // a skill field is not a table of that kind.
    DataManager* holder = Spawn("Holder", {.skill2 = "heroProperties", .stage = "stage"});
    EXPECT_FALSE(holder->dataSkill2Hero);
    EXPECT_FALSE(holder->dataStage);
    EXPECT_TRUE(holder->dataHeroAdv);
    EXPECT_TRUE(
        log.Contains("Holder: DataManager.dataSkill2Hero: no table named \"heroProperties\""));
    EXPECT_TRUE(
        log.Contains("DataManager.dataStage: no table named \"stage\" (tables of this kind: "
                     "stageProperties)"));
}

TEST(FindTable, EnemyTablesAreNamedByKind) {
    GameTables tables;
    // The digit at the end is the index into the array. The name ending in 10 finds nothing, and
    // the type argument selects which kind of table is searched.
    EXPECT_EQ(FindTable<DataEnemy>(tables, "enemyProperties0"), &tables.enemyProperties[0]);
    EXPECT_EQ(FindTable<DataEnemy>(tables, "enemyProperties9"), &tables.enemyProperties[9]);
    EXPECT_EQ(FindTable<DataEnemy>(tables, "enemyProperties10"), nullptr);
    EXPECT_EQ(FindTable<DataGoldPuzzle>(tables, "dataGoldPuzzle"), &tables.dataGoldPuzzle);
}

}  // namespace
}  // namespace game
