// Effect objects remove themselves once every effect on them and their children has stopped.

#include "game/ui_util/particle_auto_destruction.h"

#include "engine/scene_particles/particle_system.h"
#include "game/content/particle_presets.h"
#include "ui_util_fixture.h"

namespace game {
namespace {

// Builds effect objects with particle systems on the root, on children, on both or on neither, and
// checks when the component on the root removes the whole object. The constructor gives the world
// the game's presets before MakeEffect picks them by id. MakeEffect returns a handle, not a
// pointer, because the tests ask whether the object is alive after it may have gone.
class AutoDestruction : public testing::UiWorld {
  protected:
    AutoDestruction() { UseGameParticlePresets(world); }
    engine::Handle<engine::Object> MakeEffect(int children, bool parentEffect,
                                              bool flameLast = false) {
        engine::World::SpawnBatch batch(world);
        engine::Object* root = world.CreateObject("HitEffect");
        if (parentEffect)
            root->AddComponent<engine::ParticleSystem>()->preset = PresetId(ParticlePreset::Burst);
        // With flameLast only the last child loops: for two children, child 0 gets Hit and child 1
        // gets Flame.
        for (int i = 0; i < children; ++i) {
            engine::Object* child = world.CreateObject("Part", root);
            child->AddComponent<engine::ParticleSystem>()->preset = PresetId(
                flameLast && i == children - 1 ? ParticlePreset::Flame : ParticlePreset::Hit);
        }
        root->AddComponent<ParticleAutoDestruction>();
        return root->GetHandle();
    }
};

TEST_F(AutoDestruction, GoesWhenTheLastEffectHasStopped) {
    // One child burns on (a looping flame) long after the burst and the hit are over.
    engine::Handle<engine::Object> effect = MakeEffect(2, true, true);
    engine::ParticleSystem* flame = effect->Children()[1]->GetComponent<engine::ParticleSystem>();
    engine.StepFrames(1);
    // The burst on the root and the two child effects: the component gathers its own object's
    // system as well as the children's.
    EXPECT_EQ(effect->GetComponent<ParticleAutoDestruction>()->particleSystems.size(), 3u);
    engine.StepSeconds(5);
    ASSERT_TRUE(effect.IsAlive());
    flame->Stop();  // its last particles still live out their lives
    engine.StepFrames(1);
    EXPECT_TRUE(effect.IsAlive());
    engine.StepSeconds(5);
    EXPECT_FALSE(effect.IsAlive());
}

TEST_F(AutoDestruction, AnObjectWithNoEffectGoesAtOnce) {
    // Nothing is gathered, so there is nothing to wait for and the first frame removes the object.
    engine::Handle<engine::Object> effect = MakeEffect(0, false);
    engine.StepFrames(1);
    EXPECT_FALSE(effect.IsAlive());
}

TEST_F(AutoDestruction, AStoppedEffectCountsAsFinished) {
    engine::Handle<engine::Object> effect = MakeEffect(0, true);
    engine.StepFrames(1);
    ASSERT_TRUE(effect.IsAlive());
    // Unlike Stop, this also drops the living particles, so a single frame is enough for the
    // object to go.
    effect->GetComponent<engine::ParticleSystem>()->StopAndClear();
    engine.StepFrames(1);
    EXPECT_FALSE(effect.IsAlive());
}

}  // namespace
}  // namespace game
