#pragma once
// The home scene's table holder: the adventure's consumers (battle controller, hero, lanes,
// background battle, adventure screens) take the hero, skill and stage tables from
// `DataManager::instance`. Its template names each table (FindTable names); the tables come
// from the World's GameTables and are never changed while the game runs.
//
// The first DataManager to wake becomes `instance`; a later one, while that one lives,
// destroys its own object. It belongs to the home scene and dies with it.

#include <string>

#include "game/core/singleton_mono.h"
#include "game/data/game_tables.h"

namespace game {

// One table named on a template, found when its holder wakes.
template <typename T>
struct TableRef {
    std::string name;
    const T* table = nullptr;

    explicit operator bool() const { return table != nullptr; }
    const T* operator->() const { return table; }
    const T& operator*() const { return *table; }
};

class DataManager : public SingletonMono<DataManager> {
  public:
    TableRef<DataSkillHero> dataSkill1Hero;
    TableRef<DataSkillHero> dataSkill2Hero;
    TableRef<DataHeroAdv> dataHeroAdv;
    TableRef<DataStage> dataStage;

    // Registers as the instance (or leaves) and finds the four tables; a table that cannot
    // be found is logged with its field and name and stays null.
    void Awake() override;
};

}  // namespace game
