// A template library over several folders: each mounted at its prefix, searched in order, and
// listed as one set of paths.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "test_components.h"

namespace engine::test {
namespace {

// LATCH_SOURCE_DIR has to be defined as a string by the build; the fixtures are then found in the
// source tree.
std::string RootsDir() {
    return std::string(LATCH_SOURCE_DIR) + "/tests/engine/templates/fixtures/roots";
}

// Has no library member, because each test mounts its own set of roots.
class TemplateRoots : public ::testing::Test {
  protected:
    TemplateRoots() { RegisterTestComponents(registry_); }
    ComponentRegistry registry_;
    World world_;
};

TEST_F(TemplateRoots, AMountedFolderPlacesPiecesOfAnotherRoot) {
    TemplateLibrary library(
        registry_, {TemplateRoot{"", FixtureDir()}, TemplateRoot{"Extra", RootsDir() + "/extra"}});
    world_.SetTemplates(&library);
    Object* level = world_.Instantiate("Extra/placed_pin");
    ASSERT_NE(level, nullptr);
    Object* pin = level->FindChild("Pin1");
    ASSERT_NE(pin, nullptr);
    // The placed piece lives in the root without a prefix, so a template path inside a file is
    // looked up over the roots and not just beside that file.
    EXPECT_NE(pin->GetComponent<Latch>(), nullptr);
    EXPECT_EQ(library.FileOf("Extra/placed_pin"), RootsDir() + "/extra/placed_pin.json");
}

TEST_F(TemplateRoots, APathIsFoundOnlyUnderItsOwnPrefix) {
    TemplateLibrary library(registry_, {TemplateRoot{"Extra", RootsDir() + "/extra"}});
    struct Case {
        const char* path;
        bool exists;
    };
    // A prefix has to match as a whole path part: Extras merely begins with the same letters. The
    // prefix alone names the mount and not a template.
    for (Case c : {Case{"Extra/placed_pin", true}, Case{"placed_pin", false},
                   Case{"Extras/placed_pin", false}, Case{"Extra", false}})
        EXPECT_EQ(library.Exists(c.path), c.exists) << c.path;
}

TEST_F(TemplateRoots, TheFirstRootHoldingAPathWins) {
    TemplateLibrary library(
        registry_, {TemplateRoot{"", RootsDir() + "/first"}, TemplateRoot{"", FixtureDir()}});
    world_.SetTemplates(&library);
    Object* pin = world_.Instantiate("Pieces/Pin");
    ASSERT_NE(pin, nullptr);
    // Both roots hold Pieces/Pin; the name ShadowPin marks the copy in the first one.
    EXPECT_EQ(pin->Name(), "ShadowPin");
    // A path only the second root holds still comes from there.
    EXPECT_EQ(library.FileOf("Levels/level1"), FixtureDir() + "/Levels/level1.json");
}

TEST_F(TemplateRoots, TheListJoinsTheRootsUnderTheirPrefixesOnce) {
    TemplateLibrary library(
        registry_, {TemplateRoot{"", RootsDir() + "/first"}, TemplateRoot{"", FixtureDir()},
                    TemplateRoot{"Extra", RootsDir() + "/extra"}});
    std::vector<std::string> paths = library.List();
    EXPECT_TRUE(std::is_sorted(paths.begin(), paths.end()));
    // Two roots hold this path, yet it must be listed once, in agreement with the lookup that
    // picks one file for it.
    EXPECT_EQ(std::count(paths.begin(), paths.end(), "Pieces/Pin"), 1);
    EXPECT_EQ(std::count(paths.begin(), paths.end(), "Extra/placed_pin"), 1);
    EXPECT_EQ(std::count(paths.begin(), paths.end(), "Levels/level1"), 1);
}

}  // namespace
}  // namespace engine::test
