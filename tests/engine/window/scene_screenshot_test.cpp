// A whole scene to PNG without a display: sprites, a rig, a liquid blob, a button and a text
// with a colour tag, each found in its place in the saved picture.

#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

#include "engine/core/world.h"
#include "engine/liquid/liquid_mesher.h"
#include "engine/rig/rig_library.h"
#include "engine/scene_rig/skeleton_animation.h"
#include "engine/sprite/scene_camera.h"
#include "engine/sprite/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/click_receiver.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "engine/window/screenshot.h"
#include "png_reader.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

constexpr Color kRed = Color::FromHex(0xD9463B);
constexpr Color kSceneGreen = Color::FromHex(0x46C35A);
constexpr Color kSceneGold = Color::FromHex(0xFFC83D);
constexpr Color kWater = Color::FromHex(0x2F8CFF);
constexpr Color kSceneWhite = Color::FromHex(0xFFFFFF);
constexpr Color kButton = Color::FromHex(0x4A78D0);

// A puddle of water: a grid of particles meshed as one blob.
class Puddle : public Component, public DrawSource {
  public:
    void EmitDraw(DrawList& out) override {
        std::vector<LiquidParticle> particles;
        const Vec2 at = GetTransform().Position().xy();
        for (int i = 0; i < 12; ++i)
            for (int j = 0; j < 4; ++j)
                particles.push_back({at + Vec2{i * 0.1f, j * 0.1f}, 0.1f, kWater});
        mesher_.Build(particles, 0);
        mesher_.AppendTo(out, 0, 0);
    }

  private:
    LiquidMesher mesher_{LiquidMeshDef{.color = kWater, .cellSize = 0.04f}};
};

class SceneScreenshot : public ::testing::Test {
  protected:
    SceneScreenshot() {
        fs::create_directories(dir_);
        world_.GetServices().Set<RigLibrary>(&rigs_);
        world_.GetServices().Set<RenderStyle>(&style_);  // the sky of every frame
        // 96 pixels per world unit on 540 x 960; world (0, 0) at pixel (270, 480).
        world_.CreateObject("Main Camera")->AddComponent<Camera>();

        Sprite({-1.5f, 3}, SpriteShape::Box, kRed);
        Sprite({1.5f, 3}, SpriteShape::Circle, kSceneGreen);

        Object* chest = world_.CreateObject("Chest");
        chest->GetTransform().SetPosition(Vec2{0, 0});
        chest->GetTransform().SetLocalScale({3, 3});
        chest->AddComponent<SkeletonAnimation>()->SetRig("chest");

        Object* puddle = world_.CreateObject("Puddle");
        puddle->GetTransform().SetPosition(Vec2{0.8f, -2.5f});
        puddle->AddComponent<Puddle>();

        Object* canvas = world_.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<ClickReceiver>();
        Object* button = Element("Play", canvas, {540, 1700}, {400, 160});
        button->AddComponent<Image>()->SetColor(kButton);
        button->AddComponent<Button>();
        Object* label = Element("Label", button, {200, 80}, {400, 160});
        auto* labelText = label->AddComponent<Text>();
        labelText->SetText("PLAY");
        labelText->SetFontSize(90);
        Object* coins = Element("Coins", canvas, {540, 200}, {900, 120});
        auto* coinsText = coins->AddComponent<Text>();
        coinsText->SetText("COINS <#FFC83D>120");
        coinsText->SetFontSize(100);
    }
    ~SceneScreenshot() override { fs::remove_all(dir_); }

    void Sprite(Vec2 position, SpriteShape shape, Color color) {
        Object* o = world_.CreateObject("Sprite");
        o->GetTransform().SetPosition(position);
        auto* s = o->AddComponent<SpriteRenderer>();
        s->SetShape(shape);
        s->SetSize({1.2f, 1.2f});
        s->SetColor(color);
    }
    // An element centred on `center` (canvas units from the parent's top-left, y down).
    Object* Element(const std::string& name, Object* parent, Vec2 center, Vec2 size) {
        Object* o = world_.CreateObject(name, parent);
        auto* rt = o->AddComponent<RectTransform>();
        rt->SetAnchors({0, 1}, {0, 1});
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition({center.x, -center.y});
        return o;
    }

    fs::path dir_ = fs::temp_directory_path() / ("latch_scene_shot_" + std::to_string(::getpid()));
    RigLibrary rigs_{fs::path(LATCH_SOURCE_DIR) / "assets"};
    RenderStyle style_{.skyTop = Color::FromHex(0x1E2A3C), .skyBottom = Color::FromHex(0x31466B)};
    World world_;
    UiSystem ui_{world_};
};

TEST_F(SceneScreenshot, EveryKindOfDrawingShowsWhereItBelongs) {
    unsetenv("DISPLAY");
    const fs::path file = dir_ / "scene.png";
    ASSERT_TRUE(RenderScreenshot(world_, ScreenshotDef{.path = file, .frames = 3}));
    if (const char* keep = std::getenv("LATCH_KEEP_SCREENSHOT"))
        fs::copy_file(file, keep, fs::copy_options::overwrite_existing);
    const test::Png png = test::LoadPng(file);
    ASSERT_EQ(png.width, 540);
    ASSERT_EQ(png.height, 960);

    EXPECT_TRUE(png.Is(0, 0, style_.skyTop)) << "the World's sky at the top";
    // Sprites: the box at world (-1.5, 3), the circle at (1.5, 3).
    EXPECT_TRUE(png.Is(126, 192, kRed));
    EXPECT_TRUE(png.Is(414, 192, kSceneGreen));
    EXPECT_TRUE(png.Is(414 + 52, 192 + 52, style_.skyTop, 60))
        << "outside the circle, inside its box";
    // The chest rig, three times its size around the origin, shows its gold.
    EXPECT_GT(png.Count(170, 370, 330, 500, kSceneGold), 400);
    // The puddle: 1.2 x 0.4 units from world (0.8, -2.5), pixels 347..462 x 682..720.
    EXPECT_GT(png.Count(340, 470, 670, 730, kWater), 2500);
    // The button: blue, with its white label, canvas (340..740, 1620..1780) = pixels
    // (170..370, 810..890).
    EXPECT_GT(png.Count(170, 370, 810, 890, kButton), 8000);
    EXPECT_GT(png.Count(200, 340, 820, 880, kSceneWhite, 40), 150);
    // "COINS 120": white letters on the left, the tagged number in gold on the right.
    const int white = png.Count(45, 270, 60, 140, kSceneWhite, 40);
    const int gold = png.Count(270, 495, 60, 140, kSceneGold, 30);
    EXPECT_GT(white, 300);
    EXPECT_GT(gold, 150);
    EXPECT_EQ(png.Count(45, 230, 60, 140, kSceneGold, 30), 0)
        << "the tag colours only what follows";
}

}  // namespace
}  // namespace engine
