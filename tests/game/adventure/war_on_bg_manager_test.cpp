#include "game/adventure/war_on_bg_manager.h"

#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/runtime/engine.h"
#include "game/core/background_battle.h"

namespace game {
namespace {

struct BattleFixture : ::testing::Test {
    engine::Engine engine{engine::EngineDef{.storeInMemory = true}};
    engine::World& world = engine.GetWorld();

    WarOnBgManager* Make(const char* name) {
        auto* war = world.CreateObject(name)->AddComponent<WarOnBgManager>();
        engine.StepFrames(1);
        return war;
    }
    BackgroundBattle* Service() const { return world.GetServices().Get<BackgroundBattle>(); }
};

TEST_F(BattleFixture, TheFirstManagerIsTheWorldsBattleAndALaterCopyLeavesIt) {
    WarOnBgManager* first = Make("First");
    EXPECT_EQ(Service(), static_cast<BackgroundBattle*>(first));
    Make("Copy");
    EXPECT_EQ(world.FindObject("Copy"), nullptr);
    EXPECT_EQ(Service(), static_cast<BackgroundBattle*>(first));
}

TEST_F(BattleFixture, ADestroyedManagerLeavesNoBattleBehind) {
    WarOnBgManager* war = Make("War");
    world.Destroy(war->GetObject());
    engine.StepFrames(1);
    EXPECT_EQ(Service(), nullptr);
}

}  // namespace
}  // namespace game
