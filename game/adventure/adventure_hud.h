#pragma once
// What the battle asks of the adventure page's HUD: the battle controller resumes a fight
// through the HUD's own Fight (which prepares the fight and then posts Fight), reads its auto
// toggle, flashes its fade overlay when the background art changes, and the lanes stop an auto
// fight at its last stage.
//
// The HUD registers itself as the World's AdventureHud service while it lives. Without one
// (a battle run headless, or a page without controls) the battle still runs: a resume goes
// straight to the controller and the bus, auto fight is off, nothing flashes and the last
// stage is the game's (kMaxStage).

#include "engine/core/world.h"
#include "game/adventure/battle_limits.h"

namespace game {

class AdventureHud {
  public:
    // Starts a fight from the page, as its Fight control does: the controller's FightManual
    // with `_continue`, then the Fight event.
    virtual void Fight(bool _continue) = 0;
    // The auto-fight toggle (AdventureUI.autofight).
    virtual bool AutoFight() const = 0;
    // Shows the page's full-screen fade and plays it (AdventureUI.imageFade).
    virtual void FadeIn() = 0;
    // The last stage an auto fight reaches (AdventureUI.maxStage).
    virtual int MaxStage() const { return kMaxStage; }

  protected:
    ~AdventureHud() = default;
};

inline AdventureHud* AdventureHudOf(const engine::World& world) {
    return world.GetServices().Get<AdventureHud>();
}

// The HUD's last stage, or the game's when there is no HUD.
inline int MaxStageOf(const engine::World& world) {
    const AdventureHud* hud = AdventureHudOf(world);
    return hud ? hud->MaxStage() : kMaxStage;
}

}  // namespace game
