/*
 * Turns the table names stored on a DataManager into pointers into the World's GameTables, once,
 * when the component wakes.
 */
#include "game/data/data_manager.h"

#include "engine/core/object.h"
#include "engine/log/log.h"

namespace game {
namespace {

template <typename T>
void Resolve(const GameTables* tables, TableRef<T>& ref, const char* field,
             const std::string& owner) {
    // Cleared first, so both failure paths leave the reference false when tested as a bool.
    ref.table = nullptr;
    if (!tables) {
        engine::log::Error("{}: DataManager.{}: the game's tables are not loaded", owner, field);
        return;
    }
    ref.table = FindTable<T>(*tables, ref.name);
    if (!ref.table)
        engine::log::Error("{}: DataManager.{}: no table named \"{}\" (tables of this kind: {})",
                           owner, field, ref.name, TableNames<T>());
}

}  // namespace

void DataManager::Awake() {
    // The base call must come first, because the test below relies on it having settled which
    // object is `instance`. Without GameTables, each of the four fields logs its own error.
    SingletonMono<DataManager>::Awake();
    if (instance.Get() != this) return;  // a later copy: its object is on its way out
    const auto* tables = GetWorld().GetServices().Get<GameTables>();
    const std::string& owner = GetObject().Name();
    Resolve(tables, dataSkill1Hero, "dataSkill1Hero", owner);
    Resolve(tables, dataSkill2Hero, "dataSkill2Hero", owner);
    Resolve(tables, dataHeroAdv, "dataHeroAdv", owner);
    Resolve(tables, dataStage, "dataStage", owner);
}

}  // namespace game
