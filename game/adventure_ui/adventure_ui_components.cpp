#include "game/adventure_ui/adventure_ui_components.h"

#include "engine/templates/component_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/adventure_ui/btn_adventure.h"

namespace game {

void RegisterAdventureUiComponents(engine::ComponentRegistry& registry) {
    registry.Register<BtnAdventure>("BtnAdventure")
        .Field("btn", &BtnAdventure::btn)
        .Field("imgShield", &BtnAdventure::imgShield)
        .Field("imgSword1", &BtnAdventure::imgSword1)
        .Field("imgSword2", &BtnAdventure::imgSword2)
        .Field("imgLock", &BtnAdventure::imgLock);
}

}  // namespace game
