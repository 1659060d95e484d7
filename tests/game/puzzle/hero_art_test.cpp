// The puzzle characters' rigs provide every name the game plays, and the piece templates build.

#include <gtest/gtest.h>

#include <string>

#include "engine/draw/draw_list.h"
#include "engine/rig/rig_library.h"
#include "engine/rig/rig_player.h"
#include "engine/scene_rig/skeleton_animation.h"
#include "tests/game/puzzle/hero_fixture.h"

namespace game::testing {
namespace {

struct RigNeeds {
    const char* rig;
    std::vector<const char*> animations;
};

TEST(HeroArt, RigsHoldEveryAnimationAndSkinTheGamePlays) {
    // The rigs are read straight from the assets folder of the source tree, so the test checks the
    // data the game ships with, not fixture copies.
    engine::RigLibrary rigs{std::filesystem::path(LATCH_SOURCE_DIR) / "assets"};
    const RigNeeds needs[] = {
        {"hero",
         {"run", "run_riu", "run_day", "run_day_riu", "fall_down2", "fall_down_riu2", "du_day2",
          "du_day2_riu", "win", "win_riu", "sad", "sad_riu", "die", "die_riu", "die_fire", "idle",
          "idle_riu", "jump"}},
        {"hero_fire", {"burn"}},
        {"princess", {"idle", "win", "die"}},
        {"hand", {"tap"}},
    };
    for (const RigNeeds& n : needs) {
        SCOPED_TRACE(n.rig);
        auto data = rigs.Get(std::string("rigs/") + n.rig);
        ASSERT_NE(data, nullptr);
        for (const char* a : n.animations) EXPECT_NE(data->FindAnimation(a), nullptr) << a;
    }
    auto hero = rigs.Get("rigs/hero");
    ASSERT_NE(hero, nullptr);
    for (int i = 1; i <= 11; ++i)
        EXPECT_NE(hero->FindSkin("skin" + std::to_string(i)), nullptr) << "skin" << i;
    // Burning shows the flames on the animation's events; the armed variants show the sword.
    EXPECT_FALSE(hero->FindAnimation("die_fire")->events.empty());
    // The skin stays "skin11" while the animation changes, so the sword's visibility must come
    // from the animation: hidden in "run", shown in "run_riu". Each change is followed by an
    // update, because the slot is read after the new animation has been applied.
    engine::RigPlayer player(hero);
    player.SetSkin("skin11");
    int sword = hero->FindSlot("sword");
    player.SetAnimation(0, "run", true);
    player.Update(0.1f);
    EXPECT_FALSE(player.SlotVisible(sword));
    player.SetAnimation(0, "run_riu", true);
    player.Update(0.1f);
    EXPECT_TRUE(player.SlotVisible(sword));
    engine::DrawList list;
    player.Draw(list, {}, 0, 0);
    // A rig can hold all the right names and still draw nothing, so the pose has to yield more
    // than ten shapes.
    EXPECT_GT(list.Shapes().size(), 10u);
}

using HeroPieces = HeroTest;

TEST_F(HeroPieces, PieceTemplatesBuildWithTheirRigs) {
    for (const char* path :
         {"Pieces/Hero", "Pieces/Princess", "Pieces/RopeItem", "Pieces/TutorialHand"}) {
        SCOPED_TRACE(path);
        // The template has to pass its own check with no complaints before it is built. After that
        // each skeleton in it must have a player; a null one points to a rig that did not load,
        // and the message names it.
        EXPECT_TRUE(templates->Check(path).empty());
        engine::Object* o = world.Instantiate(path);
        ASSERT_NE(o, nullptr);
        for (auto* anim : o->GetComponentsInChildren<engine::SkeletonAnimation>(true))
            EXPECT_NE(anim->Player(), nullptr) << anim->rig;
    }
}

}  // namespace
}  // namespace game::testing
