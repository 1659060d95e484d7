/*
 * Compares the loaded tables with the limits in TableRequirements and gathers what does not fit as
 * lines of text, without stopping at the first fault. CheckTablesComplete owns the list and hands
 * it to the helpers, which append to it. Where one slip would repeat down a column, only the first
 * row is reported, while lane faults are reported one by one. Lanes are parsed here, and the
 * enemies they name are looked up in the table of their kind. LogTableProblems sends the list to
 * the log.
 */
#include "game/data/table_check.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/log/log.h"
#include "game/data/lane.h"

namespace game {
namespace {

// A negative `needed` is raised to 0 before the cast, as it would otherwise become a huge size_t.
// Needing 0 passes even an empty table, and rows beyond the need are accepted.
void CheckRowCount(std::vector<std::string>& problems, std::string_view table, size_t rows,
                   int needed, std::string_view why) {
    if (rows < static_cast<size_t>(std::max(needed, 0)))
        problems.push_back(
            fmt::format("{} table has {} rows but needs {} ({})", table, rows, needed, why));
}

// Rows are found by position, so a number column that disagrees with it means a row is missing,
// doubled or out of order. Only the first such row is reported: the rest follow from it.
template <typename Record, typename Number>
void CheckPositions(std::vector<std::string>& problems, std::string_view table,
                    const std::vector<Record>& list, std::string_view column, Number number) {
    for (size_t k = 0; k < list.size(); ++k) {
        const int value = number(list[k]);
        // Position k counts from 0 and the number column from 1: with Levels 1, 2, 4, the row at k
        // = 2 holds 4 where 3 is due and is reported as row 3.
        if (value != static_cast<int>(k) + 1) {
            problems.push_back(
                fmt::format("{} table: row {} has {} {}; rows are read by position, "
                            "so it must be {}",
                            table, k + 1, column, value, k + 1));
            return;
        }
    }
}

void CheckHero(std::vector<std::string>& problems, const DataHeroAdv& hero,
               const TableRequirements& req) {
    const auto& list = hero.listdataHero;
    CheckRowCount(problems, "hero", list.size(), req.maxHeroLevel, "the highest upgrade level");
    CheckPositions(problems, "hero", list, "Level", [](const auto& r) { return r.Level; });
    for (size_t k = 1; k < list.size(); ++k) {
        // Equal values pass; only a drop counts. With Exp 0, 100, 80, k = 2 reports level 3 (80)
        // below level 2 (100).
        if (list[k].Exp < list[k - 1].Exp) {
            problems.push_back(
                fmt::format("hero table: Exp of level {} ({}) is below level {} ({})", k + 1,
                            list[k].Exp, k, list[k - 1].Exp));
            break;
        }
    }
    for (size_t k = 0; k < list.size(); ++k) {
        // Both ends are allowed. A rate written as a percentage, such as 5, is caught here.
        if (list[k].CritRate < 0 || list[k].CritRate > 1) {
            problems.push_back(fmt::format(
                "hero table: CritRate of level {} is {}, not a fraction between 0 and 1", k + 1,
                list[k].CritRate));
            break;
        }
    }
}

void CheckSkill(std::vector<std::string>& problems, std::string_view name,
                const DataSkillHero& skill, const TableRequirements& req) {
    const auto& list = skill.listdataSkillHero;
    CheckRowCount(problems, name, list.size(), req.skillMaxLevel, "the skill cards' maxlevel");
    CheckPositions(problems, name, list, "Level_skill",
                   [](const auto& r) { return r.Level_skill; });
    for (size_t k = 0; k < list.size(); ++k) {
        // A cost equal to the cap passes. Levels past skillMaxLevel are tested too, since the loop
        // runs over the whole list.
        if (req.manaCap > 0 && list[k].Mana_use > req.manaCap) {
            problems.push_back(fmt::format(
                "{} table: level {} costs {} mana, more than the hero can hold ({}); it can never "
                "be cast",
                name, k + 1, list[k].Mana_use, req.manaCap));
            break;
        }
    }
}

void CheckLanes(std::vector<std::string>& problems, const GameTables& tables,
                const TableRequirements& req) {
    const auto& stages = tables.stageProperties.listdataStage;
    // Stops at the shorter of the two: with maxStage 100 and 80 rows, 80 stages are read, and
    // CheckRowCount reports the shortage. Stages past maxStage are not parsed.
    const size_t count = std::min(stages.size(), static_cast<size_t>(std::max(req.maxStage, 0)));
    for (size_t k = 0; k < count; ++k) {
        const StageProperties& stage = stages[k];
        const std::array<const std::string*, 3> cells = {&stage.Lane1, &stage.Lane2, &stage.Lane3};
        bool anyEnemy = false;
        for (size_t lane = 0; lane < cells.size(); ++lane) {
            const std::string where = fmt::format("stage {} Lane{}", k + 1, lane + 1);
            std::string error;
            const auto entries = ParseLane(*cells[lane], &error);
            if (!error.empty()) {
                problems.push_back(fmt::format("{}: {}", where, error));
                anyEnemy = true;  // the lane was meant to hold enemies
                continue;
            }
            // One filled lane is enough for the stage. Entries count before their kind and level
            // are checked, so a stage with only bad entries is not also called empty.
            anyEnemy |= !entries.empty();
            if (req.maxLaneEntries > 0 && static_cast<int>(entries.size()) > req.maxLaneEntries)
                problems.push_back(fmt::format("{}: {} entries in \"{}\", a lane holds at most {}",
                                               where, entries.size(), *cells[lane],
                                               req.maxLaneEntries));
            for (const LaneEntry& e : entries) {
                // Must come before the lookup below, which uses the kind as an index into
                // enemyProperties.
                if (e.kind < 0 || e.kind >= kEnemyKinds) {
                    problems.push_back(fmt::format("{}: enemy kind {} is outside 0..{}", where,
                                                   e.kind, kEnemyKinds - 1));
                    continue;
                }
                const size_t rows = tables.enemyProperties[e.kind].listdata.size();
                // Levels count from 1, so 10 rows allow levels 1 to 10. Level 0 needs its own
                // test, as it is not above the row count.
                if (e.level < 1 || static_cast<size_t>(e.level) > rows)
                    problems.push_back(fmt::format(
                        "{}: enemy {}_{} names level {}, but the kind-{} table has {} rows", where,
                        e.kind, e.level, e.level, e.kind, rows));
            }
        }
        if (!anyEnemy)
            problems.push_back(fmt::format(
                "stage {}: all three lanes are empty, so the stage can never be cleared", k + 1));
    }
}

}  // namespace

std::vector<std::string> CheckTablesComplete(const GameTables& tables,
                                             const TableRequirements& req) {
    std::vector<std::string> problems;
    CheckHero(problems, tables.heroProperties, req);
    CheckSkill(problems, "first skill", tables.dataSkill1Hero, req);
    CheckSkill(problems, "second skill", tables.dataSkill2Hero, req);

    const auto& stages = tables.stageProperties.listdataStage;
    CheckRowCount(problems, "stage", stages.size(), req.maxStage, "the last stage");
    CheckPositions(problems, "stage", stages, "Stage", [](const auto& r) { return r.Stage; });
    CheckLanes(problems, tables, req);

    // Enemy tables have no row count of their own to meet; how long each must be follows from the
    // levels the lanes name, tested in CheckLanes.
    for (int kind = 0; kind < kEnemyKinds; ++kind)
        CheckPositions(problems, fmt::format("kind-{} enemy", kind),
                       tables.enemyProperties[kind].listdata, "Level",
                       [](const auto& r) { return r.Level; });

    const auto& gold = tables.dataGoldPuzzle.listGold;
    CheckRowCount(problems, "puzzle gold", gold.size(), req.lastPuzzleLevel,
                  "the last puzzle level");
    CheckPositions(problems, "puzzle gold", gold, "Level", [](const auto& r) { return r.Level; });
    return problems;
}

// The problems are only logged and counted; what to do about a count above 0 is left to the
// caller.
int LogTableProblems(const GameTables& tables, const TableRequirements& requirements) {
    const auto problems = CheckTablesComplete(tables, requirements);
    for (const auto& problem : problems) engine::log::Error("game data: {}", problem);
    return static_cast<int>(problems.size());
}

}  // namespace game
