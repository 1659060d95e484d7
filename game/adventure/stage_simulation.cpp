/*
 * Reduces a stage row to a few sums and derives both kill times from them. SimulateStage cuts each
 * lane cell at its semicolons, EnemyOf turns each piece into a table row, and the rows feed the
 * damage sum, the enemy count and the largest health per lane. A bad entry is logged and skipped,
 * so the rest of the stage still counts. Nothing is kept between calls: apart from the log and the
 * caller's lane texts, the result depends on the arguments alone.
 */
#include "game/adventure/stage_simulation.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "engine/log/log.h"
#include "game/data/lane.h"

namespace game {
namespace {

bool Digits(std::string_view text, int& out) {
    if (text.empty()) return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // from_chars takes a leading minus by itself, so the sign is refused here. Comparing `end`
    // with the end of the text refuses leftovers such as "4x".
    return ec == std::errc() && end == text.data() + text.size() && text.front() != '-' &&
           text.front() != '+';
}

// One entry "B4_15" without allocating: the step runs for every stage of a run.
bool ParseEntry(std::string_view text, LaneEntry& entry) {
    // "B4_15" gives boss, kind 4, level 15; "2_3" gives kind 2, level 3 and no boss. On false the
    // entry may be half filled and must not be used.
    entry.boss = !text.empty() && text.front() == 'B';
    if (entry.boss) text.remove_prefix(1);
    const size_t underscore = text.find('_');
    return underscore != std::string_view::npos && Digits(text.substr(0, underscore), entry.kind) &&
           Digits(text.substr(underscore + 1), entry.level);
}

// What is wrong with an entry, worded as the stage table's check words it.
std::string Fault(std::string_view text) {
    if (text.empty()) return "an empty entry (a stray \";\")";
    std::string fault;
    ParseLane(text, &fault);
    return fault;
}

// The table row an entry names, or null (logged) when it does not parse or names nothing.
const EnemyProperties* EnemyOf(std::string_view text, const EnemyTablesByKind& dataEnemy, int stage,
                               size_t lane) {
    LaneEntry entry;
    if (!ParseEntry(text, entry)) {
        engine::log::Error("background battle, stage {} Lane{}: {}", stage, lane + 1, Fault(text));
        return nullptr;
    }
    // Digits lets no negative kind through, so the upper bound is the only check needed before
    // indexing.
    const DataEnemy* table =
        entry.kind < kEnemyKinds ? dataEnemy[static_cast<size_t>(entry.kind)] : nullptr;
    if (!table || entry.level < 1 || entry.level > static_cast<int>(table->listdata.size())) {
        engine::log::Error("background battle, stage {} Lane{}: entry \"{}\" names {} of kind {}",
                           stage, lane + 1, text, table ? "a level beyond the table" : "no table",
                           entry.kind);
        return nullptr;
    }
    return &table->listdata[static_cast<size_t>(entry.level - 1)];
}

}  // namespace

StageSimulation SimulateStage(const StageProperties& row, const EnemyTablesByKind& dataEnemy,
                              HeroStartValues hero, int stage, const LaneTexts& laneTexts) {
    const double A = hero.startatk, D = hero.startdef, H = hero.starthp;
    const std::array<std::string_view, 3> lanes{row.Lane1, row.Lane2, row.Lane3};
    int n = 0;
    double S = 0;
    std::array<double, 3> M{};
    for (size_t lane = 0; lane < lanes.size(); ++lane) {
        std::vector<std::string>* texts = laneTexts[lane];
        if (texts) texts->clear();
        const std::string_view cell = lanes[lane];
        if (cell.empty()) continue;
        for (size_t start = 0;;) {
            const size_t end = cell.find(';', start);
            const std::string_view text =
                cell.substr(start, end == std::string_view::npos ? end : end - start);
            if (texts) texts->emplace_back(text);
            // "2_3;B4_15" makes two passes. A trailing ";" makes one more with an empty text,
            // which EnemyOf logs and answers with null, so front() below is never called on it.
            if (const EnemyProperties* enemy = EnemyOf(text, dataEnemy, stage, lane)) {
                const double a = enemy->Atk;
                const double h = text.front() == 'B' ? enemy->Hp * 2 : enemy->Hp;
                // With D = 50, an Atk of 80 adds 80 and an Atk of 30 adds 60. Then S = 140, n = 2
                // and P = 140 - 100 = 40, which is 30 from the first enemy and the minimum 10 from
                // the second.
                S += a > D ? a : D + 10;
                n += 1;
                M[lane] = std::max(M[lane], h);
            }
            if (end == std::string_view::npos) break;
            start = end + 1;
        }
    }
    // `n` counts just the entries that reached S, so each term has its D taken off once. The
    // fallback of 10 also keeps the division below from dividing by zero when the lanes are empty.
    const double P = S > D * n ? S - D * n : 10;
    StageSimulation out;
    out.timeKillHero = static_cast<float>(H / P * 2.2);
    out.timeKillEnemy = static_cast<float>((M[0] + M[1] + M[2]) / A * 1.3);
    for (size_t lane = 0; lane < 3; ++lane)
        out.timeKillLane[lane] = static_cast<float>(M[lane] / A * 1.3);
    // Compared as stored, so a reader of the two times always agrees with the outcome.
    out.result = out.timeKillEnemy <= out.timeKillHero;
    return out;
}

}  // namespace game
