#pragma once
// Every balance number of the game's data tables comes from the functions declared here, and
// only from them (docs/balance.md lists the same formulas in short). Values are rounded here,
// so the written tables hold exactly what the formulas give.

#include <array>
#include <string>

namespace tools::balance {

inline constexpr int kHeroLevels = 600;  // upgrade levels and experience thresholds
inline constexpr int kSkillLevels = 20;  // the skill cards' maxlevel
inline constexpr int kStages = 200;      // the adventure's last stage
inline constexpr int kEnemyKinds = 10;
inline constexpr int kEnemyLevels = kStages;  // enemies fight at their stage's number
inline constexpr int kPuzzleLevels = 100;

struct HeroLevel {
    double exp;  // total experience at which this experience level is reached
    double atk, def, hp;
    double critRate;     // fraction
    double critDam;      // multiple of attack
    double goldUpgrade;  // price of the upgrade to the next level
};
HeroLevel Hero(int level);

struct SkillLevel {
    double manaUse, cooldown, damSkill, goldUpgrade;
};
// skill: 1 (the single-lane strike) or 2 (the all-lanes strike).
SkillLevel Skill(int skill, int level);

struct StageRow {
    double expPerMin, goldPerMin;
    std::string reward;                // what one clear pays, for people reading the table
    std::array<std::string, 3> lanes;  // lane cells in the lane grammar
};
StageRow Stage(int stage);

struct EnemyLevel {
    double atk, hp;
};
EnemyLevel Enemy(int kind, int level);

int PuzzleGold(int level);

// The hero upgrade level the curves are drawn for at stage n: 2.5 levels a stage (experience
// level n / 2 and the cap of 5 upgrades per experience level allow it), at least level 1.
inline int IntendedHeroLevel(int stage) {
    const int level = (stage * 5 + 1) / 2;
    return level < 1 ? 1 : (level > kHeroLevels ? kHeroLevels : level);
}

}  // namespace tools::balance
