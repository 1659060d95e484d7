/*
 * Connects file names, the CSV parser and the typed tables. Each load method passes LoadFile a
 * lambda that fills one member of the GameTables given to the constructor. LoadFile reads the
 * text, parses it and returns the table's own verdict. LoadGameData runs all four methods on a new
 * GameTables and returns it whether or not they succeeded.
 */
#include "game/data/load_data_helper.h"

#include <string>
#include <utility>

#include "engine/log/log.h"

namespace game {
namespace {

// Reads one file and hands its rows to `load`. A missing file counts as a failed load; a file
// with a header only is a valid, empty table (the completeness check judges its size).
template <typename Load>
bool LoadFile(const std::filesystem::path& assetsDir, const std::string& fileName, Load load) {
    const std::filesystem::path path = assetsDir / fileName;
    std::string text;
    // Returning here skips `load`, so the table keeps whatever it held before.
    if (!ReadTextFile(path, text)) return false;
    // The full path becomes the `source` that the tables put in their row errors. The parsed rows
    // live only for this call; the records hold their own copies of the values.
    return load(CSVReader::Read(text), path.string());
}

}  // namespace

// The tables are held by reference and filled in place, while the folder and the file names are
// stored in the helper itself.
LoadDataHelper::LoadDataHelper(GameTables& tables, std::filesystem::path assetsDir,
                               GameDataFiles files)
    : tables_(tables), assetsDir_(std::move(assetsDir)), files_(std::move(files)) {}

bool LoadDataHelper::LoadDataGold() {
    return LoadFile(assetsDir_, files_.dataGoldText, [&](const auto& rows, const auto& source) {
        return tables_.dataGoldPuzzle.LoadListGold(rows, source);
    });
}

bool LoadDataHelper::LoadDataEnemy() {
    bool ok = true;
    for (int kind = 0; kind < kEnemyKinds; ++kind) {
        // `&=` on a bool still evaluates its right side, unlike `&&`, so a failure for kind 2 does
        // not keep kinds 3 to 9 from loading, and one failure is enough to make the result false.
        ok &= LoadFile(assetsDir_, files_.dataEnemyText[kind],
                       [&](const auto& rows, const auto& source) {
                           return tables_.enemyProperties[kind].LoadDataEnemy(rows, source);
                       });
    }
    return ok;
}

bool LoadDataHelper::LoadDataHero() {
    bool ok = LoadFile(assetsDir_, files_.dataHeroText, [&](const auto& rows, const auto& source) {
        return tables_.heroProperties.LoadDataHero(rows, source);
    });
    // The skill tables load even if the hero table failed. Both are of the same type, so only the
    // pairing of file and member here keeps them apart.
    ok &=
        LoadFile(assetsDir_, files_.dataSkill1HeroText, [&](const auto& rows, const auto& source) {
            return tables_.dataSkill1Hero.LoadDataHero(rows, source);
        });
    ok &=
        LoadFile(assetsDir_, files_.dataSkill2HeroText, [&](const auto& rows, const auto& source) {
            return tables_.dataSkill2Hero.LoadDataHero(rows, source);
        });
    return ok;
}

bool LoadDataHelper::LoadDataStage() {
    return LoadFile(assetsDir_, files_.dataStageText, [&](const auto& rows, const auto& source) {
        return tables_.stageProperties.LoadDataStage(rows, source);
    });
}

GameTables LoadGameData(const std::filesystem::path& assetsDir, const GameDataFiles& files) {
    GameTables tables;
    LoadDataHelper loader(tables, assetsDir, files);
    bool ok = loader.LoadDataGold();
    ok &= loader.LoadDataEnemy();
    ok &= loader.LoadDataHero();
    ok &= loader.LoadDataStage();
    // A summary only: the tables are returned with whatever rows were read.
    if (!ok) engine::log::Error("game data under {} did not load completely", assetsDir.string());
    return tables;
}

}  // namespace game
