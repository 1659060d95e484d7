// The puzzle level as drawn: each band of levels has a background of its own, the levels of one
// band share it, and it reaches every edge of the window whatever the window's shape and the
// camera's size (the canvas itself is letterboxed); water shows only inside its closed tank.
// Levels are empty stand-ins or small fixtures, so what is drawn behind the HUD is the scenery.

#include <memory>

#include "engine/canvas_geometry/canvas_layout.h"
#include "engine/render/renderer.h"
#include "engine/sprite/scene_camera.h"
#include "engine/window/screenshot.h"
#include "game/puzzle/hero_control.h"
#include "game/puzzle_ui/loss_moment.h"
#include "puzzle_ui_fixture.h"

namespace game::testing {
namespace {

struct SceneryRender : PuzzleUiGame {
    std::unique_ptr<engine::Renderer> renderer;

    struct Size {
        int width, height;
    };
    struct WaterCount {
        int inside = 0, outside = 0;
    };
    // Pixels of the water's blue (body, rim or foam; the HUD's blue buttons are darker) inside
    // and outside a world rectangle.
    WaterCount CountWater(const engine::RgbaImage& image, engine::Rect world) {
        WaterCount count;
        const engine::Camera* camera = engine::LiveCameras(World()).front();
        const engine::CanvasLayout layout(image.width, image.height);
        const engine::Vec2 a = layout.CanvasToOutput(camera->WorldToCanvas(world.Min()));
        const engine::Vec2 b = layout.CanvasToOutput(camera->WorldToCanvas(world.Max()));
        const float x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x);
        const float y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) {
                const auto p = image.At(x, y);
                if (!(p[2] >= 235 && p[1] >= 125 && p[0] <= 175)) continue;
                const bool in = x >= x0 && x <= x1 && y >= y0 && y <= y1;
                (in ? count.inside : count.outside) += 1;
            }
        return count;
    }

    engine::RgbaImage Draw(int width, int height) {
        renderer = engine::Renderer::CreateOffscreen({.width = width, .height = height});
        EXPECT_NE(renderer, nullptr);
        if (!renderer) return {};
        engine::DrawWorld(World(), *renderer);
        return renderer->CaptureRGBA();
    }
    // Mean difference per channel over the rows between the HUD's bars.
    static double Difference(const engine::RgbaImage& a, const engine::RgbaImage& b) {
        double sum = 0;
        long n = 0;
        for (int y = a.height / 8; y < a.height * 3 / 4; y += 2)
            for (int x = 0; x < a.width; x += 2) {
                const auto p = a.At(x, y), q = b.At(x, y);
                for (int c = 0; c < 3; ++c) sum += std::abs(int{p[c]} - int{q[c]});
                n += 3;
            }
        return n ? sum / static_cast<double>(n) : 0;
    }
    // Pixels of the letterbox bars' black along the left and right edges and the top and bottom.
    static int BarPixelsOnEdges(const engine::RgbaImage& image) {
        int bars = 0;
        auto black = [&](int x, int y) {
            const auto p = image.At(x, y);
            return p[0] < 4 && p[1] < 4 && p[2] < 4;
        };
        for (int y = 0; y < image.height; y += 4) bars += black(0, y) + black(image.width - 1, y);
        for (int x = 0; x < image.width; x += 4) bars += black(x, 0) + black(x, image.height - 1);
        return bars;
    }
};

TEST_F(SceneryRender, EachBandOfLevelsHasItsOwnBackgroundAndLevelsOfABandShareIt) {
    std::vector<engine::RgbaImage> firsts;
    for (int level : {1, 7, 13, 19, 25}) {
        StartLevel(level);
        firsts.push_back(Draw(270, 480));
    }
    for (size_t i = 0; i < firsts.size(); ++i)
        for (size_t j = i + 1; j < firsts.size(); ++j)
            EXPECT_GT(Difference(firsts[i], firsts[j]), 6.0)
                << "bands " << i + 1 << " and " << j + 1 << " look alike";
    // The last level of the first band looks the same (but for where its flames are).
    StartLevel(6);
    EXPECT_LT(Difference(Draw(270, 480), firsts[0]), 2.0);
    // After the fifth band the themes come round again.
    StartLevel(31);
    EXPECT_LT(Difference(Draw(270, 480), firsts[0]), 2.0);
}

TEST_F(SceneryRender, ReachesEveryEdgeOfAnyPortraitWindowAtAnyCameraSize) {
    struct Case {
        int width, height;
        float cameraSize;  // 0: the scene's own
    };
    const Case cases[] = {{540, 960, 0},    {1080, 1920, 0}, {800, 960, 0},   {600, 1300, 0},
                          {800, 960, 7.5f}, {800, 960, 12},  {960, 960, 9.6f}};
    for (int level : {1, 13, 25}) {
        StartLevel(level);
        engine::Camera* camera = engine::LiveCameras(World()).front();
        const float own = camera->OrthographicSize();
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << "level " << level << ", " << c.width << "x"
                                              << c.height << ", camera " << c.cameraSize);
            camera->SetOrthographicSize(c.cameraSize > 0 ? c.cameraSize : own);
            const engine::RgbaImage image = Draw(c.width, c.height);
            ASSERT_FALSE(image.Empty());
            EXPECT_EQ(BarPixelsOnEdges(image), 0);
        }
        camera->SetOrthographicSize(own);
    }
}

TEST_F(SceneryRender, TheLightsFlickerWhileTheRestStandsStill) {
    StartLevel(1);
    const engine::RgbaImage before = Draw(270, 480);
    Seconds(0.4);
    const engine::RgbaImage after = Draw(270, 480);
    const double change = Difference(before, after);
    EXPECT_GT(change, 0.0) << "the torches move";
    EXPECT_LT(change, 3.0) << "only the lights move";
}

// Water as drawn: every pixel of it inside its closed tank (the walls, the lid and the pin hide
// the blob's edge), at rest and while it splashes against the walls, and once the pin is pulled
// it pours out below.
TEST_F(SceneryRender, WaterShowsOnlyInsideItsClosedTankAndPoursWhenOpened) {
    constexpr engine::Rect kTankInside{-0.8f, 0.1f, 1.6f, 1.8f};
    struct Case {
        const char* fixture;
        std::vector<double> shots;  // seconds after the start, each drawn at every size
    };
    // Settled, then falling from the top of the tank onto its pin: the drops thrown back off
    // the walls and the lid are drawn with their trails and spray over the walls' edges.
    const Case cases[] = {{"water_tank.json", {1.5}},
                          {"water_tank_splash.json", {0.3, 0.4, 0.5, 0.6, 0.8}}};
    for (const Case& c : cases) {
        levels->UseFixture(3, c.fixture);
        StartLevel(3);
        double now = 0;
        for (double at : c.shots) {
            Seconds(at - now);
            now = at;
            for (Size size : {Size{540, 960}, Size{1080, 1920}, Size{800, 960}}) {
                SCOPED_TRACE(::testing::Message() << c.fixture << " at " << at << " s, "
                                                  << size.width << "x" << size.height);
                const engine::RgbaImage image = Draw(size.width, size.height);
                // The tank's inside, between its walls and above its pin: none on the walls.
                const WaterCount count = CountWater(image, kTankInside);
                EXPECT_GT(count.inside, 200) << "the water is drawn";
                EXPECT_EQ(count.outside, 0) << "no water pixel outside its closed tank";
            }
        }
        ASSERT_NE(Find("level3/Pin1"), nullptr);
        Tap("level3/Pin1");
        Seconds(1.5);
        const WaterCount poured = CountWater(Draw(540, 960), kTankInside);
        EXPECT_GT(poured.outside, 200) << c.fixture << ": the opened tank pours";
    }
}

// The lose moment as drawn: once the hero walks into the pit, everything but a ring round the
// pit darkens, until the lose panel comes in and takes over.
TEST_F(SceneryRender, TheLoseMomentLightsWhatKilledTheHeroUntilThePanel) {
    levels->UseFixture(3, "walk_into_pit.json");
    StartLevel(3, 5);
    auto* moment = World().FindObjectOfType<LossMoment>();
    ASSERT_NE(moment, nullptr) << "the scene has its lose moment";
    const engine::RgbaImage before = Draw(270, 480);
    HeroControl* hero = World().FindObjectOfType<HeroControl>();
    ASSERT_NE(hero, nullptr);
    for (int i = 0; i < 5 * 60 && hero->heroState != HeroState::Die; ++i) Frames(1);
    ASSERT_EQ(hero->heroState, HeroState::Die);
    Seconds(0.5);
    ASSERT_TRUE(moment->Showing());
    EXPECT_EQ(moment->Cause(), Find("level3/Pit"));
    const engine::RgbaImage during = Draw(270, 480);
    // Mean brightness of a small square of the picture round a canvas point.
    auto light = [](const engine::RgbaImage& image, engine::Vec2 canvas) {
        const int cx = static_cast<int>(canvas.x / 4), cy = static_cast<int>(canvas.y / 4);
        double sum = 0;
        int n = 0;
        for (int y = cy - 6; y <= cy + 6; ++y)
            for (int x = cx - 6; x <= cx + 6; ++x) {
                if (x < 0 || y < 0 || x >= image.width || y >= image.height) continue;
                const auto p = image.At(x, y);
                sum += p[0] + p[1] + p[2];
                ++n;
            }
        return n ? sum / n : 0;
    };
    const engine::Vec2 spot = moment->Spot();
    const engine::Vec2 far{spot.x < 540 ? 900.0f : 180.0f, spot.y < 960 ? 1500.0f : 420.0f};
    EXPECT_NEAR(light(during, spot), light(before, spot), 0.1 * light(before, spot) + 3)
        << "the pit stays in the light";
    EXPECT_LT(light(during, far), 0.6 * light(before, far)) << "the rest darkens";
    for (int i = 0; i < 3 * 60 && !Showing("HudCanvas/PanelLose"); ++i) Frames(1);
    ASSERT_TRUE(Showing("HudCanvas/PanelLose"));
    Frames(1);
    EXPECT_FALSE(moment->Showing()) << "the panel takes over";
}

}  // namespace
}  // namespace game::testing
