#include "game/adventure_ui/adventure_ui_components.h"

#include "engine/templates/component_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/adventure_ui/btn_adventure.h"
#include "game/adventure_ui/fight_control.h"
#include "game/ui_util/image_fade.h"

namespace game {

void RegisterAdventureUiComponents(engine::ComponentRegistry& registry) {
    registry.Register<BtnAdventure>("BtnAdventure")
        .Field("btn", &BtnAdventure::btn)
        .Field("imgShield", &BtnAdventure::imgShield)
        .Field("imgSword1", &BtnAdventure::imgSword1)
        .Field("imgSword2", &BtnAdventure::imgSword2)
        .Field("imgLock", &BtnAdventure::imgLock);
    registry.Register<FightControl>("FightControl")
        .Field("btnFight", &FightControl::btnFight)
        .Field("btnAuto", &FightControl::btnAuto)
        .Field("txtAuto", &FightControl::txtAuto)
        .Field("imgAuto", &FightControl::imgAuto)
        .Field("imageFade", &FightControl::imageFade)
        .Field("autofight", &FightControl::autofight);
}

}  // namespace game
