// Good templates: nested pieces with overrides, references turned into live handles, building
// under a parent, and a build that fails half-way leaving nothing behind.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "test_components.h"

namespace engine::test {
namespace {

// Builds the fixture templates in a world of its own. world_ is declared last and so destroyed
// first, while the library it points to still exists.
class TemplateBuild : public ::testing::Test {
  protected:
    TemplateBuild() {
        Latch::awakes = Latch::destroys = 0;
        RegisterTestComponents(registry_);
        world_.SetTemplates(&library_);
    }
    ComponentRegistry registry_;
    TemplateLibrary library_{registry_, FixtureDir()};
    World world_;
};

// The level places one piece twice, with different overrides, so a value that leaked from one
// placement into the other or into the shared piece would show up here.
TEST_F(TemplateBuild, NestedPiecesTakeTheirOverrides) {
    Object* level = world_.Instantiate("Levels/level1");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->Name(), "level1");
    Object* pin1 = level->FindDescendant("Pins/Pin1");
    Object* pin2 = level->FindDescendant("Pins/Pin2");
    ASSERT_TRUE(pin1 && pin2);

    // Pin1: its own transform and overridden fields; the rest as the piece declares it.
    EXPECT_EQ(pin1->GetTransform().LocalPosition(), (Vec3{1, 2, -1}));
    EXPECT_FLOAT_EQ(pin1->GetTransform().LocalRotation(), 90);
    EXPECT_EQ(pin1->Tag(), "Latch");
    EXPECT_EQ(pin1->Layer(), 3);
    auto* latch1 = pin1->GetComponent<Latch>();
    // Pin2 below reads 2 and OutQuad for the same two fields, so 5 and InOutSine are what Pin1
    // overrides.
    EXPECT_FLOAT_EQ(latch1->speed, 5);
    EXPECT_EQ(latch1->ease, "InOutSine");
    EXPECT_EQ(latch1->moveDirection, LatchType::Up);
    EXPECT_EQ(latch1->path, (std::vector<Vec2>{{0, 0}, {0, 2}}));

    // Pin2: untouched fields, and its sensor child overridden through "descendants".
    auto* latch2 = pin2->GetComponent<Latch>();
    EXPECT_FLOAT_EQ(latch2->speed, 2);
    EXPECT_EQ(latch2->ease, "OutQuad");
    EXPECT_EQ(pin2->GetTransform().LocalScale(), (Vec2{2, 2}));
    Object* sensor2 = pin2->FindChild("Sensor");
    EXPECT_FALSE(sensor2->ActiveSelf());
    EXPECT_EQ(sensor2->GetComponent<Sensor>()->size, (Vec2{2, 3}));
    // Pin2's sensor was resized to 2 by 3 through the override; Pin1's keeps the piece's own 0.5
    // by 0.5.
    EXPECT_EQ(pin1->FindChild("Sensor")->GetComponent<Sensor>()->size, (Vec2{0.5f, 0.5f}));

    // The root's own fields of every kind.
    auto* root = level->GetComponent<Latch>();
    EXPECT_EQ(root->label, "root");
    EXPECT_TRUE(root->locked);
    EXPECT_EQ(root->hits, 4);
    EXPECT_EQ(root->offset, (Vec3{1, 2, 3}));
    EXPECT_EQ(root->tint.R8(), 0xFF);
    // Alpha is half rather than full, so a colour read without its alpha part would fail here.
    EXPECT_EQ(root->tint.A8(), 0x80);
    EXPECT_EQ(root->TypeName(), "Latch");
}

// References must already be handles to the built objects when Awake runs, including references to
// objects in other parts of the level. The handles are inspected afterwards, and the flags Latch
// recorded in Awake prove the order.
TEST_F(TemplateBuild, ReferencesBecomeLiveHandlesBeforeAnythingWakes) {
    Object* level = world_.Instantiate("Levels/level1");
    ASSERT_NE(level, nullptr);
    Object* hero = level->FindChild("Hero");
    Object* pin1 = level->FindDescendant("Pins/Pin1");
    Object* pin2 = level->FindDescendant("Pins/Pin2");
    auto* root = level->GetComponent<Latch>();
    auto* latch1 = pin1->GetComponent<Latch>();
    auto* latch2 = pin2->GetComponent<Latch>();

    EXPECT_EQ(root->hero.Get(), hero);
    ASSERT_EQ(root->links.size(), 3u);
    // links keeps the order of the file and reaches objects at different depths: a placed piece, a
    // child inside a placed piece, and the level's own root.
    EXPECT_EQ(root->links[0].Get(), pin1);
    EXPECT_EQ(root->links[1].Get(), pin2->FindChild("Handle"));
    EXPECT_EQ(root->links[2].Get(), level);
    // A reference set by an override is rooted at the level; the piece's own at the piece.
    EXPECT_EQ(latch1->hero.Get(), hero);
    // Pin2 has no override for hero, so its handle is not alive even though the level does hold a
    // Hero.
    EXPECT_FALSE(latch2->hero.IsAlive());
    // The piece's own sensor reference is resolved inside the placement it belongs to, so the two
    // pins hold different sensors.
    EXPECT_EQ(latch1->sensor.Get(), pin1->FindChild("Sensor")->GetComponent<Sensor>());
    EXPECT_EQ(latch2->sensor.Get(), pin2->FindChild("Sensor")->GetComponent<Sensor>());

    // One Awake each for the Latch on the root, on Pin1 and on Pin2.
    EXPECT_EQ(Latch::awakes, 3);
    EXPECT_TRUE(root->heroAliveAtAwake);
    EXPECT_TRUE(latch1->heroAliveAtAwake && latch1->sensorAliveAtAwake);

    // A handle does not keep its object alive: once hero is destroyed it reports dead, with no
    // Step needed in between.
    world_.Destroy(*hero);
    EXPECT_FALSE(root->hero.IsAlive());
}

TEST_F(TemplateBuild, UnderAParentKeepsLocalValuesAndEachCopyIsItsOwn) {
    Object* parent = world_.CreateObject("Board");
    // Moving the parent off the origin makes local and world positions differ. The sensor keeps
    // its local x of 0 from the file, while its world x comes out as 10.
    parent->GetTransform().SetLocalPosition(Vec3{10, 0, 0});
    Object* a = world_.Instantiate("Pieces/Pin", parent);
    Object* b = world_.Instantiate("Pieces/Pin", parent);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(parent->Children(), (std::vector<Object*>{a, b}));
    Object* sensor = a->FindChild("Sensor");
    EXPECT_EQ(sensor->GetTransform().LocalPosition(), (Vec3{0, -0.5f, 0}));
    EXPECT_NEAR(sensor->GetTransform().Position().x, 10, 1e-5);
    // Copies built from the same cached template must not share handles; each one points at the
    // sensor under its own root.
    EXPECT_NE(a->GetComponent<Latch>()->sensor.Get(), b->GetComponent<Latch>()->sensor.Get());
    EXPECT_EQ(b->GetComponent<Latch>()->sensor.Get(),
              b->FindChild("Sensor")->GetComponent<Sensor>());
}

// The last object's setter throws after earlier behaviours were made: everything built so far
// goes, and no behaviour woke or got OnDestroy.
TEST_F(TemplateBuild, AFailedBuildLeavesNothingAndWakesNothing) {
    Object* parent = world_.CreateObject("Parent");
    Object* outcome = parent;  // anything not null
    // Starts the failing build from inside an Update, while the world is in the middle of a step.
    // Clearing parent makes it fire once, since the second Step below would otherwise build again.
    struct Spawner : Behaviour {
        Object** outcome = nullptr;
        Object* parent = nullptr;
        void Update() override {
            if (parent) *outcome = GetWorld().Instantiate("Build/fails_while_building", parent);
            parent = nullptr;
        }
    };
    for (bool inFrame : {false, true}) {
        SCOPED_TRACE(inFrame ? "inside a frame" : "outside a frame");
        size_t before = world_.Objects().size();
        log::ScopedLogCapture log;
        if (inFrame) {
            auto* spawner = world_.CreateObject("Spawner")->AddComponent<Spawner>();
            spawner->outcome = &outcome;
            spawner->parent = parent;
            // The spawner's own object is new too, so the expected count goes up by one before the
            // failing build runs.
            ++before;
            // Step runs the spawner's Update, which writes the result of Instantiate through the
            // outcome pointer.
            world_.Step(0.02);
        } else {
            outcome = world_.Instantiate("Build/fails_while_building", parent);
        }
        EXPECT_EQ(outcome, nullptr);
        EXPECT_EQ(world_.Objects().size(), before);
        // The parent was not made by the template, so the rollback must detach the failed objects
        // from it and leave it in place.
        EXPECT_TRUE(parent->Children().empty());
        EXPECT_TRUE(
            log.Contains("building template 'Build/fails_while_building' failed at object 'Last': "
                         "fragile part broke"));
        EXPECT_EQ(Latch::awakes, 0);
        EXPECT_EQ(Latch::destroys, 0);
        world_.Step(0.02);  // the batch is long over: still nothing wakes
        EXPECT_EQ(Latch::awakes, 0);
    }
}

TEST_F(TemplateBuild, FilesAreReadOnceUntilTheCacheIsCleared) {
    auto dir =
        std::filesystem::temp_directory_path() / ("latch_templates_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // Rewrites Piece.json with the given speed. The raw string stops just before the number and
    // the closing brackets follow it, so write(3) ends in "speed": 3}}]}. The stream closes at the
    // end of the statement, before Instantiate reads the file.
    auto write = [&](float speed) {
        std::ofstream(dir / "Piece.json")
            << R"({"components": [{"type": "Latch", "fields": {"speed": )" << speed << "}}]}";
    };
    TemplateLibrary library(registry_, dir);
    world_.SetTemplates(&library);
    write(3);
    EXPECT_FLOAT_EQ(world_.Instantiate("Piece")->GetComponent<Latch>()->speed, 3);
    write(4);
    // The file already says 4, but the template read earlier is reused, so an edit on disk has no
    // effect until ClearCache.
    EXPECT_FLOAT_EQ(world_.Instantiate("Piece")->GetComponent<Latch>()->speed, 3);
    library.ClearCache();
    EXPECT_FLOAT_EQ(world_.Instantiate("Piece")->GetComponent<Latch>()->speed, 4);
    std::filesystem::remove_all(dir);
}

TEST_F(TemplateBuild, AFileOverrideStandsInForOnePathAndPlacesPiecesFromTheDirectory) {
    auto dir =
        std::filesystem::temp_directory_path() / ("latch_override_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "trial.json")
        << R"({"components": [{"type": "Latch", "fields": {"speed": 7}}]})";
    // Set before this library has read the path, so the result does not depend on what an override
    // does to a template that is already cached.
    library_.SetFileOverride("Levels/level1", dir / "trial.json");
    EXPECT_TRUE(library_.Exists("Levels/level1"));
    EXPECT_EQ(library_.FileOf("Levels/level1"), dir / "trial.json");
    Object* level = world_.Instantiate("Levels/level1");
    ASSERT_NE(level, nullptr);
    // 7 is the speed in trial.json, which shows that the build used the override and not the
    // level1 file in the fixture folder.
    EXPECT_FLOAT_EQ(level->GetComponent<Latch>()->speed, 7);
    std::filesystem::remove_all(dir);
}

// Mistakes in a declaration must throw std::logic_error while types are being registered, before a
// template is involved: a type name already taken, a field declared twice, and an enum field whose
// value names were not registered.
TEST(ComponentRegistry, DeclarationMistakesFailAtRegistration) {
    enum class Unnamed { A };
    struct WithEnum : Component {
        Unnamed value = Unnamed::A;
    };
    ComponentRegistry registry;
    RegisterTestComponents(registry);
    EXPECT_THROW(registry.Register<Sensor>("Sensor"), std::logic_error);
    // Registers under the new name Sensor2, so the type name does not clash and the repeated field
    // is what is left to refuse.
    EXPECT_THROW(registry.Register<Sensor>("Sensor2")
                     .Field("size", &Sensor::size)
                     .Field("size", &Sensor::size),
                 std::logic_error);
    EXPECT_THROW(registry.Register<WithEnum>("WithEnum").Field("value", &WithEnum::value),
                 std::logic_error);
    // The names come out in registration order, so adding or moving a Latch field in
    // RegisterTestComponents means changing this text too.
    EXPECT_EQ(registry.Find("Latch")->FieldNames(),
              "speed, moveDirection, ease, locked, hits, label, tint, offset, path, hero, "
              "sensor, links");
}

}  // namespace
}  // namespace engine::test
