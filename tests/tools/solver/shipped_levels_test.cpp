// Every shipped level as the player meets it: the hero facing the way he walks.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/scene_rig/skeleton_animation.h"
#include "game/app/game.h"
#include "game/core/scene_names.h"
#include "game/puzzle/hero_control.h"
#include "tools/solver/level_run.h"

namespace solver {
namespace {

LevelRunDef ShippedLevels() {
    return LevelRunDef{.assetsDir = std::filesystem::path(LATCH_SOURCE_DIR) / "assets"};
}

TEST(ShippedLevels, EveryHeroFacesTheWayHeWalks) {
    LevelRun run(ShippedLevels());
    for (int level = 1; level <= game::kMaxPuzzleLevel; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        ASSERT_TRUE(run.Load(level));
        engine::Object* heroObject = run.Root()->FindDescendant("Hero");
        auto* hero = heroObject ? heroObject->GetComponent<game::HeroControl>() : nullptr;
        ASSERT_NE(hero, nullptr);
        ASSERT_TRUE(hero->skeletonAnimation);
        // Released as his pin would; a level may already have him walking.
        if (!hero->move) hero->OpenHero();
        const float startX = heroObject->GetTransform().Position().x;
        run.Wait(0.5);
        ASSERT_FALSE(run.Decided());
        const float walked = heroObject->GetTransform().Position().x - startX;
        // Most walk into the pin that held them within a few steps.
        ASSERT_GT(std::fabs(walked), 0.05f) << "he does not walk";
        const bool walksLeft = walked < 0;
        EXPECT_EQ(hero->isMoveLeft, walksLeft);
        const bool facesLeft = hero->skeletonAnimation->GetTransform().LossyScale().x < 0;
        EXPECT_EQ(facesLeft, walksLeft) << "he walks " << (walksLeft ? "left" : "right")
                                        << " facing " << (facesLeft ? "left" : "right");
    }
}

}  // namespace
}  // namespace solver
