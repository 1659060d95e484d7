/*
 * Maps the table names used on templates to the members of GameTables. The Named specializations
 * hold the name list for each table type; FindTable searches that list and TableNames prints it,
 * so lookup and error message cannot disagree.
 */
#include "game/data/game_tables.h"

#include <string>
#include <utility>
#include <vector>

namespace game {
namespace {

// Declared without a general body: a new table type needs its own specialization here and a
// LATCH_TABLE_TYPE line below. The pointers lead into `t`, so they are valid only while it lives.
template <typename T>
std::vector<std::pair<std::string, const T*>> Named(const GameTables& t);

template <>
std::vector<std::pair<std::string, const DataGoldPuzzle*>> Named(const GameTables& t) {
    return {{"dataGoldPuzzle", &t.dataGoldPuzzle}};
}
template <>
std::vector<std::pair<std::string, const DataEnemy*>> Named(const GameTables& t) {
    std::vector<std::pair<std::string, const DataEnemy*>> out;
    // The number appended is the array index, so "enemyProperties3" leads to enemyProperties[3].
    for (int kind = 0; kind < kEnemyKinds; ++kind)
        out.emplace_back("enemyProperties" + std::to_string(kind), &t.enemyProperties[kind]);
    return out;
}
template <>
std::vector<std::pair<std::string, const DataHeroAdv*>> Named(const GameTables& t) {
    return {{"heroProperties", &t.heroProperties}};
}
template <>
std::vector<std::pair<std::string, const DataStage*>> Named(const GameTables& t) {
    return {{"stageProperties", &t.stageProperties}};
}
template <>
std::vector<std::pair<std::string, const DataSkillHero*>> Named(const GameTables& t) {
    return {{"dataSkill1Hero", &t.dataSkill1Hero}, {"dataSkill2Hero", &t.dataSkill2Hero}};
}

}  // namespace

template <typename T>
const T* FindTable(const GameTables& tables, std::string_view name) {
    for (const auto& [n, table] : Named<T>(tables))
        if (n == name) return table;
    return nullptr;
}

template <typename T>
std::string TableNames() {
    // Named needs some GameTables to point into, but only the names are read here, so one empty
    // instance serves every call.
    static const GameTables empty;
    std::string out;
    for (const auto& [n, table] : Named<T>(empty)) out += (out.empty() ? "" : ", ") + n;
    return out;
}

// The template bodies are in this source file, so other files can link only against the types
// instantiated here.
#define LATCH_TABLE_TYPE(T)                                              \
    template const T* FindTable<T>(const GameTables&, std::string_view); \
    template std::string TableNames<T>();
LATCH_TABLE_TYPE(DataGoldPuzzle)
LATCH_TABLE_TYPE(DataEnemy)
LATCH_TABLE_TYPE(DataHeroAdv)
LATCH_TABLE_TYPE(DataStage)
LATCH_TABLE_TYPE(DataSkillHero)
#undef LATCH_TABLE_TYPE

}  // namespace game
