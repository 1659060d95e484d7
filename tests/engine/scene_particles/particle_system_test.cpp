// The particle component in a running world: births where its object stands, scaled or real
// time, stop, the auto-destroy of a finished effect, drawing and template fields.

#include "engine/scene_particles/particle_system.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/render/sorting_layers.h"
#include "engine/scene_particles/particle_components.h"
#include "engine/templates/component_registry.h"
#include "engine/templates/template_library.h"

namespace engine {
namespace {

// The test's own presets: a looping stream, a one-off pop, and a pop in the given tint.
ParticleEffectDef Stream(Color) {
    // The tint is ignored. At 40 births a second and lives of 0.5 to 0.8 s, the stream settles at
    // roughly 20 to 32 live particles.
    ParticleEffectDef d;
    d.name = "stream";
    d.looping = true;
    d.rate = 40;
    d.lifetime = {0.5f, 0.8f};
    return d;
}
// With a rate of 0, the burst of 8 at time 0 is the only source of particles. The last one is dead
// by about 0.3 s, and 0.2 s of duration plus the longest life still stays under the 1 s the tests
// wait for the end.
ParticleEffectDef Pop(Color) {
    ParticleEffectDef d;
    d.name = "pop";
    d.duration = 0.2f;
    d.rate = 0;
    d.bursts = {{0, 8}};
    d.lifetime = {0.2f, 0.3f};
    return d;
}
ParticleEffectDef TintedPop(Color tint) {
    ParticleEffectDef d = Pop(tint);
    d.color = tint;
    return d;
}
const ParticlePresetEntry kPresets[] = {{"Stream", Stream}, {"Pop", Pop}, {"TintedPop", TintedPop}};
// The ids are positions in kPresets, so reordering that array means changing these too.
constexpr ParticlePresetId kStream{0};
constexpr ParticlePresetId kPop{1};
constexpr ParticlePresetId kTintedPop{2};

class ParticleComponent : public ::testing::Test {
  protected:
    // The service is registered by pointer. `presets` is declared before `world`, so the table
    // exists before the world and outlives it.
    ParticleComponent() { world.GetServices().Set(&presets); }
    ParticleSystem* Spawn(ParticlePresetId preset, bool playOnAwake, Vec2 at = {}) {
        Object* o = world.CreateObject("effect");
        o->GetTransform().SetPosition(at);
        World::SpawnBatch batch(world);  // fields before Awake, as templates do
        auto* p = o->AddComponent<ParticleSystem>();
        p->preset = preset;
        p->playOnAwake = playOnAwake;
        // The batch closes as the function returns, which lets Awake run with the fields already
        // set. The caller gets an awake component: with playOnAwake on, it is playing before any
        // frame is stepped.
        return p;
    }
    void Run(double seconds, double frame = 0.05) {
        // The small margin absorbs rounding in the summed frame times, so Run(1) makes 20 frames
        // of 0.05 s and not a 21st when the sum lands just under 1.
        for (double t = 0; t + 1e-9 < seconds; t += frame) world.Step(frame);
    }
    ParticlePresetTable presets{kPresets};
    World world;
};

TEST_F(ParticleComponent, PlaysOnAwakeAtTheObjectAndFollowsGameTime) {
    ParticleSystem* flame = Spawn(kStream, true, {4, -2});
    EXPECT_TRUE(flame->IsPlaying());
    Run(0.2);
    ASSERT_GT(flame->ParticleCount(), 0);
    for (const Particle& p : flame->Effect().Particles()) {
        // The tolerances leave room for the spread at birth and the movement since; a birth at the
        // world origin would miss x = 4 by far more.
        EXPECT_NEAR(p.position.x, 4, 1.0f) << "born around the object";
        EXPECT_NEAR(p.position.y, -2, 1.5f);
    }

    world.Clock().SetTimeScale(0);
    // The first particle can be compared throughout: it is at most 0.2 s old here and ages 0.1 s
    // more in real time below, well short of the shortest life of 0.5 s.
    const float age = flame->Effect().Particles().front().age;
    Run(0.5);
    EXPECT_EQ(flame->Effect().Particles().front().age, age) << "a paused game freezes it";

    // Switched while the effect is playing, with the time scale still 0, so the component has to
    // heed the flag after Awake too.
    flame->unscaledTime = true;
    Run(0.1);
    EXPECT_GT(flame->Effect().Particles().front().age, age) << "real time goes on";
}

TEST_F(ParticleComponent, StopLetsTheParticlesDieOut) {
    ParticleSystem* flame = Spawn(kStream, true);
    Run(0.5);
    flame->Stop();
    EXPECT_FALSE(flame->IsEmitting());
    EXPECT_TRUE(flame->IsPlaying()) << "the live particles finish their lives";
    // Three seconds outlast the longest life of 0.8 s, so nothing born before Stop can remain.
    Run(3);
    EXPECT_FALSE(flame->IsPlaying());
    EXPECT_EQ(flame->ParticleCount(), 0);
    flame->Play();
    Run(0.2);
    EXPECT_GT(flame->ParticleCount(), 0) << "plays again";
    // Unlike Stop, this ends the effect at once, with no frame needed for the particles to die.
    flame->StopAndClear();
    EXPECT_EQ(flame->ParticleCount(), 0);
    EXPECT_FALSE(flame->IsPlaying());
}

TEST_F(ParticleComponent, AutoDestroyRemovesTheObjectOnceAPlayedEffectHasFinished) {
    ParticleSystem* hit = Spawn(kPop, false);
    hit->autoDestroy = true;
    // An effect that has not played is also "not playing"; autoDestroy must tell that apart from
    // one that has finished.
    Run(1);
    EXPECT_NE(world.FindObject("effect"), nullptr) << "never played: kept";
    hit->Play();
    world.Step(0.05);
    EXPECT_TRUE(hit->IsPlaying());
    Run(1);
    // Looked up by name because `hit` points into the destroyed object by now and must not be
    // used.
    EXPECT_EQ(world.FindObject("effect"), nullptr);
}

TEST_F(ParticleComponent, DrawsEveryLiveParticleWithItsSortKey) {
    ParticleSystem* sparks = Spawn(kPop, true);
    sparks->sortingLayer = SortingLayers::Foreground;
    sparks->order = 3;
    // At 0.1 s all 8 particles of the burst are alive, since the shortest life is 0.2 s.
    Run(0.1);
    DrawList out;
    sparks->EmitDraw(out);
    ASSERT_GT(sparks->ParticleCount(), 0);
    // At most one shape per particle: a live particle may add none, but the list as a whole must
    // not be empty.
    EXPECT_LE(out.Shapes().size(), static_cast<size_t>(sparks->ParticleCount()));
    EXPECT_FALSE(out.Shapes().empty());
    for (const DrawShape& s : out.Shapes()) {
        EXPECT_EQ(s.sortingLayer, SortingLayers::Foreground);
        EXPECT_EQ(s.order, 3);
    }
}

TEST_F(ParticleComponent, CodeCanGiveItsOwnDefinition) {
    ParticleSystem* p = Spawn(kPop, false);
    ParticleEffectDef def;
    def.name = "drip";
    def.rate = 0;
    def.bursts = {{0, 5}};
    // Equal bounds fix the life at 10 s, so the count after the first frame is exactly the burst
    // of 5.
    def.lifetime = {10, 10};
    p->SetDefinition(def);
    // Giving a definition does not start it; Play is still needed.
    EXPECT_FALSE(p->IsPlaying());
    p->Play();
    world.Step(0.05);
    EXPECT_EQ(p->ParticleCount(), 5);
}

TEST_F(ParticleComponent, ThePresetIsMadeInTheObjectsTint) {
    ParticleSystem* p = Spawn(kTintedPop, false);
    // Set after Spawn, when the component is already awake, and it must still reach the preset
    // function as its argument.
    p->color = Color::FromHex(0x336699);
    EXPECT_EQ(p->Effect().Def().color, Color::FromHex(0x336699));
    // The effect is named after its object, with the definition's own name in brackets.
    EXPECT_EQ(p->Effect().Def().name, "effect (pop)");
}

// The two ways a preset can fail to resolve: an id past the end of the table (7, where kPresets
// holds 0 to 2) and a world without the table service. Both must leave a component that steps
// without particles.
TEST_F(ParticleComponent, APresetTheWorldCannotMakeIsLoggedAndStaysEmpty) {
    struct Case {
        const char* what;
        bool table;
        ParticlePresetId preset;
        const char* logged;
    };
    const Case cases[] = {
        {"unknown identifier", true, ParticlePresetId{7}, "table has no preset 7"},
        {"no table", false, kPop, "World has no preset table"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        world.GetServices().Set<ParticlePresetTable>(c.table ? &presets : nullptr);
        // A new capture for each case, so a message from the first cannot satisfy the second.
        log::ScopedLogCapture logs;
        ParticleSystem* p = Spawn(c.preset, true);
        Run(0.3);
        EXPECT_EQ(p->ParticleCount(), 0);
        EXPECT_TRUE(logs.Contains(c.logged));
        EXPECT_TRUE(logs.Contains("'effect'")) << "names the object";
        // Removes this case's object before the next one spawns another under the same name.
        world.Destroy(p->GetObject());
        world.Step(0.05);
    }
}

// Adds templates to the base fixture, whose world is built first. `registry` is declared before
// `templates` because the library is constructed from it.
class ParticleTemplates : public ParticleComponent {
  protected:
    ParticleTemplates() {
        // Passing the presets here lets a template refer to one by name; a name missing from the
        // table fails the whole instantiation, as the BadPreset test shows.
        RegisterParticleComponents(registry, kPresets);
        world.SetTemplates(&templates);
    }
    ComponentRegistry registry;
    TemplateLibrary templates{
        registry, std::string(LATCH_SOURCE_DIR) + "/tests/engine/scene_particles/fixtures"};
};

TEST_F(ParticleTemplates, FieldsComeFromTheTemplate) {
    Object* o = world.Instantiate("Spark");
    ASSERT_NE(o, nullptr);
    auto* p = o->GetComponent<ParticleSystem>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->preset, kTintedPop);
    EXPECT_EQ(p->color, Color::FromHex(0xFF5A1F));
    EXPECT_FALSE(p->IsPlaying()) << "playOnAwake off";
    EXPECT_TRUE(p->autoDestroy);
    EXPECT_TRUE(p->unscaledTime);
    EXPECT_EQ(p->sortingLayer, SortingLayers::Foreground);
    EXPECT_EQ(p->order, 2);
}

TEST_F(ParticleTemplates, AnUnknownPresetIsATemplateError) {
    log::ScopedLogCapture logs;
    // One bad field yields no object at all, not an object with a default preset.
    EXPECT_EQ(world.Instantiate("BadPreset"), nullptr);
    EXPECT_TRUE(logs.Contains("ParticleSystem.preset")) << "names the field";
    EXPECT_TRUE(logs.Contains("Fireworks"));
}

}  // namespace
}  // namespace engine
