// The economy's objects made from JSON templates: the persistent heart countdown from
// "Managers/CountDownHeart" and a booster row with its kind.

#include <gtest/gtest.h>

#include <fstream>

#include "economy_fixture.h"
#include "engine/templates/component_registry.h"
#include "engine/templates/template_library.h"
#include "game/economy/booster_items.h"
#include "game/economy/economy_components.h"
#include "game/economy/heart_manager.h"

namespace game::testing {
namespace {

void WriteFile(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

TEST_F(EconomyFixture, TheCountdownAndBoosterRowsBuildFromTheirTemplates) {
    std::filesystem::path dir = dataDir / "templates";
    WriteFile(dir / "Managers" / "CountDownHeart.json",
              R"({"components": [{"type": "CountDownHeart"}]})");
    WriteFile(dir / "Ui" / "BoosterRow.json",
              R"({"components": [{"type": "BoosterItems", "fields": {"boosterType": "Def"}}]})");
    engine::ComponentRegistry registry;
    RegisterEconomyComponents(registry);
    engine::TemplateLibrary library(registry, dir);
    engine->SetTemplates(&library);
    StoredProfile(4, 600);
    Launch();
    CountDownHeart* made = countdown();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetObject().Name(), "(singleton) CountDownHeart");
    Run(1);
    EXPECT_TRUE(made->countDowning);

    engine::Object* row = world().Instantiate("Ui/BoosterRow");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->GetComponent<BoosterItems>()->boosterType, BoosterType::Def);
    EXPECT_TRUE(row->GetComponent<BoosterItems>()->btnGetByVideo.visible);
    engine.reset();  // the library goes first: nothing may build from it after
}

}  // namespace
}  // namespace game::testing
