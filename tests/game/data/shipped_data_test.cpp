// The tables shipped in assets/data/ must load without a fault and cover everything the game
// looks up in them.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "engine/log/log.h"
#include "game/adventure/battle_limits.h"
#include "game/data/lane.h"
#include "game/data/load_data_helper.h"
#include "game/data/table_check.h"

namespace game {
namespace {

// level1.json, level2.json, ... up to the first one missing, as the game counts them.
int ShippedLevelFiles() {
    const std::filesystem::path dir =
        std::filesystem::path(LATCH_SOURCE_DIR) / "assets/templates/Levels";
    int count = 0;
    while (std::filesystem::exists(dir / ("level" + std::to_string(count + 1) + ".json"))) ++count;
    return count;
}

class ShippedData : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        engine::log::ScopedLogCapture log;
        tables_ = new GameTables(LoadGameData(std::string(LATCH_SOURCE_DIR) + "/assets"));
        logged_ = new std::vector<engine::log::CapturedLine>(log.Lines());
    }
    static void TearDownTestSuite() {
        delete tables_;
        delete logged_;
    }
    static const GameTables& Tables() { return *tables_; }
    static GameTables* tables_;
    static std::vector<engine::log::CapturedLine>* logged_;
};
GameTables* ShippedData::tables_ = nullptr;
std::vector<engine::log::CapturedLine>* ShippedData::logged_ = nullptr;

TEST_F(ShippedData, LoadsWithoutFaults) {
    std::vector<std::string> texts;
    for (const auto& line : *logged_) texts.push_back(line.text);
    EXPECT_THAT(texts, ::testing::IsEmpty());
}

TEST_F(ShippedData, CoversEveryLookupOfTheGame) {
    EXPECT_THAT(CheckTablesComplete(Tables(), GameTableRequirements(ShippedLevelFiles())),
                ::testing::IsEmpty());
}

TEST_F(ShippedData, FitsWhatTheScreensPromise) {
    const auto& hero = Tables().heroProperties.listdataHero;
    ASSERT_GE(hero.size(), 2u);
    // The first-play HUD reads "0/10" and the next refresh shows Exp of record 1 as the goal.
    EXPECT_EQ(hero[0].Exp, 0);
    EXPECT_EQ(hero[1].Exp, 10);
    // The unlock panel announces 220 % and 250 % for the two skills at level 1.
    EXPECT_DOUBLE_EQ(Tables().dataSkill1Hero.listdataSkillHero.at(0).Dam_skill, 2.2);
    EXPECT_DOUBLE_EQ(Tables().dataSkill2Hero.listdataSkillHero.at(0).Dam_skill, 2.5);
}

TEST_F(ShippedData, StagesUseEveryKindWithABossEveryTenthStage) {
    std::set<int> kinds;
    const auto& stages = Tables().stageProperties.listdataStage;
    for (size_t k = 0; k < stages.size(); ++k) {
        bool boss = false;
        for (const std::string* cell : {&stages[k].Lane1, &stages[k].Lane2, &stages[k].Lane3})
            for (const LaneEntry& e : ParseLane(*cell)) {
                kinds.insert(e.kind);
                boss |= e.boss;
            }
        EXPECT_EQ(boss, (k + 1) % 10 == 0) << "stage " << k + 1;
    }
    EXPECT_EQ(kinds.size(), 10u);
}

TEST_F(ShippedData, RewardRatesRiseWithTheStage) {
    const auto& stages = Tables().stageProperties.listdataStage;
    for (size_t k = 1; k < stages.size(); ++k) {
        EXPECT_GT(stages[k].ExpPerMin, stages[k - 1].ExpPerMin) << "stage " << k + 1;
        EXPECT_GT(stages[k].GoldPerMin, stages[k - 1].GoldPerMin) << "stage " << k + 1;
    }
}

}  // namespace
}  // namespace game
