// Screenshots without any display: frame N of a moving sprite lands in a PNG of the right size
// with the sprite where frame N put it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include <unistd.h>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/sprite/scene_camera.h"
#include "engine/sprite/sprite_renderer.h"
#include "engine/window/screenshot.h"
#include "png_reader.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

constexpr Color kGold = Color::FromHex(0xFFC83D);

// Moves its object 0.5 world units right per frame.
struct Mover : Behaviour {
    void Update() override {
        Vec3 p = GetTransform().Position();
        GetTransform().SetPosition(Vec2{p.x + 0.5f, p.y});
    }
};

class ScreenshotTest : public ::testing::Test {
  protected:
    ScreenshotTest() {
        fs::create_directories(dir_);
        world_.CreateObject("Camera")->AddComponent<Camera>();  // size 5: 96 px per unit
        Object* box = world_.CreateObject("Box");
        box->GetTransform().SetPosition(Vec2{-2, 0});
        auto* sprite = box->AddComponent<SpriteRenderer>();
        sprite->SetColor(kGold);
        box->AddComponent<Mover>();
    }
    ~ScreenshotTest() override { fs::remove_all(dir_); }

    fs::path dir_ = fs::temp_directory_path() / ("latch_screenshot_" + std::to_string(::getpid()));
    World world_;
};

TEST_F(ScreenshotTest, FrameNIsSavedAsAPngWithoutAnyDisplay) {
    // No display server and a video driver that does not exist: nothing may need them.
    const char* display = std::getenv("DISPLAY");
    const std::string savedDisplay = display ? display : "";
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    setenv("SDL_VIDEODRIVER", "no-such-driver", 1);

    const fs::path file = dir_ / "frame.png";
    ASSERT_TRUE(RenderScreenshot(world_, ScreenshotDef{.path = file, .frames = 6}));
    if (!savedDisplay.empty()) setenv("DISPLAY", savedDisplay.c_str(), 1);
    unsetenv("SDL_VIDEODRIVER");

    const test::Png png = test::LoadPng(file);
    ASSERT_EQ(png.width, 540);
    ASSERT_EQ(png.height, 960);
    // Six updates moved the box from x -2 to x 1: pixel 270 + 96 = 366 on row 480.
    EXPECT_TRUE(png.Is(366, 480, kGold));
    EXPECT_FALSE(png.Is(270 - 192, 480, kGold)) << "not where it started";
    const int gold = png.Count(0, png.width, 0, png.height, kGold);
    // A 1 x 1 unit box is 96 x 96 pixels, less its outline.
    EXPECT_GT(gold, 80 * 80);
    EXPECT_LT(gold, 96 * 96);
}

TEST_F(ScreenshotTest, ZeroFramesOrAnUnwritablePathFailLoudly) {
    log::ScopedLogCapture capture;
    EXPECT_FALSE(RenderScreenshot(world_, ScreenshotDef{.path = dir_ / "a.png", .frames = 0}));
    EXPECT_FALSE(RenderScreenshot(world_, ScreenshotDef{.path = dir_ / "missing" / "b.png"}));
    EXPECT_FALSE(fs::exists(dir_ / "a.png"));
    int errors = 0;
    for (const auto& line : capture.Lines()) errors += line.level == log::Level::Error;
    EXPECT_GE(errors, 2);
}

}  // namespace
}  // namespace engine
