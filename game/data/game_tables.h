#pragma once
// Every data table of the game, filled from the CSV files under assets/data/ at start-up. The
// home scene's table holder and the objects that use the enemy and puzzle gold tables take
// their tables from one GameTables.

#include <array>
#include <filesystem>
#include <string>

#include "game/data/data_tables.h"

namespace game {

inline constexpr int kEnemyKinds = 10;

// Where each table's file lives, relative to the assets folder.
struct GameDataFiles {
    std::string dataGoldText = "data/gold_puzzle.csv";
    std::array<std::string, kEnemyKinds> dataEnemyText = {
        "data/enemy0.csv", "data/enemy1.csv", "data/enemy2.csv", "data/enemy3.csv",
        "data/enemy4.csv", "data/enemy5.csv", "data/enemy6.csv", "data/enemy7.csv",
        "data/enemy8.csv", "data/enemy9.csv"};
    std::string dataHeroText = "data/hero.csv";
    std::string dataStageText = "data/stage.csv";
    std::string dataSkill1HeroText = "data/skill1.csv";
    std::string dataSkill2HeroText = "data/skill2.csv";
};

// The fifteen tables.
struct GameTables {
    DataGoldPuzzle dataGoldPuzzle;
    std::array<DataEnemy, kEnemyKinds> enemyProperties;  // indexed by enemy kind
    DataHeroAdv heroProperties;
    DataStage stageProperties;
    DataSkillHero dataSkill1Hero;
    DataSkillHero dataSkill2Hero;
};

// Each fills its tables from their files below `assetsDir` and returns false when any file is
// missing or stops early (the fault is logged with the file, line and column).
bool LoadDataGold(GameTables& tables, const std::filesystem::path& assetsDir,
                  const GameDataFiles& files = {});
// The ten enemy tables, kind 0 first.
bool LoadDataEnemy(GameTables& tables, const std::filesystem::path& assetsDir,
                   const GameDataFiles& files = {});
// The hero table, then the first-skill and second-skill tables.
bool LoadDataHero(GameTables& tables, const std::filesystem::path& assetsDir,
                  const GameDataFiles& files = {});
bool LoadDataStage(GameTables& tables, const std::filesystem::path& assetsDir,
                   const GameDataFiles& files = {});

// All of the above. Faults are logged; whatever loaded is returned, so CheckTablesComplete
// can say what is missing.
GameTables LoadGameData(const std::filesystem::path& assetsDir, const GameDataFiles& files = {});

}  // namespace game
