// A particle liquid in a running world with physics: the emitter's bodies with their tag,
// layer, shape and game component, falling and coming to rest, and the merged blob following
// the particles' own colours.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/world.h"
#include "engine/liquid_bodies/liquid_components.h"
#include "engine/liquid_bodies/liquid_emitter.h"
#include "engine/liquid_bodies/liquid_renderer.h"
#include "engine/log/log.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sorting_layers.h"
#include "engine/templates/component_registry.h"
#include "engine/templates/template_library.h"

namespace engine {
namespace {

// The drops of the Lava template are expected in this colour too, so the fixture and this constant
// have to change together.
constexpr Color kLava = Color::FromHex(0xFF5A1F);
constexpr Color kStone = Color::FromHex(0x7B3916);

// A game component a level asks for on every particle.
class Hot : public Behaviour {
  public:
    void OnCollisionEnter2D(const CollisionInfo&) override { ++contacts; }
    bool fail = false;
    int contacts = 0;
};

class LiquidBodies : public ::testing::Test {
  protected:
    // The registered name "Hot" is the string an emitter's particleComponent is looked up by. The
    // registry has to be filled and handed to the world before a template is instantiated or an
    // emitter makes drops.
    LiquidBodies() {
        physics.Layers().SetLayerName(9, "Lava");
        registry.Register<Hot>("Hot").Field("fail", &Hot::fail);
        RegisterLiquidComponents(registry);
        world.GetServices().Set<ComponentRegistry>(&registry);
        world.SetTemplates(&templates);
        // A basin: floor top at y = 0, walls at x = -1 and 1.
        Wall({0, -0.5f}, {4, 1});
        // Centre -1.5 with width 1 spans x from -2 to -1, and centre 2 with height 6 spans y from
        // -1 to 5. The walls thus start level with the floor's underside and reach above the drops
        // made at y = 2.
        Wall({-1.5f, 2}, {1, 6});
        Wall({1.5f, 2}, {1, 6});
    }

    void Wall(Vec2 center, Vec2 size) {
        Object* o = world.CreateObject("wall");
        o->GetTransform().SetPosition(center);
        o->AddComponent<BoxCollider2D>()->SetSize(size);
    }

    // The first set of drops already exists when this returns, so settings changed on the returned
    // emitter affect later Emit calls and not that set.
    LiquidEmitter* Emitter(int count, Vec2 at, float radius = 0.1f) {
        Object* o = world.CreateObject("liquid");
        o->GetTransform().SetPosition(at);
        // The batch holds back waking until it goes out of scope at the return. Without it the
        // emitter would emit while still on its defaults, before the count, radius, colour and
        // region below are set.
        World::SpawnBatch batch(world);
        auto* e = o->AddComponent<LiquidEmitter>();
        e->count = count;
        e->radius = radius;
        e->color = kLava;
        e->regionSize = {1, 0.5f};
        o->AddComponent<LiquidRenderer>();
        return e;
    }
    void Run(double seconds) {
        // The small tolerance keeps rounding in the summed t from adding a step: 2.5 s is 125
        // steps, not 126. A part step counts as a whole one, so 0.25 s runs 13 steps.
        for (double t = 0; t + 1e-9 < seconds; t += 1.0 / 50) world.Step(1.0 / 50);
    }

    // Declaration order matters here: physics is constructed from world and templates from
    // registry, so each has to follow what it is built on.
    World world;
    PhysicsWorld physics{world};
    ComponentRegistry registry;
    TemplateLibrary templates{
        registry, std::string(LATCH_SOURCE_DIR) + "/tests/engine/liquid_bodies/fixtures"};
};

TEST_F(LiquidBodies, TemplateMakesBodiesWithTheirTagLayerShapeAndComponent) {
    Object* lava = world.Instantiate("Lava");
    ASSERT_NE(lava, nullptr);
    auto* emitter = lava->GetComponent<LiquidEmitter>();
    ASSERT_NE(emitter, nullptr);
    // An assertion rather than an expectation, since with no drops the loop below would pass
    // without checking anything.
    ASSERT_EQ(emitter->AliveCount(), 24);
    for (LiquidDrop* d : emitter->Drops()) {
        Object& o = d->GetObject();
        EXPECT_EQ(o.Parent(), lava);
        EXPECT_EQ(o.Tag(), "Metaball_liquid");
        EXPECT_EQ(o.Layer(), 9);
        EXPECT_EQ(d->GetColor(), kLava);
        auto* body = o.GetComponent<Rigidbody2D>();
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->BodyType(), RigidbodyType2D::Dynamic);
        auto* circle = o.GetComponent<CircleCollider2D>();
        ASSERT_NE(circle, nullptr);
        EXPECT_FLOAT_EQ(circle->Radius(), 0.1f);
        EXPECT_FLOAT_EQ(circle->Density(), 2);
        EXPECT_FLOAT_EQ(circle->Friction(), 0.1f);
        auto* hot = o.GetComponent<Hot>();
        ASSERT_NE(hot, nullptr);
        EXPECT_TRUE(hot->HasAwoken()) << "the particles woke with the rest of the template";
        // Inside the region's width, from its bottom row up, none overlapping a neighbour.
        const Vec2 p = o.GetTransform().Position().xy();
        EXPECT_LE(std::abs(p.x), 0.6f);
        EXPECT_GE(p.y, 3 - 0.3f);
    }
    auto* renderer = lava->GetComponent<LiquidRenderer>();
    EXPECT_EQ(renderer->sortingLayer, SortingLayers::Foreground);
    EXPECT_EQ(renderer->order, 5);
}

TEST_F(LiquidBodies, ParticlesFallUnderGravityAndComeToRestOnTheFloor) {
    // These 40 drops are made before particleComponent is set, so they carry no Hot. The Emit
    // below adds 40 that do, and the loop after it destroys the plain ones, leaving a single set
    // whose contacts can be counted.
    LiquidEmitter* e = Emitter(40, {0, 2});
    e->particleComponent = "Hot";
    e->emitOnAwake = false;
    e->Emit();
    ASSERT_EQ(e->AliveCount(), 80) << "a second Emit adds a second set";
    for (LiquidDrop* d : e->Drops())
        if (!d->GetComponent<Hot>()) world.Destroy(d->GetObject());
    // A step of zero time lets the world run after the destructions without moving the remaining
    // drops, so startY is still summed at their starting heights.
    world.Step(0);
    ASSERT_EQ(e->AliveCount(), 40);
    float startY = 0;
    for (LiquidDrop* d : e->Drops()) startY += d->GetTransform().Position().y;
    Run(0.25);
    float y = 0;
    for (LiquidDrop* d : e->Drops()) y += d->GetTransform().Position().y;
    // Both sums cover 40 drops, so a summed fall of 8 is an average of 0.2. Free fall at 9.81 over
    // 13 steps gives about 0.36, which leaves room for drops that hinder one another.
    EXPECT_LT(y, startY - 40 * 0.2f) << "on average more than 0.2 lower after a quarter second";
    Run(2.5);
    for (LiquidDrop* d : e->Drops()) {
        const float py = d->GetTransform().Position().y;
        // A drop of radius 0.1 rests with its centre at 0.1; the 0.02 allows for slight sinking
        // into the floor.
        EXPECT_GT(py, 0.1f - 0.02f) << "resting on the floor, not through it";
        // Ten drops of diameter 0.2 fill the basin's width of 2, so 40 drops make four rows, with
        // the top centres near 0.7.
        EXPECT_LT(py, 0.8f) << "four rows at most across the basin";
        EXPECT_LT(d->GetComponent<Rigidbody2D>()->Speed(), 0.5f);
        EXPECT_GT(d->GetComponent<Hot>()->contacts, 0) << "each particle has contacts of its own";
    }
}

TEST_F(LiquidBodies, AChangedColourShowsAsItsOwnGroupInTheBlob) {
    LiquidEmitter* e = Emitter(30, {0, 0.35f});
    auto* renderer = e->GetComponent<LiquidRenderer>();
    // Builds the mesh afresh on each call and keeps the colour and triangle data size of the Body
    // pieces, so other parts cannot upset the counts. The world isn't stepped in this test, so
    // position and drop count stay fixed between the two calls.
    auto bodies = [&] {
        std::vector<std::pair<Color, size_t>> out;
        for (const LiquidMeshPiece& p : renderer->BuildMesh())
            if (p.part == LiquidPart::Body) out.emplace_back(p.color, p.triangles.size());
        return out;
    };
    auto before = bodies();
    ASSERT_EQ(before.size(), 1u);
    EXPECT_EQ(before[0].first, kLava);

    // The left half turns to stone.
    for (LiquidDrop* d : e->Drops())
        if (d->GetTransform().Position().x < 0) d->SetColor(kStone);
    auto after = bodies();
    // The order is part of the check: the group in the emitter's own colour comes first, the
    // changed colour after it.
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after[0].first, kLava);
    EXPECT_EQ(after[1].first, kStone);
    EXPECT_LT(after[0].second, before[0].second) << "the live blob lost the stone half";
    EXPECT_GT(after[1].second, 0u);

    DrawList out;
    renderer->EmitDraw(out);
    ASSERT_EQ(out.Shapes().size(), 2u);
    EXPECT_EQ(out.Shapes()[1].kind, ShapeKind::Triangles);
    EXPECT_EQ(out.Shapes()[1].fill, kStone);
}

TEST_F(LiquidBodies, DestroyedAndHiddenParticlesLeaveTheBlob) {
    LiquidEmitter* e = Emitter(10, {0, 0.35f});
    auto* renderer = e->GetComponent<LiquidRenderer>();
    world.Destroy(e->Drops().front()->GetObject());
    // The count falls at the destroy call itself, and the step that follows must not take the same
    // drop off a second time.
    EXPECT_EQ(e->AliveCount(), 9);
    world.Step(0.02);
    EXPECT_EQ(e->AliveCount(), 9);
    e->GetObject().SetActive(false);  // the whole liquid body, as when lava becomes a rock
    EXPECT_TRUE(renderer->BuildMesh().empty());
}

TEST_F(LiquidBodies, BadSettingsAreLoggedAndMadeSafe) {
    log::ScopedLogCapture logs;
    Object* o = world.CreateObject("bad");
    // This batch stays open until the test ends, so the emission checked here comes from the
    // explicit Emit. With emitOnAwake off, waking adds no second set.
    World::SpawnBatch batch(world);
    auto* e = o->AddComponent<LiquidEmitter>();
    e->count = 3;
    e->radius = -1;
    e->particleLayerName = "Magma";
    // The name is tried first and the number is the fallback, so an unknown name must still leave
    // the drops on layer 4.
    e->particleLayer = 4;
    e->particleComponent = "Nope";
    e->emitOnAwake = false;
    e->Emit();
    EXPECT_TRUE(logs.Contains("radius -1; using 0.1"));
    EXPECT_TRUE(logs.Contains("layer 'Magma' is not a named physics layer; using layer 4"));
    EXPECT_TRUE(logs.Contains("'Nope' is not a registered type"));
    ASSERT_EQ(e->AliveCount(), 3);
    EXPECT_EQ(e->Drops()[0]->GetObject().Layer(), 4);
    EXPECT_FLOAT_EQ(e->Drops()[0]->Radius(), 0.1f);
    Object* lone = world.CreateObject("lone");
    lone->AddComponent<LiquidRenderer>()->BuildMesh();
    EXPECT_TRUE(logs.Contains("needs a LiquidEmitter"));
}

}  // namespace
}  // namespace engine
