/*
 * Tests the loaders that turn CSV rows into lists of typed records. CSVReader splits the text
 * first, then a loader finds its cells by column name and converts them, using the given file name
 * in messages. A cell that is missing or does not convert stops the load: the loader returns
 * false, keeps the rows before it and logs one error. A new load replaces the earlier list.
 */
#include "game/data/data_tables.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/log/log.h"

namespace game {
namespace {

TEST(DataTables, EachTableReadsItsColumnsByName) {
    // Columns in an unusual order, with an extra column the records do not use.
    DataHeroAdv hero;
    // Two columns and their fields are spelled differently: CritDam fills CritDame, and
    // GoldUpgrade fills GoldUpgradle. The loader goes by the header's spelling, so a rename on one
    // side must not be carried over to the other.
    ASSERT_TRUE(hero.LoadDataHero(CSVReader::Read("GoldUpgrade,CritDam,CritRate,Hp,Def,Atk,Exp,"
                                                  "Level,Note\n50,1.5,0.05,500,3,20,0,1,x\n"),
                                  "hero.csv"));
    // ASSERT ends the test here if the list has another size, before the line below indexes into
    // it.
    ASSERT_EQ(hero.listdataHero.size(), 1u);
    const HeroProperties& h = hero.listdataHero[0];
    EXPECT_EQ(h.Level, 1);
    EXPECT_EQ(h.Exp, 0);
    EXPECT_EQ(h.Atk, 20);
    EXPECT_EQ(h.Def, 3);
    EXPECT_EQ(h.Hp, 500);
    // 0.05 has no exact binary form, so this allows a tiny rounding difference. Values such as 1.5
    // and 50.5 are exact and can be compared with EXPECT_EQ.
    EXPECT_DOUBLE_EQ(h.CritRate, 0.05);
    EXPECT_DOUBLE_EQ(h.CritDame, 1.5);
    EXPECT_EQ(h.GoldUpgradle, 50);

    DataSkillHero skill;
    ASSERT_TRUE(skill.LoadDataHero(
        CSVReader::Read("Level_skill,Mana_use,Cooldown,Dam_skill,gold_upgrade\n1,40,10,2.2,500\n"),
        "skill1.csv"));
    const SkillHeroProperties& s = skill.listdataSkillHero.at(0);
    EXPECT_EQ(s.Level_skill, 1);
    EXPECT_EQ(s.Mana_use, 40);
    EXPECT_EQ(s.Cooldown, 10);
    EXPECT_DOUBLE_EQ(s.Dam_skill, 2.2);
    EXPECT_EQ(s.gold_upgrade, 500);

    DataStage stage;
    ASSERT_TRUE(
        stage.LoadDataStage(CSVReader::Read("Stage,ExpPerMin,GoldPerMin,Reward,Lane1,Lane2,Lane3\n"
                                            "1,1.5,5,50 coins|10 exp,B4_15;2_3,,0_1\n"),
                            "stage.csv"));
    const StageProperties& st = stage.listdataStage.at(0);
    EXPECT_EQ(st.Stage, 1);
    EXPECT_EQ(st.ExpPerMin, 1.5);
    EXPECT_EQ(st.GoldPerMin, 5);
    // The reader has already turned the bar into a comma by the time the loader sees the cell. A
    // bar is how a data file writes a comma inside a cell.
    EXPECT_EQ(st.Reward, "50 coins,10 exp");
    EXPECT_EQ(st.Lane1, "B4_15;2_3");
    EXPECT_EQ(st.Lane2, "") << "an empty lane cell is an empty lane, not a fault";
    EXPECT_EQ(st.Lane3, "0_1");

    DataEnemy enemy;
    ASSERT_TRUE(enemy.LoadDataEnemy(CSVReader::Read("Level,Atk,Hp\n1,6,50.5\n"), "enemy0.csv"));
    EXPECT_EQ(enemy.listdata.at(0).Hp, 50.5);

    DataGoldPuzzle gold;
    ASSERT_TRUE(gold.LoadListGold(CSVReader::Read("Level,Gold\n1,50\n"), "gold.csv"));
    EXPECT_EQ(gold.listGold.at(0).Gold, 50);
}

TEST(DataTables, RowsAreTakenByPositionNotByTheirNumber) {
    DataHeroAdv hero;
    ASSERT_TRUE(
        hero.LoadDataHero(CSVReader::Read("Level,Exp,Atk,Def,Hp,CritRate,CritDam,GoldUpgrade\n"
                                          "1,0,10,1,100,0.05,1.5,50\n2,10,20,2,200,0.05,1.5,60\n"
                                          "5,30,30,3,300,0.05,1.5,70\n"),
                          "hero.csv"));
    ASSERT_EQ(hero.listdataHero.size(), 3u);
    // Index = level - 1, so level 3 is index 2, even though that row's own Level cell says 5. The
    // loader accepts the jump from 2 to 5 and leaves the number as read.
    EXPECT_EQ(hero.listdataHero[2].Atk, 30) << "level 3 is the third row";
    EXPECT_EQ(hero.listdataHero[2].Level, 5);
}

TEST(DataTables, ReloadReplacesTheList) {
    DataGoldPuzzle gold;
    ASSERT_TRUE(gold.LoadListGold(CSVReader::Read("Level,Gold\n1,5\n2,6\n"), "a.csv"));
    // The second file is shorter on purpose: appending would leave three records, and overwriting
    // in place would leave two.
    ASSERT_TRUE(gold.LoadListGold(CSVReader::Read("Level,Gold\n1,7\n"), "b.csv"));
    ASSERT_EQ(gold.listGold.size(), 1u);
    EXPECT_EQ(gold.listGold[0].Gold, 7);
}

// Each case has one first fault; kept counts the good rows above it, and where is a part of the
// expected message.
struct BadRowCase {
    const char* name;
    std::string text;
    size_t kept;        // rows loaded before the bad one
    std::string where;  // what the log must name besides the file
};

class BadRowTest : public ::testing::TestWithParam<BadRowCase> {};

TEST_P(BadRowTest, StopsTheTableAtThatRowAndNamesIt) {
    const BadRowCase& c = GetParam();
    engine::log::ScopedLogCapture log;
    DataEnemy enemy;
    EXPECT_FALSE(enemy.LoadDataEnemy(CSVReader::Read(c.text), "data/enemy3.csv"));
    EXPECT_EQ(enemy.listdata.size(), c.kept);
    // The rows that were kept are the leading ones in file order, so their levels run 1, 2 and so
    // on.
    for (size_t k = 0; k < enemy.listdata.size(); ++k)
        EXPECT_EQ(enemy.listdata[k].Level, static_cast<int>(k) + 1);
    const auto lines = log.Lines();
    // One message per table, not per row: with a bad header cell every row would fail, yet only
    // the first is reported.
    ASSERT_EQ(lines.size(), 1u);
    const std::string& line = lines[0].text;
    EXPECT_EQ(lines[0].level, engine::log::Level::Error);
    EXPECT_NE(line.find("data/enemy3.csv"), std::string::npos) << line;
    EXPECT_NE(line.find(c.where), std::string::npos) << line;
}

INSTANTIATE_TEST_SUITE_P(
    Faults, BadRowTest,
    ::testing::Values(
        BadRowCase{"MissingTrailingColumn", "Level,Atk,Hp\n1,6,50\n2,7\n3,8,60\n", 1,
                   "line 3: column \"Hp\""},
        BadRowCase{"NumberThatDoesNotParse", "Level,Atk,Hp\n1,6,50\n2,7,60\n3,x8,70\n", 2,
                   "line 4: column \"Atk\""},
        BadRowCase{"CommaDecimalMark", "Level,Atk,Hp\n1,6,5|5\n", 0, "line 2: column \"Hp\""},
        BadRowCase{"RealInAnIntColumn", "Level,Atk,Hp\n1.0,6,50\n", 0, "line 2: column \"Level\""},
        BadRowCase{"LineNumberCountsSkippedLines", "Level,Atk,Hp\n1,6,50\n\n,junk\n2,,60\n", 1,
                   "line 5: column \"Atk\""},
        BadRowCase{"HeaderCellWithSpaceFailsEveryRow", "Level, Atk,Hp\n1,6,50\n2,7,60\n", 0,
                   "line 2: column \"Atk\" is missing"},
        BadRowCase{"HeaderCellWithTrailingSpace", "Level,Atk,Hp \n1,6,50\n", 0,
                   "column \"Hp\" is missing"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game
