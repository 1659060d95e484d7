#pragma once
// Every data table of the game and where its file lives below the assets folder. The tables
// are filled once at start-up by LoadDataHelper and only read afterwards: the home scene's
// table holder (DataManager) hands out the hero, skill and stage tables, and the objects that
// use the enemy and puzzle gold tables name them on their templates.

#include <array>
#include <string>
#include <string_view>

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

// The table of type T that `name` names, or null. Names are GameTables' member names, with
// the enemy kind appended for the enemy tables: "dataGoldPuzzle", "enemyProperties0" ..
// "enemyProperties9", "heroProperties", "stageProperties", "dataSkill1Hero", "dataSkill2Hero".
// Templates name the tables their objects read this way.
template <typename T>
const T* FindTable(const GameTables& tables, std::string_view name);

// All names FindTable<T> knows, comma separated, for messages.
template <typename T>
std::string TableNames();

}  // namespace game
