// The home page's adventure button: locked up to level 25, open from 26, swords rocking while
// a fight runs.

#include "game/adventure_ui/btn_adventure.h"

#include <gtest/gtest.h>

#include "engine/runtime/engine.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/core/key_save.h"

namespace game {
namespace {

// Checks what the button makes of two saved numbers, the player's level and the adventure state.
// Make writes both to the in-memory store and wires up the pictures; the tests then step frames or
// call CheckLock, which reads the store again, so a changed value must be saved before that call.
// The engine is declared first because the world reference and the tween system are initialised
// from it.
class AdventureButton : public ::testing::Test {
  protected:
    engine::Engine engine{
        engine::EngineDef{.storeInMemory = true, .virtualNow = engine::DateTime{}}};
    engine::World& world = engine.GetWorld();
    engine::TweenSystem tweens{world};
    engine::Button* button = nullptr;
    engine::Image *shield = nullptr, *sword1 = nullptr, *sword2 = nullptr;
    engine::Object* lock = nullptr;
    BtnAdventure* adventure = nullptr;

    // Saves the numbers before the component exists, so its first look at the store finds them.
    // The spawn batch lasts until Make returns and so also covers the handles, which can only be
    // set after AddComponent.
    void Make(int level, int advState) {
        engine.Store().SetInt(KeySave::CurrentLevel, level);
        engine.Store().SetInt(KeySave::AdvState, advState);
        engine::World::SpawnBatch batch(world);
        engine::Object* root = world.CreateObject("btnAdventure");
        button = root->AddComponent<engine::Button>();
        shield = world.CreateObject("Shield", root)->AddComponent<engine::Image>();
        // Not white, so a lock that overwrote the colour instead of only its alpha would show in
        // the red channel.
        shield->SetColor({0.25f, 0.5f, 0.8f, 1});
        sword1 = world.CreateObject("Sword1", root)->AddComponent<engine::Image>();
        sword2 = world.CreateObject("Sword2", root)->AddComponent<engine::Image>();
        lock = world.CreateObject("Lock", root);
        adventure = root->AddComponent<BtnAdventure>();
        adventure->imgShield = engine::HandleOf(shield);
        adventure->imgSword1 = engine::HandleOf(sword1);
        adventure->imgSword2 = engine::HandleOf(sword2);
        adventure->imgLock = lock->GetHandle();
    }
    bool Shown(engine::Component* c) const { return c->GetObject().ActiveSelf(); }
};

TEST_F(AdventureButton, LockedAtLevel25OpenAt26) {
    Make(25, 0);
    engine.StepFrames(1);
    EXPECT_TRUE(adventure->Locked());
    EXPECT_FALSE(button->Click());
    // 128/255 is about 0.502, and the comparison is tight enough that a plain 0.5 would fail.
    EXPECT_FLOAT_EQ(shield->GetColor().a, 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(sword2->GetColor().a, 128.0f / 255.0f);
    EXPECT_FALSE(Shown(sword1));
    EXPECT_TRUE(lock->ActiveSelf());
    EXPECT_FLOAT_EQ(shield->GetColor().r, 0.25f);  // its own colour, only fainter

    engine.Store().SetInt(KeySave::CurrentLevel, 26);  // the home page is shown again
    adventure->CheckLock();
    EXPECT_FALSE(adventure->Locked());
    EXPECT_TRUE(button->Click());
    EXPECT_FLOAT_EQ(shield->GetColor().a, 1);
    EXPECT_FLOAT_EQ(sword2->GetColor().a, 1);
    EXPECT_FALSE(Shown(sword1));
    EXPECT_FALSE(lock->ActiveSelf());
    EXPECT_FALSE(adventure->Rocking());
}

TEST_F(AdventureButton, AFreshInstallIsLocked) {
    Make(0, 0);
    // Removes the keys Make wrote, so the check meets a missing level and not a saved 0.
    engine.Store().DeleteAll();
    adventure->CheckLock();
    EXPECT_TRUE(adventure->Locked());
}

TEST_F(AdventureButton, SwordsRockBackAndForthWhileAFightRuns) {
    Make(30, 3);
    engine.StepFrames(1);
    ASSERT_FALSE(adventure->Locked());
    EXPECT_TRUE(Shown(sword1));
    EXPECT_TRUE(adventure->Rocking());
    engine.StepSeconds(0.5);
    EXPECT_NEAR(sword1->GetObject().GetTransform().LocalRotation(), 7, 0.3);
    EXPECT_NEAR(sword2->GetObject().GetTransform().LocalRotation(), -7, 0.3);
    engine.StepSeconds(0.5);
    EXPECT_NEAR(sword1->GetObject().GetTransform().LocalRotation(), 0, 0.3);
    // 3.25 s in all. The swing goes 0, 7, 0 within one second, so this is a quarter into the
    // fourth swing, half way up at 3.5; a swing that went on to -7 would be at -3.5 here.
    engine.StepSeconds(2.25);
    EXPECT_NEAR(sword1->GetObject().GetTransform().LocalRotation(), 3.5, 0.4);

    // The fight ended: the rocking stops and the first sword goes.
    engine.Store().SetInt(KeySave::AdvState, 1);
    adventure->CheckLock();
    EXPECT_FALSE(adventure->Rocking());
    EXPECT_FALSE(Shown(sword1));
    float held = sword2->GetObject().GetTransform().LocalRotation();
    // Not 0.5 s: a swing still running would by then be back at the same angle, and the comparison
    // would prove nothing.
    engine.StepSeconds(0.3);
    EXPECT_FLOAT_EQ(sword2->GetObject().GetTransform().LocalRotation(), held);
}

}  // namespace
}  // namespace game
