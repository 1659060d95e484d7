#include "tools/balance/balance_formulas.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace tools::balance {
namespace {

double Round(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

// Hero and enemies grow on the same curve, offset so that a hero about 2.5 upgrade levels per
// stage keeps pace: 1.008^2.5 x 1.1^(2.5/50) ~ 1.025 per stage.
double HeroGrowth(int level) {
    const int band = level / 50;  // the look changes at every multiple of 50; stats jump with it
    return std::pow(1.008, level - 1) * std::pow(1.1, band);
}

double EnemyGrowth(int level) {
    return std::pow(1.025, level - 1);
}

}  // namespace

HeroLevel Hero(int level) {
    const double g = HeroGrowth(level);
    HeroLevel h;
    // Level 2 at 10 experience: the first stage pays exactly that, and the first-play HUD reads
    // "0/10".
    h.exp = level == 1 ? 0 : std::round(10 * std::pow(level - 1, 2.2));
    h.atk = Round(20 * g, 1);
    h.def = Round(3 * g, 1);
    h.hp = std::round(500 * g);
    h.critRate = Round(0.05 + 0.01 * ((level - 1) / 20), 2);  // +1 % every 20 levels
    h.critDam = Round(1.5 + 0.05 * ((level - 1) / 10), 2);    // +0.05x every 10 levels
    h.goldUpgrade = std::round(250 * std::pow(1.01, level - 1));
    return h;
}

SkillLevel Skill(int skill, int level) {
    const int k = level - 1;
    SkillLevel s;
    if (skill == 1) {
        s.damSkill = Round(2.2 + 0.1 * k, 2);
        s.manaUse = Round(40 - 0.5 * k, 1);
        s.cooldown = Round(10 - 0.2 * k, 1);
        s.goldUpgrade = std::round(500 * std::pow(1.25, k));
    } else {
        s.damSkill = Round(2.5 + 0.15 * k, 2);
        s.manaUse = Round(60 - 1.0 * k, 1);
        s.cooldown = Round(15 - 0.3 * k, 1);
        s.goldUpgrade = std::round(2000 * std::pow(1.25, k));
    }
    return s;
}

StageRow Stage(int stage) {
    StageRow row;
    row.expPerMin = Round(1 + 0.08 * (stage - 1), 2);
    row.goldPerMin = Round(5 * std::pow(1.015, stage - 1), 2);
    // The stage reward pays ten minutes of the whole per-minute rates.
    row.reward = fmt::format("{} coins|{} exp", 10 * static_cast<int>(row.goldPerMin),
                             10 * static_cast<int>(row.expPerMin));

    const bool bossStage = stage % 10 == 0;
    const int unlockedKinds = std::min(kEnemyKinds, 2 + (stage - 1) / 10);
    const int regularLanes = bossStage ? 2 : 3;
    const int regulars = std::min(3 * regularLanes, 1 + (stage - 1) / 12);
    std::array<std::vector<std::string>, 3> lanes;
    for (int j = 0; j < regulars; ++j) {
        const int kind = (stage - 1 + j) % unlockedKinds;
        lanes[j % regularLanes].push_back(fmt::format("{}_{}", kind, stage));
    }
    // Every tenth stage ends with a boss alone in the last lane, the kinds taking turns.
    if (bossStage) lanes[2].push_back(fmt::format("B{}_{}", (stage / 10 - 1) % kEnemyKinds, stage));
    for (int lane = 0; lane < 3; ++lane)
        row.lanes[lane] = fmt::format("{}", fmt::join(lanes[lane], ";"));
    return row;
}

EnemyLevel Enemy(int kind, int level) {
    const double g = EnemyGrowth(level);
    return {Round(5 * (1 + 0.06 * kind) * g, 1), Round(50 * (1 + 0.08 * kind) * g, 1)};
}

int PuzzleGold(int level) {
    // Past level 60 the pay stops rising: with a hundred levels the daily player's puzzle coins
    // would otherwise bring stage 200 before day 20.
    const int gold = 400 + 80 * (std::min(level, 60) - 1);
    return level % 5 == 0 ? 2 * gold : gold;  // the level closing each run of five pays double
}

}  // namespace tools::balance
