// Screenshots without any display: frame N of a moving sprite lands in a PNG of the right size
// with the sprite where frame N put it.

#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include <unistd.h>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/sprite/scene_camera.h"
#include "engine/sprite/sprite_renderer.h"
#include "engine/window/screenshot.h"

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

struct Png {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    std::array<int, 3> At(int x, int y) const {
        const size_t i = (static_cast<size_t>(y) * width + x) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }
};

Png LoadPng(const fs::path& path) {
    Png png;
    SDL_Surface* loaded = IMG_Load(path.string().c_str());
    if (!loaded) return png;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    png.width = rgba->w;
    png.height = rgba->h;
    png.rgba.resize(static_cast<size_t>(rgba->w) * rgba->h * 4);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(png.rgba.data() + static_cast<size_t>(y) * rgba->w * 4,
                    static_cast<uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    SDL_FreeSurface(rgba);
    return png;
}

bool IsGold(std::array<int, 3> p) {
    return std::abs(p[0] - kGold.R8()) < 8 && std::abs(p[1] - kGold.G8()) < 8 &&
           std::abs(p[2] - kGold.B8()) < 8;
}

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

    const Png png = LoadPng(file);
    ASSERT_EQ(png.width, 540);
    ASSERT_EQ(png.height, 960);
    // Six updates moved the box from x -2 to x 1: pixel 270 + 96 = 366 on row 480.
    EXPECT_TRUE(IsGold(png.At(366, 480)));
    EXPECT_FALSE(IsGold(png.At(270 - 192, 480))) << "not where it started";
    int gold = 0;
    for (int y = 0; y < png.height; ++y)
        for (int x = 0; x < png.width; ++x) gold += IsGold(png.At(x, y));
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
