// Sprites and cameras placed by templates: every declared field reaches the component, and a
// wrong sorting layer name is reported before anything is built.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "engine/core/world.h"
#include "engine/sprite/scene_camera.h"
#include "engine/sprite/sprite_components.h"
#include "engine/sprite/sprite_renderer.h"
#include "engine/templates/component_registry.h"
#include "engine/templates/template_library.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

// Each test gets its own folder of JSON templates, a registry that knows the sprite component
// types, a library reading that folder and a world that builds objects from it by template name.
// Tests write their files after the library exists, so a template has to be on disk only by the
// time it is checked or instantiated.
class SpriteTemplates : public ::testing::Test {
  protected:
    // The members are already constructed when this body runs: library_ holds a path whose folder
    // does not exist yet and a registry without the sprite types. Both are filled in here, before
    // a test body can name a template.
    SpriteTemplates() {
        fs::create_directories(dir_);
        RegisterSpriteComponents(registry_);
        world_.SetTemplates(&library_);
    }
    ~SpriteTemplates() override { fs::remove_all(dir_); }
    // The stream is a temporary that closes at the end of the statement, so the whole file is
    // written before the next line asks for it. Write("Chest", ...) makes Chest.json.
    void Write(const std::string& name, const std::string& json) {
        std::ofstream(dir_ / (name + ".json")) << json;
    }

    // The process id and the test name keep test processes running side by side out of each
    // other's folders. current_test_info() is null outside a running test, so this may be called
    // only while a fixture exists.
    static fs::path TestDir() {
        return fs::temp_directory_path() /
               (std::string("latch_sprite_templates_") + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    }

    // Members are built in this order, and library_ takes both dir_ and registry_, so they must
    // stay above it. world_ comes last and is destroyed first, before the library it was pointed
    // at.
    fs::path dir_ = TestDir();
    ComponentRegistry registry_;
    TemplateLibrary library_{registry_, dir_};
    World world_;
};

TEST_F(SpriteTemplates, EveryFieldReachesTheComponents) {
    Write("Chest", R"({
      "children": [
        { "name": "Lid", "components": [ { "type": "SpriteRenderer", "fields": {
            "enabled": false, "shape": "Polygon", "size": [2, 0.5], "pivot": [0, 1],
            "cornerRadius": 0.1, "points": [[0, 0], [1, 0], [0.5, 1]], "color": "#FFC83D80",
            "outline": false, "outlineColor": "#102030", "outlineWidth": 0.08,
            "sortingLayer": "b", "order": 3 } } ] },
        { "name": "Cam", "position": [33.2, 0, -20], "components": [ { "type": "Camera", "fields": {
            "orthographicSize": 6.15, "viewportPosition": [0, 0.5], "viewportSize": [1, 0.5],
            "depth": 2, "cullingMask": -17, "clear": "SolidColor",
            "backgroundColor": "#112233", "enabled": false } } ] }
      ]
    })");
    Object* root = world_.Instantiate("Chest");
    ASSERT_NE(root, nullptr);
    auto* sprite = root->FindChild("Lid")->GetComponent<SpriteRenderer>();
    ASSERT_NE(sprite, nullptr);
    EXPECT_FALSE(sprite->Enabled());
    EXPECT_EQ(sprite->Shape(), SpriteShape::Polygon);
    EXPECT_EQ(sprite->Size().x, 2);
    EXPECT_EQ(sprite->Pivot().y, 1);
    EXPECT_FLOAT_EQ(sprite->CornerRadius(), 0.1f);
    EXPECT_EQ(sprite->Points().size(), 3u);
    // Both sides go through the same colour text, so this proves the field arrives, not how its
    // digits are decoded.
    EXPECT_EQ(sprite->GetColor(), *Color::Parse("#FFC83D80"));
    EXPECT_FALSE(sprite->Outline());
    EXPECT_EQ(sprite->OutlineColor(), Color::FromHex(0x102030));
    EXPECT_FLOAT_EQ(sprite->OutlineWidth(), 0.08f);
    EXPECT_EQ(sprite->SortingLayer(), SortingLayers::B);
    EXPECT_EQ(sprite->Order(), 3);

    auto* camera = root->FindChild("Cam")->GetComponent<Camera>();
    ASSERT_NE(camera, nullptr);
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 6.15f);
    // Two template fields come back as one rectangle: y is the second number of viewportPosition,
    // h the second of viewportSize.
    EXPECT_EQ(camera->ViewportRect().y, 0.5f);
    EXPECT_EQ(camera->ViewportRect().h, 0.5f);
    EXPECT_EQ(camera->Depth(), 2);
    // -17 is ~16 in two's complement: every bit set except bit 4. Layer 4 is therefore hidden,
    // while layer 31, the sign bit, is seen, so a negative mask must keep its top bit.
    EXPECT_FALSE(camera->SeesLayer(4));
    EXPECT_TRUE(camera->SeesLayer(31));
    EXPECT_EQ(camera->Clear(), CameraClear::SolidColor);
    EXPECT_EQ(camera->BackgroundColor(), Color::FromHex(0x112233));
    EXPECT_FALSE(camera->Enabled());
}

TEST_F(SpriteTemplates, UnknownSortingLayerIsReportedAndNothingIsBuilt) {
    Write("Bad", R"({ "components": [ { "type": "SpriteRenderer",
                      "fields": { "sortingLayer": "Front" } } ] })");
    const auto& problems = library_.Check("Bad");
    // Fatal on purpose, because the next lines index problems[0].
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].field, "SpriteRenderer.sortingLayer");
    EXPECT_NE(problems[0].message.find("unknown SortingLayer 'Front' (expected one of "
                                       "Background, Default, Foreground, b)"),
              std::string::npos)
        << problems[0].message;
    EXPECT_EQ(world_.Instantiate("Bad"), nullptr);
    EXPECT_TRUE(world_.Objects().empty());
}

}  // namespace
}  // namespace engine
