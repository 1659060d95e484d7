/*
 * Checks CheckTablesComplete by starting from tables that just meet the requirements and breaking
 * one thing at a time. SmallTables and Requirements give that common start, and each Fault changes
 * one of them and names the text expected in the single problem reported. Further tests cover rows
 * past the last stage, wholly empty tables and the logging wrapper.
 */
#include "game/data/table_check.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/log/log.h"

namespace game {
namespace {

// The smallest set of tables that meets `Requirements()`: 3 hero levels, 2 skill levels,
// 2 stages (the second with a boss), 2 puzzle levels, every enemy kind with 2 levels.
GameTables SmallTables() {
    // Exp comes out as 0, 10 and 20 for levels 1 to 3, so it never falls, and the Level of each
    // row equals its position counted from 1.
    GameTables t;
    for (int k = 1; k <= 3; ++k)
        t.heroProperties.listdataHero.push_back({k, 10.0 * (k - 1), 20, 3, 500, 0.05, 1.5, 50});
    for (auto* skill : {&t.dataSkill1Hero, &t.dataSkill2Hero})
        for (int k = 1; k <= 2; ++k) skill->listdataSkillHero.push_back({k, 40, 10, 2.2, 500});
    t.stageProperties.listdataStage.push_back({1, 1, 5, "", "0_1", "", ""});
    t.stageProperties.listdataStage.push_back({2, 1.5, 5.1, "", "1_2;2_2", "3_1", "B9_2"});
    // Two rows per kind make level 2 the highest a lane may name, which stage 2 uses with "B9_2".
    for (auto& enemy : t.enemyProperties)
        for (int k = 1; k <= 2; ++k) enemy.listdata.push_back({k, 6, 50});
    for (int k = 1; k <= 2; ++k) t.dataGoldPuzzle.listGold.push_back({k, 50});
    return t;
}

// The row counts match SmallTables exactly, so raising a requirement by one or dropping a row is
// enough to cause a problem. Change the two functions together.
TableRequirements Requirements() {
    TableRequirements r;
    r.maxStage = 2;
    r.lastPuzzleLevel = 2;
    r.skillMaxLevel = 2;
    r.maxHeroLevel = 3;
    r.manaCap = 100;
    r.maxLaneEntries = 3;
    return r;
}

// The fault cases rest on this: with a problem already present in the starting tables, none of
// them could expect exactly one.
TEST(CheckTablesComplete, SmallCompleteTablesPass) {
    EXPECT_THAT(CheckTablesComplete(SmallTables(), Requirements()), ::testing::IsEmpty());
}

// The callback gets both the tables and the requirements because a table can be too short from
// either side: a row removed, or more rows demanded.
struct Fault {
    const char* name;
    std::function<void(GameTables&, TableRequirements&)> make;
    const char* problem;  // must appear in the only problem reported
};

class CheckFaultTest : public ::testing::TestWithParam<Fault> {};

// A single mistake must not set off follow-up reports. The size is asserted first, so indexing the
// first problem is valid.
TEST_P(CheckFaultTest, ReportsOneClearLine) {
    GameTables tables = SmallTables();
    TableRequirements req = Requirements();
    GetParam().make(tables, req);
    const auto problems = CheckTablesComplete(tables, req);
    ASSERT_EQ(problems.size(), 1u) << ::testing::PrintToString(problems);
    EXPECT_THAT(problems[0], ::testing::HasSubstr(GetParam().problem));
}

Fault F(const char* name, std::function<void(GameTables&, TableRequirements&)> make,
        const char* problem) {
    return {name, std::move(make), problem};
}

// Takes the stage number counted from 1, as the messages do, so Stage(t, 2) is index 1. It returns
// a reference, so assigning to a lane changes the tables under test.
auto& Stage(GameTables& t, int n) {
    return t.stageProperties.listdataStage[n - 1];
}

// Each case breaks one rule and leaves the others met. ExpDecreasing lowers level 3 from 20 to 5,
// below the 10 of level 2, and StageWithNoEnemy clears the only filled lane of stage 1. The last
// lambda turns the name into part of the test name, so names must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Faults, CheckFaultTest,
    ::testing::Values(
        F(
            "FewerStagesThanMaxStage", [](auto&, auto& r) { r.maxStage = 3; },
            "stage table has 2 rows but needs 3"),
        F(
            "FewerGoldRowsThanPuzzleLevels", [](auto&, auto& r) { r.lastPuzzleLevel = 5; },
            "puzzle gold table has 2 rows but needs 5"),
        F(
            "SkillShorterThanMaxLevel",
            [](auto& t, auto&) { t.dataSkill2Hero.listdataSkillHero.pop_back(); },
            "second skill table has 1 rows but needs 2"),
        F(
            "HeroShorterThanMaxLevel", [](auto&, auto& r) { r.maxHeroLevel = 4; },
            "hero table has 3 rows but needs 4"),
        F(
            "LaneLevelBeyondItsKindsTable", [](auto& t, auto&) { Stage(t, 2).Lane3 = "B9_3"; },
            "stage 2 Lane3: enemy 9_3 names level 3, but the kind-9 table has 2 rows"),
        F(
            "LaneLevelZero", [](auto& t, auto&) { Stage(t, 1).Lane1 = "0_0"; },
            "stage 1 Lane1: enemy 0_0 names level 0"),
        F(
            "KindOutsideZeroToNine", [](auto& t, auto&) { Stage(t, 1).Lane1 = "10_1"; },
            "stage 1 Lane1: enemy kind 10 is outside 0..9"),
        F(
            "MoreThanThreeEntries", [](auto& t, auto&) { Stage(t, 2).Lane2 = "0_1;0_1;0_1;0_1"; },
            "stage 2 Lane2: 4 entries"),
        F(
            "MalformedLane", [](auto& t, auto&) { Stage(t, 2).Lane1 = "1_2;;2_2"; },
            "stage 2 Lane1: lane \"1_2;;2_2\": entry 2"),
        F(
            "StageWithNoEnemy", [](auto& t, auto&) { Stage(t, 1).Lane1 = ""; },
            "stage 1: all three lanes are empty"),
        F(
            "RowOutOfPosition", [](auto& t, auto&) { t.heroProperties.listdataHero[2].Level = 5; },
            "hero table: row 3 has Level 5"),
        F(
            "EnemyRowOutOfPosition",
            [](auto& t, auto&) { t.enemyProperties[4].listdata[0].Level = 0; },
            "kind-4 enemy table: row 1 has Level 0"),
        F(
            "ExpDecreasing", [](auto& t, auto&) { t.heroProperties.listdataHero[2].Exp = 5; },
            "Exp of level 3 (5) is below level 2 (10)"),
        F(
            "CritRateAsPercent",
            [](auto& t, auto&) { t.heroProperties.listdataHero[1].CritRate = 5; },
            "CritRate of level 2 is 5"),
        F(
            "SkillCostsMoreThanTheManaCap",
            [](auto& t, auto&) { t.dataSkill1Hero.listdataSkillHero[1].Mana_use = 120; },
            "first skill table: level 2 costs 120 mana")),
    [](const auto& info) { return std::string(info.param.name); });

// With maxStage at 2, the third row is ignored although its lane text cannot be parsed.
TEST(CheckTablesComplete, StagesBeyondMaxStageAreNotJudged) {
    GameTables tables = SmallTables();
    tables.stageProperties.listdataStage.push_back({3, 2, 6, "", "", "", "nonsense"});
    EXPECT_THAT(CheckTablesComplete(tables, Requirements()), ::testing::IsEmpty());
}

// The match is exact, so the empty enemy tables must not be reported: with no stage rows, no lane
// asks for an enemy level.
TEST(CheckTablesComplete, EmptyTablesReportEveryShortTable) {
    const auto problems = CheckTablesComplete(GameTables{}, Requirements());
    EXPECT_THAT(problems, ::testing::UnorderedElementsAre(
                              ::testing::HasSubstr("hero table has 0 rows"),
                              ::testing::HasSubstr("first skill table has 0 rows"),
                              ::testing::HasSubstr("second skill table has 0 rows"),
                              ::testing::HasSubstr("stage table has 0 rows"),
                              ::testing::HasSubstr("puzzle gold table has 0 rows")));
}

// "7_9" asks for level 9 of a kind with 2 rows, which is one problem. The return value is the
// number of problems, and each becomes one error line.
TEST(LogTableProblems, LogsEachProblemAsAnError) {
    GameTables tables = SmallTables();
    tables.stageProperties.listdataStage[0].Lane1 = "7_9";
    engine::log::ScopedLogCapture log;
    EXPECT_EQ(LogTableProblems(tables, Requirements()), 1);
    const auto lines = log.Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, engine::log::Level::Error);
    EXPECT_THAT(lines[0].text, ::testing::HasSubstr("stage 1 Lane1: enemy 7_9"));
}

}  // namespace
}  // namespace game
