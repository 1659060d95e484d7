// balance_gen OUTDIR — writes the game's data tables (hero, skills, stages, enemies, puzzle
// gold) as CSV files into OUTDIR, then loads them back with the game's own loader and checks
// that they are complete. Exit status 0 only when every file was written and passed the check.

#include <fmt/format.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "game/adventure/battle_limits.h"
#include "game/data/lane.h"
#include "game/data/load_data_helper.h"
#include "game/data/table_check.h"
#include "tools/balance/balance_formulas.h"
#include "tools/balance/csv_writer.h"

namespace tools::balance {
namespace {

// The decimals given to Number match the rounding done in Hero, column by column. A change of
// precision has to be made in both places, or the table would cut off digits the formula keeps.
std::string HeroTable() {
    CsvWriter csv({"Level", "Exp", "Atk", "Def", "Hp", "CritRate", "CritDam", "GoldUpgrade"});
    for (int level = 1; level <= kHeroLevels; ++level) {
        const HeroLevel h = Hero(level);
        csv.Row({Number(level, 0), Number(h.exp, 0), Number(h.atk, 1), Number(h.def, 1),
                 Number(h.hp, 0), Number(h.critRate, 2), Number(h.critDam, 2),
                 Number(h.goldUpgrade, 0)});
    }
    return csv.Text();
}

// Level 20 of skill 1, for example, gives 40 - 9.5 = 30.5 mana, 10 - 3.8 = 6.2 s of cooldown and
// 2.2 + 1.9 = 4.1 damage. The cells must stay in the order of the header, since Row checks only
// their number.
std::string SkillTable(int skill) {
    CsvWriter csv({"Level_skill", "Mana_use", "Cooldown", "Dam_skill", "gold_upgrade"});
    for (int level = 1; level <= kSkillLevels; ++level) {
        const SkillLevel s = Skill(skill, level);
        csv.Row({Number(level, 0), Number(s.manaUse, 1), Number(s.cooldown, 1),
                 Number(s.damSkill, 2), Number(s.goldUpgrade, 0)});
    }
    return csv.Text();
}

// Lane cells separate their enemies with semicolons, so they pass Row's comma check. Stage 1
// becomes "1,1,5,50 coins|10 exp,0_1,,", with two empty lanes; the lanes of stage 10 are "1_10",
// empty and "B0_10".
std::string StageTable() {
    CsvWriter csv({"Stage", "ExpPerMin", "GoldPerMin", "Reward", "Lane1", "Lane2", "Lane3"});
    for (int stage = 1; stage <= kStages; ++stage) {
        const StageRow s = Stage(stage);
        csv.Row({Number(stage, 0), Number(s.expPerMin, 2), Number(s.goldPerMin, 2), s.reward,
                 s.lanes[0], s.lanes[1], s.lanes[2]});
    }
    return csv.Text();
}

// Makes the table of a single kind, counted from 0. Kind 9 starts at 5 x 1.54 = 7.7 attack and 50
// x 1.72 = 86 health.
std::string EnemyTable(int kind) {
    CsvWriter csv({"Level", "Atk", "Hp"});
    for (int level = 1; level <= kEnemyLevels; ++level) {
        const EnemyLevel e = Enemy(kind, level);
        csv.Row({Number(level, 0), Number(e.atk, 1), Number(e.hp, 1)});
    }
    return csv.Text();
}

// Level 5 closes a run of five, so its row is 2 x (400 + 4 x 80) = 1440.
std::string GoldTable() {
    CsvWriter csv({"Level", "Gold"});
    for (int level = 1; level <= kPuzzleLevels; ++level)
        csv.Row({Number(level, 0), Number(PuzzleGold(level), 0)});
    return csv.Text();
}

// Binary mode keeps the LF line ends on platforms that would otherwise write CR LF, and an
// existing file is replaced as a whole.
bool WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing flushes the buffered text, so the test below also catches a write that fails only
    // then, such as on a full disk. A failed open shows up in the same test.
    out.close();
    if (!out) {
        std::fprintf(stderr, "balance_gen: cannot write %s\n", path.string().c_str());
        return false;
    }
    return true;
}

// The file names the game loads, without their folder.
game::GameDataFiles FilesIn() {
    game::GameDataFiles files;
    // Works in place on the default names, so the files keep the names the game uses while Run
    // chooses the folder.
    auto strip = [](std::string& name) { name = std::filesystem::path(name).filename().string(); };
    strip(files.dataGoldText);
    for (auto& name : files.dataEnemyText) strip(name);
    strip(files.dataHeroText);
    strip(files.dataStageText);
    strip(files.dataSkill1HeroText);
    strip(files.dataSkill2HeroText);
    return files;
}

// Balance goals the game's loader has no reason to know: all ten kinds appear, and a boss
// stands on every tenth stage and nowhere else.
int CheckBalanceGoals(const game::GameTables& tables) {
    int problems = 0;
    std::set<int> kinds;
    const auto& stages = tables.stageProperties.listdataStage;
    // The list is taken to be in stage order: index k holds stage k + 1, so index 9 is the first
    // boss stage.
    for (size_t k = 0; k < stages.size(); ++k) {
        bool boss = false;
        for (const std::string* cell : {&stages[k].Lane1, &stages[k].Lane2, &stages[k].Lane3})
            for (const game::LaneEntry& e : game::ParseLane(*cell)) {
                kinds.insert(e.kind);
                boss |= e.boss;
            }
        // Compares both ways: a missing boss on stage 10 and a stray one on stage 11 each count as
        // a problem.
        if (boss != ((k + 1) % 10 == 0)) {
            std::fprintf(stderr, "balance_gen: stage %zu %s a boss\n", k + 1,
                         boss ? "has" : "lacks");
            ++problems;
        }
    }
    // The set holds distinct kinds from all lanes of all stages, and a boss's kind counts like any
    // other.
    if (static_cast<int>(kinds.size()) != kEnemyKinds) {
        std::fprintf(stderr, "balance_gen: only %zu enemy kinds appear in the stages\n",
                     kinds.size());
        ++problems;
    }
    return problems;
}

// Works in three steps: write all tables, load them back from the same folder under the same
// names, then check them. Returns the exit status, 0 or 1.
int Run(const std::filesystem::path& outDir) {
    // With an error code the call doesn't throw, and a folder that already exists is no error.
    std::error_code ec;
    std::filesystem::create_directories(outDir, ec);
    if (ec) {
        std::fprintf(stderr, "balance_gen: cannot create %s: %s\n", outDir.string().c_str(),
                     ec.message().c_str());
        return 1;
    }
    const game::GameDataFiles files = FilesIn();
    // Each result is joined with &= rather than &&, so a failed write doesn't stop the later ones
    // and one run reports every file that can't be written.
    bool ok = WriteFile(outDir / files.dataHeroText, HeroTable());
    ok &= WriteFile(outDir / files.dataSkill1HeroText, SkillTable(1));
    ok &= WriteFile(outDir / files.dataSkill2HeroText, SkillTable(2));
    ok &= WriteFile(outDir / files.dataStageText, StageTable());
    for (int kind = 0; kind < kEnemyKinds; ++kind)
        ok &= WriteFile(outDir / files.dataEnemyText[kind], EnemyTable(kind));
    ok &= WriteFile(outDir / files.dataGoldText, GoldTable());
    // Loading after a failed write could read a stale table from an earlier run and pass the
    // checks with it.
    if (!ok) return 1;

    const game::GameTables tables = game::LoadGameData(outDir, files);
    // The game's own limits (mana cap, lane slots), with the sizes this generator writes.
    game::TableRequirements req = game::GameTableRequirements(kPuzzleLevels);
    // These three sizes replace whatever the game's requirements hold, so the check asks for
    // exactly the rows the loops above wrote.
    req.maxStage = kStages;
    req.skillMaxLevel = kSkillLevels;
    req.maxHeroLevel = kHeroLevels;
    const auto problems = game::CheckTablesComplete(tables, req);
    for (const auto& problem : problems) std::fprintf(stderr, "balance_gen: %s\n", problem.c_str());
    // Runs even when the completeness check found problems, so both lists are printed before the
    // status is decided.
    const int goals = CheckBalanceGoals(tables);
    return problems.empty() && goals == 0 ? 0 : 1;
}

}  // namespace
}  // namespace tools::balance

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: balance_gen OUTDIR\n");
        return 2;
    }
    // Exceptions end here as a message and status 1, among them those Number and Row throw for a
    // value or cell that can't be written.
    try {
        return tools::balance::Run(argv[1]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "balance_gen: %s\n", e.what());
        return 1;
    }
}
