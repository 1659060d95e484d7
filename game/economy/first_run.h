#pragma once
// The profile of a new player: 15 hearts and 20 x2-speed charges, granted once in the game's
// life and marked by "FirstTimePlay" = 1.
//
// The home scene's controller applies it when it wakes, and so does the heart countdown
// before its launch catch-up: whichever wakes first, the countdown reads the granted balance.

#include "engine/core/world.h"

namespace game {

struct FirstRun {
    static constexpr int kHearts = 15;
    static constexpr int kX2Charges = 20;

    // Grants the first-run balances when "FirstTimePlay" is absent, then writes it and saves.
    // Returns true when it granted them.
    static bool ApplyDefaults(engine::World& world);
};

}  // namespace game
