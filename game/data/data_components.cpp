/*
 * Lets templates name the tables a DataManager uses. Each setter stores only the name; the table
 * pointer stays as it was until DataManager::Awake looks the name up, so a name set after that has
 * no effect on the pointer.
 */
#include "game/data/data_components.h"

#include <string>

#include "engine/templates/component_registry.h"
#include "game/data/data_manager.h"

namespace game {

void RegisterDataComponents(engine::ComponentRegistry& registry) {
    registry.Register<DataManager>("DataManager")
        .Setter<std::string>("dataSkill1Hero",
                             [](DataManager& d, std::string n) { d.dataSkill1Hero.name = n; })
        .Setter<std::string>("dataSkill2Hero",
                             [](DataManager& d, std::string n) { d.dataSkill2Hero.name = n; })
        .Setter<std::string>("dataHeroAdv",
                             [](DataManager& d, std::string n) { d.dataHeroAdv.name = n; })
        .Setter<std::string>("dataStage",
                             [](DataManager& d, std::string n) { d.dataStage.name = n; });
}

}  // namespace game
