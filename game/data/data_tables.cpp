/*
 * Copies parsed CSV rows into typed records. Each table's load method supplies a lambda that pairs
 * column names with record members, and LoadRows runs it once per row through a fresh RowReader.
 * The reader remembers a fault instead of stopping the lambda, so one check after the lambda
 * covers the whole row.
 */
#include "game/data/data_tables.h"

#include "engine/log/log.h"
#include "game/data/row_reader.h"

namespace game {
namespace {

// Fills `list` with one record per row until a row fails; `read` reads one record's columns.
template <typename Record, typename ReadRecord>
bool LoadRows(std::vector<Record>& list, const CSVReader::Rows& rows, std::string_view source,
              ReadRecord read) {
    // Dropping the old records first means a repeated load replaces the table, even when its first
    // row fails.
    list = {};
    list.reserve(rows.size());
    for (const CSVRow& row : rows) {
        RowReader reader(row);
        Record record;
        read(reader, record);
        if (!reader.Ok()) {
            engine::log::Error(
                "{}: row at line {}: column \"{}\" {}; the table stops after {} rows", source,
                row.line, reader.FaultColumn(), reader.FaultReason(), list.size());
            // The failed record is never appended. If the third row is bad, the list keeps two
            // records and the message says the table stops after 2 rows. Skipping the row instead
            // would shift every later record, and lookups go by position.
            return false;
        }
        list.push_back(std::move(record));
    }
    return true;
}

}  // namespace

bool DataHeroAdv::LoadDataHero(const CSVReader::Rows& rows, std::string_view source) {
    return LoadRows(listdataHero, rows, source, [](RowReader& r, HeroProperties& p) {
        r.Int("Level", p.Level);
        r.Real("Exp", p.Exp);
        r.Real("Atk", p.Atk);
        r.Real("Def", p.Def);
        r.Real("Hp", p.Hp);
        r.Real("CritRate", p.CritRate);
        // The string has to match the file's header exactly; the member is spelled differently,
        // here and for the upgrade price.
        r.Real("CritDam", p.CritDame);
        r.Real("GoldUpgrade", p.GoldUpgradle);
    });
}

bool DataSkillHero::LoadDataHero(const CSVReader::Rows& rows, std::string_view source) {
    return LoadRows(listdataSkillHero, rows, source, [](RowReader& r, SkillHeroProperties& p) {
        // The order of these calls decides which column is reported when a row has several bad
        // cells: the first one read wins.
        r.Int("Level_skill", p.Level_skill);
        r.Real("Mana_use", p.Mana_use);
        r.Real("Cooldown", p.Cooldown);
        r.Real("Dam_skill", p.Dam_skill);
        r.Real("gold_upgrade", p.gold_upgrade);
    });
}

bool DataStage::LoadDataStage(const CSVReader::Rows& rows, std::string_view source) {
    return LoadRows(listdataStage, rows, source, [](RowReader& r, StageProperties& p) {
        r.Int("Stage", p.Stage);
        r.Real("ExpPerMin", p.ExpPerMin);
        r.Real("GoldPerMin", p.GoldPerMin);
        // Text takes a cell as it stands, so an empty lane passes and a malformed one does not
        // stop the load.
        r.Text("Reward", p.Reward);
        r.Text("Lane1", p.Lane1);
        r.Text("Lane2", p.Lane2);
        r.Text("Lane3", p.Lane3);
    });
}

bool DataEnemy::LoadDataEnemy(const CSVReader::Rows& rows, std::string_view source) {
    return LoadRows(listdata, rows, source, [](RowReader& r, EnemyProperties& p) {
        r.Int("Level", p.Level);
        r.Real("Atk", p.Atk);
        r.Real("Hp", p.Hp);
    });
}

bool DataGoldPuzzle::LoadListGold(const CSVReader::Rows& rows, std::string_view source) {
    return LoadRows(listGold, rows, source, [](RowReader& r, DataGold& p) {
        r.Int("Level", p.Level);
        // Gold is read as an int, so a cell such as "12.5" ends the load at that row.
        r.Int("Gold", p.Gold);
    });
}

}  // namespace game
