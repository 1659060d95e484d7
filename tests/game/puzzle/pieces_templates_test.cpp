// The game's piece templates: every one builds without a problem, and the ones a level places
// carry the parts their behaviours rely on.

#include <algorithm>

#include "engine/liquid_bodies/liquid_emitter.h"
#include "game/puzzle/latch.h"
#include "game/puzzle/liquid_lava.h"
#include "pieces_fixture.h"

namespace game::testing {
namespace {

// Validates the JSON templates on disk through the template library, then spawns the two liquid
// bodies and inspects their drops. PathsIn turns file names into template paths, so a new file in
// either folder is checked without editing a test. The checks only read the problems the library
// reports; the liquid test alone builds objects, and it publishes the component registry around
// that work.
class PieceTemplatesTest : public PiecesTest {
  protected:
    // Template paths of the JSON files in a source folder ("Pieces/Rock" for Pieces/Rock.json).
    static std::vector<std::string> PathsIn(const std::string& folder, const std::string& prefix) {
        std::vector<std::string> out;
        for (const auto& entry :
             std::filesystem::directory_iterator(std::filesystem::path(LATCH_SOURCE_DIR) / folder))
            if (entry.path().extension() == ".json")
                out.push_back(prefix + "/" + entry.path().stem().string());
        // Directory iteration has no defined order; sorting keeps the order of failure messages
        // the same on every machine.
        std::sort(out.begin(), out.end());
        return out;
    }
};

TEST_F(PieceTemplatesTest, EveryPieceTemplateChecksClean) {
    std::vector<std::string> pieces = PathsIn("assets/templates/Pieces", "Pieces");
    // With an empty or wrong folder the loop below would pass without checking anything, so a
    // minimum count comes first.
    ASSERT_GE(pieces.size(), 20u);
    for (const std::string& path : pieces) {
        const auto& problems = templates->Check(path);
        // An expectation rather than an assertion, so one broken template does not hide problems
        // in the ones after it.
        EXPECT_TRUE(problems.empty())
            << path << ": " << (problems.empty() ? "" : problems.front().Text());
    }
}

TEST_F(PieceTemplatesTest, FixtureLevelsCheckClean) {
    int levels = 0;
    for (const std::string& path : PathsIn("tests/game/puzzle/fixtures/pieces", "Fixtures")) {
        ++levels;
        const auto& problems = templates->Check(path);
        EXPECT_TRUE(problems.empty())
            << path << ": " << (problems.empty() ? "" : problems.front().Text());
    }
    // Keeps the test from passing when no fixture level was found.
    EXPECT_GE(levels, 1);
}

TEST_F(PieceTemplatesTest, LiquidBodyParticlesCarryTheirTagLayerAndBehaviour) {
    world.GetServices().Set<engine::ComponentRegistry>(&registry);
    engine::Object* lava = Spawn("Pieces/LavaBody", {0, 2});
    engine::Object* water = Spawn("Pieces/WaterBody", {3, 2});
    // Both spawns must have worked before their emitters are fetched and used.
    ASSERT_TRUE(lava && water);
    auto* lavaEmitter = lava->GetComponent<engine::LiquidEmitter>();
    auto* waterEmitter = water->GetComponent<engine::LiquidEmitter>();
    // Without living drops the loop below would have nothing to look at and would pass.
    ASSERT_GT(lavaEmitter->AliveCount(), 0);
    for (engine::LiquidDrop* drop : lavaEmitter->Drops()) {
        EXPECT_EQ(drop->GetObject().Tag(), "Metaball_liquid");
        EXPECT_EQ(drop->GetObject().Layer(), PuzzleLayers::Lava);
        EXPECT_NE(drop->GetObject().GetComponent<Lava>(), nullptr);
    }
    // Water drops are checked for layer and behaviour; the tag is checked on the lava only.
    for (engine::LiquidDrop* drop : waterEmitter->Drops()) {
        EXPECT_EQ(drop->GetObject().Layer(), PuzzleLayers::Water);
        EXPECT_NE(drop->GetObject().GetComponent<Water>(), nullptr);
    }
    world.GetServices().Set<engine::ComponentRegistry>(nullptr);
}

}  // namespace
}  // namespace game::testing
