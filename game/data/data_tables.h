#pragma once
// The typed tables of the adventure mode and of the puzzle rewards, each filled from one CSV
// file. Every table is read by position: record k (from 0) describes number k + 1 (hero level,
// skill level, stage, enemy level, puzzle level). The number column of each file is read into
// the record but lookups never consult it.
//
// Each load operation replaces the list with a new one and appends one record per row in order.
// A row that lacks a column or holds a number that does not parse stops the load at that row:
// the rows before it stay, and the fault is logged with the file, the line and the column. The
// operation then returns false.

#include <string>
#include <string_view>
#include <vector>

#include "game/data/csv_reader.h"

namespace game {

// One hero level. Read by upgrade level for the fighting stats and the price, and by
// experience level for `Exp`.
struct HeroProperties {
    int Level = 0;            // "Level"
    double Exp = 0;           // "Exp": total experience at which the experience level is k+1
    double Atk = 0;           // "Atk"
    double Def = 0;           // "Def"
    double Hp = 0;            // "Hp"
    double CritRate = 0;      // "CritRate": chance of a critical hit, a fraction
    double CritDame = 0;      // "CritDam": critical damage as a multiple of attack
    double GoldUpgradle = 0;  // "GoldUpgrade": price of the upgrade from level k+1 to k+2
};

struct DataHeroAdv {
    std::vector<HeroProperties> listdataHero;
    bool LoadDataHero(const CSVReader::Rows& rows, std::string_view source);
};

// One skill level of one of the hero's two skills.
struct SkillHeroProperties {
    int Level_skill = 0;      // "Level_skill"
    double Mana_use = 0;      // "Mana_use"
    double Cooldown = 0;      // "Cooldown": seconds
    double Dam_skill = 0;     // "Dam_skill": damage as a multiple of hero attack
    double gold_upgrade = 0;  // "gold_upgrade": price of the upgrade to the next level
};

struct DataSkillHero {
    std::vector<SkillHeroProperties> listdataSkillHero;
    bool LoadDataHero(const CSVReader::Rows& rows, std::string_view source);
};

// One adventure stage. The lane cells follow the lane grammar of lane.h.
struct StageProperties {
    int Stage = 0;          // "Stage"
    double ExpPerMin = 0;   // "ExpPerMin"
    double GoldPerMin = 0;  // "GoldPerMin"
    std::string Reward;     // "Reward": kept, not used by the game
    std::string Lane1;      // "Lane1"
    std::string Lane2;      // "Lane2"
    std::string Lane3;      // "Lane3"
};

struct DataStage {
    std::vector<StageProperties> listdataStage;
    bool LoadDataStage(const CSVReader::Rows& rows, std::string_view source);
};

// One level of one enemy kind. A boss has twice this health.
struct EnemyProperties {
    int Level = 0;   // "Level"
    double Atk = 0;  // "Atk"
    double Hp = 0;   // "Hp"
};

struct DataEnemy {
    std::vector<EnemyProperties> listdata;
    bool LoadDataEnemy(const CSVReader::Rows& rows, std::string_view source);
};

// The coins paid for winning (or skipping) one puzzle level.
struct DataGold {
    int Level = 0;  // "Level"
    int Gold = 0;   // "Gold"
};

struct DataGoldPuzzle {
    std::vector<DataGold> listGold;
    bool LoadListGold(const CSVReader::Rows& rows, std::string_view source);
};

}  // namespace game
