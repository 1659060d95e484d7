#include "game/adventure/war_on_bg_manager.h"

#include "engine/core/world.h"

namespace game {

void WarOnBgManager::Start() {
    if (WarOnBgManager* other = instance.In(GetWorld()).handle.Get(); other && other != this) {
        GetWorld().Destroy(GetObject());
        return;
    }
    instance = engine::HandleOf(this);
    GetWorld().MarkPersistent(GetObject());
    GetWorld().GetServices().Set<BackgroundBattle>(this);
}

void WarOnBgManager::OnDestroy() {
    GetWorld().GetServices().Remove<BackgroundBattle>(this);
}

}  // namespace game
