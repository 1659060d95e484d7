#pragma once
// The background battle's simulated outcome (game/core/background_battle.h). Persistent: the
// results outlive the home scene (in memory only; a new launch starts without them). The one
// that persists is the World's BackgroundBattle service until it is destroyed.
//
// The simulation step itself is added with the adventure battle.

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "game/core/background_battle.h"
#include "game/core/world_slot.h"

namespace game {

class WarOnBgManager : public engine::Behaviour, public BackgroundBattle {
  public:
    static constexpr WorldInstance<WarOnBgManager> instance{};

    // The first one to start persists; a later copy destroys its own object.
    void Start() override;
    void OnDestroy() override;
};

}  // namespace game
