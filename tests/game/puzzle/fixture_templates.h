#pragma once
// What the puzzle tests stand on: PuzzleFixtureWorld, a test over the shared fixture world
// (tools/fixtures/puzzle_world.h): a headless engine with physics under the puzzle layer
// table, tweens, rigs, the puzzle components and the game's pieces beside one folder of
// fixture levels ("Fixtures/<name>"); what the pieces ask the sound and music players for is
// recorded in `sounds`.

#include <gtest/gtest.h>

#include <string>

#include "tools/fixtures/puzzle_world.h"

namespace game {

class PuzzleFixtureWorld : public ::testing::Test, protected fixtures::PuzzleWorld {
  protected:
    // `fixtureFolder`: the folder of tests/game/puzzle/fixtures the levels come from.
    // `recordMusic`: music operations go to `sounds` too (else they are not heard at all).
    PuzzleFixtureWorld(std::string fixtureFolder, bool recordMusic)
        : fixtures::PuzzleWorld(fixtures::PuzzleWorldDef{.fixtureFolder = std::move(fixtureFolder),
                                                         .recordMusic = recordMusic}) {}
};

}  // namespace game
