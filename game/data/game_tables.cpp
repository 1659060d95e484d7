#include "game/data/game_tables.h"

#include <string>

#include "engine/log/log.h"

namespace game {
namespace {

// Reads one file and hands its rows to `load`. A missing file counts as a failed load; a file
// with a header only is a valid, empty table (the completeness check judges its size).
template <typename Load>
bool LoadFile(const std::filesystem::path& assetsDir, const std::string& fileName, Load load) {
    const std::filesystem::path path = assetsDir / fileName;
    std::string text;
    if (!ReadTextFile(path, text)) return false;
    return load(CSVReader::Read(text), path.string());
}

}  // namespace

bool LoadDataGold(GameTables& tables, const std::filesystem::path& assetsDir,
                  const GameDataFiles& files) {
    return LoadFile(assetsDir, files.dataGoldText, [&](const auto& rows, const auto& source) {
        return tables.dataGoldPuzzle.LoadListGold(rows, source);
    });
}

bool LoadDataEnemy(GameTables& tables, const std::filesystem::path& assetsDir,
                   const GameDataFiles& files) {
    bool ok = true;
    for (int kind = 0; kind < kEnemyKinds; ++kind) {
        ok &= LoadFile(assetsDir, files.dataEnemyText[kind],
                       [&](const auto& rows, const auto& source) {
                           return tables.enemyProperties[kind].LoadDataEnemy(rows, source);
                       });
    }
    return ok;
}

bool LoadDataHero(GameTables& tables, const std::filesystem::path& assetsDir,
                  const GameDataFiles& files) {
    bool ok = LoadFile(assetsDir, files.dataHeroText, [&](const auto& rows, const auto& source) {
        return tables.heroProperties.LoadDataHero(rows, source);
    });
    ok &= LoadFile(assetsDir, files.dataSkill1HeroText, [&](const auto& rows, const auto& source) {
        return tables.dataSkill1Hero.LoadDataHero(rows, source);
    });
    ok &= LoadFile(assetsDir, files.dataSkill2HeroText, [&](const auto& rows, const auto& source) {
        return tables.dataSkill2Hero.LoadDataHero(rows, source);
    });
    return ok;
}

bool LoadDataStage(GameTables& tables, const std::filesystem::path& assetsDir,
                   const GameDataFiles& files) {
    return LoadFile(assetsDir, files.dataStageText, [&](const auto& rows, const auto& source) {
        return tables.stageProperties.LoadDataStage(rows, source);
    });
}

GameTables LoadGameData(const std::filesystem::path& assetsDir, const GameDataFiles& files) {
    GameTables tables;
    bool ok = LoadDataGold(tables, assetsDir, files);
    ok &= LoadDataEnemy(tables, assetsDir, files);
    ok &= LoadDataHero(tables, assetsDir, files);
    ok &= LoadDataStage(tables, assetsDir, files);
    if (!ok) engine::log::Error("game data under {} did not load completely", assetsDir.string());
    return tables;
}

}  // namespace game
