/*
 * Writes small CSV files into a temporary directory, points a LoadDataHelper at them and checks
 * which tables of GameTables get filled. The fixture creates the directory before each test and
 * removes it afterwards, so a test finds just the files it wrote itself.
 */
#include "game/data/load_data_helper.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/log/log.h"

namespace game {
namespace {

class LoadDataHelperTest : public ::testing::Test {
  protected:
    // The test name keeps the directories of different tests apart. The "data" subdirectory has to
    // exist up front because an output stream does not create directories.
    LoadDataHelperTest()
        : dir_(std::filesystem::temp_directory_path() /
               ("latch_loader_" +
                std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        std::filesystem::create_directories(dir_ / "data");
    }
    ~LoadDataHelperTest() override { std::filesystem::remove_all(dir_); }

    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // loader opens the file.
    void Write(const std::string& file, const std::string& text) {
        std::ofstream(dir_ / file) << text;
    }

    std::filesystem::path dir_;
};

TEST_F(LoadDataHelperTest, EachOperationFillsItsTablesFromTheirTexts) {
    GameDataFiles files;
    // Has to be set before the file is written and the helper is built, since both take the path
    // from here.
    files.dataSkill2HeroText = "data/other_skill.csv";  // the pairs are the helper's, not fixed
    Write(files.dataHeroText,
          "Level,Exp,Atk,Def,Hp,CritRate,CritDam,GoldUpgrade\n1,0,20,3,500,0.05,1.5,50\n");
    Write(files.dataSkill1HeroText,
          "Level_skill,Mana_use,Cooldown,Dam_skill,gold_upgrade\n1,40,10,2.2,500\n");
    Write(
        files.dataSkill2HeroText,
        "Level_skill,Mana_use,Cooldown,Dam_skill,gold_upgrade\n1,60,12,2.5,700\n2,60,12,2.6,900\n");
    GameTables tables;
    LoadDataHelper loader(tables, dir_, files);
    ASSERT_TRUE(loader.LoadDataHero());
    EXPECT_EQ(tables.heroProperties.listdataHero.size(), 1u);
    EXPECT_EQ(tables.dataSkill1Hero.listdataSkillHero.at(0).Mana_use, 40);
    ASSERT_EQ(tables.dataSkill2Hero.listdataSkillHero.size(), 2u);
    EXPECT_EQ(tables.dataSkill2Hero.listdataSkillHero[1].Dam_skill, 2.6);
    EXPECT_TRUE(tables.stageProperties.listdataStage.empty()) << "only its own tables";
}

TEST_F(LoadDataHelperTest, AMissingEnemyFileFailsButTheOtherKindsStillLoad) {
    GameDataFiles files;
    // Each file carries its own kind as Atk, so a table filled from the wrong file shows up by
    // value. Kind 3 gets no file.
    for (int kind = 0; kind < kEnemyKinds; ++kind)
        if (kind != 3)
            Write(files.dataEnemyText[kind], "Level,Atk,Hp\n1," + std::to_string(kind) + ",50\n");
    GameTables tables;
    engine::log::ScopedLogCapture log;
    EXPECT_FALSE(LoadDataHelper(tables, dir_, files).LoadDataEnemy());
    EXPECT_TRUE(log.Contains("enemy3.csv"));
    EXPECT_TRUE(tables.enemyProperties[3].listdata.empty());
    ASSERT_EQ(tables.enemyProperties[9].listdata.size(), 1u);
    EXPECT_EQ(tables.enemyProperties[9].listdata[0].Atk, 9) << "kind k reads the k-th text";
}

}  // namespace
}  // namespace game
