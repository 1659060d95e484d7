#pragma once
// Fills the game's tables from their CSV files: each text (a file below the assets folder) is
// paired with the table it fills. The game runs it once at start-up; nothing reloads a table
// while the game runs.
//
//   GameTables tables;
//   LoadDataHelper loader(tables, assetsDir);
//   loader.LoadDataHero();  // hero, then first skill, then second skill
//
// Each operation returns false when a file is missing or stops early; the fault is logged
// with the file, line and column, and the rows read before it stay in the table.

#include <filesystem>

#include "game/data/game_tables.h"

namespace game {

class LoadDataHelper {
  public:
    // The pairs: every text of `files` fills its table of `tables`. Both must outlive the
    // helper.
    LoadDataHelper(GameTables& tables, std::filesystem::path assetsDir, GameDataFiles files = {});

    // The puzzle gold table.
    bool LoadDataGold();
    // The ten enemy tables, kind 0 first; every kind is tried even when one fails.
    bool LoadDataEnemy();
    // The hero table, then the first-skill table, then the second-skill table.
    bool LoadDataHero();
    // The stage table.
    bool LoadDataStage();

    const GameDataFiles& Files() const { return files_; }

  private:
    GameTables& tables_;
    std::filesystem::path assetsDir_;
    GameDataFiles files_;
};

// All four operations. Faults are logged; whatever loaded is returned, so the completeness
// check (table_check.h) can say what is missing.
GameTables LoadGameData(const std::filesystem::path& assetsDir, const GameDataFiles& files = {});

}  // namespace game
