// What a player sees of the ten enemy kinds: each drawn alone by the software renderer at the
// size the battlefield shows it, compared by silhouette (the pixels it covers) and by colour.
// Set LATCH_ENEMY_SHEET (and LATCH_BATTLE_SHOT) to PNG paths to also get the ten pictures side
// by side (and the battle with its shots in flight).

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/physics/collider2d.h"
#include "engine/render/renderer.h"
#include "engine/render/rgba_image.h"
#include "engine/sprite/scene_camera.h"
#include "engine/sprite/sprite_renderer.h"
#include "engine/window/screenshot.h"
#include "game/adventure/enemies_manager.h"
#include "game/adventure/enemy_adv.h"
#include "game/adventure/enemy_projectile.h"
#include "game/adventure/lane_enemy.h"
#include "game/core/key_tag.h"
#include "tests/game/adventure/adventure_fixture.h"

namespace game {
namespace {

using test::AdventureFixture;

// At orthographic size 1.1 the view is 2.2 units high, so a unit is about 73 pixels and the
// picture is 1.65 units wide.
constexpr int kW = 120, kH = 160;
constexpr int kKinds = 10;

// The mask holds one flag per pixel, row by row. The colour fields first gather sums and become
// means once the area is known.
struct Look {
    std::vector<bool> mask;
    float r = 0, g = 0, b = 0;  // mean colour over the mask
    int area = 0;
};

class EnemyLookTest : public AdventureFixture {
  protected:
    // Aims the camera 0.9 above the given point, so the view runs from 0.2 below it to 2 above.
    // camera_ must be set first. Without a renderer the result is an empty image.
    engine::RgbaImage Render(engine::Vec2 at) {
        camera_->GetObject().GetTransform().SetPosition(engine::Vec3{at.x, at.y + 0.9f, -10});
        auto renderer =
            engine::Renderer::CreateOffscreen(engine::RendererDef{.width = kW, .height = kH});
        EXPECT_NE(renderer, nullptr);
        if (!renderer) return {};
        engine::DrawWorld(World(), *renderer);
        return renderer->CaptureRGBA();
    }
    engine::Camera* camera_ = nullptr;
};

// Each kind is drawn alone and compared with a picture of the bare background; the pixels that
// differ form its outline.
TEST_F(EnemyLookTest, KindsAreToldApartByOutlineAndTheCousinsShareOneWithTheirOwnColours) {
    // Keeps the interface from being drawn over the enemies.
    if (auto* canvas = World().FindObject("MainCanvas")) canvas->SetActive(false);
    camera_ = World().FindObjectOfType<engine::Camera>();
    ASSERT_NE(camera_, nullptr);
    camera_->SetOrthographicSize(1.1f);
    // Ten units between neighbours, against a view 1.65 units wide, leaves one enemy in each
    // picture.
    const auto spot = [](int k) { return engine::Vec2{200.f + 10.f * k, 200}; };
    for (int k = 0; k < kKinds; ++k) {
        engine::Object* enemy = World().Instantiate("Enemies/Enemy" + std::to_string(k));
        ASSERT_NE(enemy, nullptr) << "kind " << k;
        enemy->GetTransform().SetPosition(spot(k));
        // The outline of the body alone: no bar, no shadow.
        auto* e = enemy->GetComponent<EnemyAdv>();
        if (auto* bar = e->HpBar.Get()) bar->GetObject().Parent()->SetActive(false);
        if (auto* shadow = e->shadow.Get()) shadow->SetActive(false);
    }
    Frames(1);
    // A spot past the last kind, at x 330 where kind 9 stands at 290, gives the background the
    // others are measured against.
    const engine::RgbaImage empty = Render(spot(kKinds + 3));
    ASSERT_FALSE(empty.Empty());
    std::array<Look, kKinds> looks;
    engine::RgbaImage sheet{kW * kKinds, kH, std::vector<uint8_t>(size_t{kW} * kKinds * kH * 4)};
    for (int k = 0; k < kKinds; ++k) {
        const engine::RgbaImage img = Render(spot(k));
        Look& look = looks[k];
        look.mask.assign(size_t{kW} * kH, false);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                // Byte offset of the pixel's first channel; a quarter of it is the mask index. For
                // x 5, y 2 that is (2 * 120 + 5) * 4 = 980, mask index 245.
                const size_t i = (size_t{static_cast<unsigned>(y)} * kW + x) * 4;
                int d = 0;
                // Alpha is left out. The bytes are promoted to int before subtracting, so a darker
                // pixel gives a negative difference and not a wrapped one.
                for (int c = 0; c < 3; ++c) d += std::abs(img.pixels[i + c] - empty.pixels[i + c]);
                // A difference of 8 in each channel adds up to 24 and still counts as background;
                // one step more makes the pixel part of the body.
                if (d > 24) {
                    look.mask[i / 4] = true;
                    ++look.area;
                    look.r += img.pixels[i];
                    look.g += img.pixels[i + 1];
                    look.b += img.pixels[i + 2];
                }
                // Copies every pixel, background included, into column block k of the sheet, whose
                // rows are ten pictures wide.
                for (int c = 0; c < 4; ++c)
                    sheet.pixels[(size_t{static_cast<unsigned>(y)} * kW * kKinds + k * kW + x) * 4 +
                                 c] = img.pixels[i + c];
            }
        // At least 480 of the 19200 pixels must be covered, which also rules out a division by
        // zero just below.
        ASSERT_GT(look.area, kW * kH / 40) << "kind " << k << " is drawn";
        look.r /= look.area;
        look.g /= look.area;
        look.b /= look.area;
    }
    // Saved before the comparisons, so the picture is there to look at when they fail.
    if (const char* path = std::getenv("LATCH_ENEMY_SHEET")) {
        ASSERT_TRUE(engine::SaveRgbaPNG(sheet, path));
    }
    // 1 − intersection / union of the outlines.
    const auto apart = [&](int a, int b) {
        // With 400 shared pixels out of 500 covered by either, the result is 0.2; equal outlines
        // give 0 and separate ones 1. The divisor cannot be 0, since every area has passed the
        // check above.
        int both = 0, either = 0;
        for (size_t i = 0; i < looks[a].mask.size(); ++i) {
            both += looks[a].mask[i] && looks[b].mask[i];
            either += looks[a].mask[i] || looks[b].mask[i];
        }
        return 1.f - static_cast<float>(both) / static_cast<float>(either);
    };
    // Sum of the three differences between mean channels, so it lies between 0 and 765.
    const auto colourGap = [&](int a, int b) {
        return std::abs(looks[a].r - looks[b].r) + std::abs(looks[a].g - looks[b].g) +
               std::abs(looks[a].b - looks[b].b);
    };
    // Expects the smaller kind first, as the loops below pass them.
    const auto cousins = [](int a, int b) { return (a == 0 && b == 1) || (a == 2 && b == 3); };
    for (int a = 0; a < kKinds; ++a)
        for (int b = a + 1; b < kKinds; ++b) {
            if (cousins(a, b)) continue;
            EXPECT_GT(apart(a, b), 0.12f) << "kinds " << a << " and " << b << " share an outline";
        }
    for (auto [a, b] : {std::pair{0, 1}, std::pair{2, 3}}) {
        EXPECT_LT(apart(a, b), 0.1f) << "cousins " << a << " and " << b << " share a build";
        for (int other = 0; other < kKinds; ++other)
            if (other != a && other != b) {
                // The fixed limits alone would not show that the cousin is the nearest outline, so
                // a is also compared with every kind outside the pair.
                EXPECT_LT(apart(a, b), apart(a, other))
                    << a << "'s cousin is " << b << ", not " << other;
            }
        EXPECT_GT(colourGap(a, b), 25.f) << "cousins " << a << " and " << b << " differ in colour";
    }
}

// Draws the same moment twice, with the shots and without them, and looks for changed pixels where
// each shot was.
TEST_F(EnemyLookTest, ShotsInFlightAreDrawnWhereTheyFly) {
    if (auto* canvas = World().FindObject("MainCanvas")) canvas->SetActive(false);
    camera_ = World().FindObjectOfType<engine::Camera>();
    ASSERT_NE(camera_, nullptr);
    engine::Object* block = World().Instantiate("Adventure/Lanes");
    ASSERT_NE(block, nullptr);
    auto* lanes = block->GetComponent<EnemiesManager>();
    engine::Object* hero = World().CreateObject("HeroStandIn");
    hero->SetTag(std::string(KeyTag::HeroTag));
    hero->AddComponent<engine::BoxCollider2D>()->SetSize({0.6f, 1.5f});
    hero->GetTransform().SetPosition(engine::Vec2{2.4f, 0.f});
    // The shots need a target: with no hero set on the lanes, Shoot does nothing.
    lanes->Hero = hero->GetHandle();
    Frames(1);
    lanes->ResetAll();
    // Cleared after the reset, so that the block stands still during the fight.
    lanes->run = false;
    // Kinds 2, 4, 5, 8 and 3 shoot, which makes the five projectiles expected below; 0, 6, 7 and 9
    // strike by hand.
    const int kinds[3][3] = {{2, 4, 0}, {5, 8, 6}, {3, 7, 9}};
    for (int l = 0; l < 3; ++l)
        for (int p = 0; p < 3; ++p) lanes->Lane(l)->SpawnEnemy(kinds[l][p], p == 1 && l == 1, 3, p);
    Frames(1);
    std::vector<EnemyProjectile*> shots;
    for (auto* p : World().FindObjectsOfType<EnemyProjectile>(true)) shots.push_back(p);
    ASSERT_EQ(shots.size(), 5u);
    Post(EventID::StopAndFight);
    // The first shots all leave at the same beat of their strikes; 0.15 s later all fly.
    const auto flying = [&] {
        return shots[0]
            ->GetObject()
            .GetComponentInChildren<engine::SpriteRenderer>(true)
            ->Enabled();
    };
    // Waits at most 120 frames, two seconds; the assertion after it tells a timeout from a start.
    for (int f = 0; f < 120 && !flying(); ++f) Frames(1);
    ASSERT_TRUE(flying());
    Seconds(0.15);
    camera_->SetOrthographicSize(6.15f);  // the home camera's on a 9:16 screen
    const auto render = [&] {
        camera_->GetObject().GetTransform().SetPosition(engine::Vec3{5.5f, 1.6f, -10});
        auto renderer =
            engine::Renderer::CreateOffscreen(engine::RendererDef{.width = 540, .height = 960});
        engine::DrawWorld(World(), *renderer);
        return renderer->CaptureRGBA();
    };
    const engine::RgbaImage battle = render();
    if (const char* path = std::getenv("LATCH_BATTLE_SHOT")) {
        ASSERT_TRUE(engine::SaveRgbaPNG(battle, path));
    }
    std::vector<engine::Vec2> at;
    for (auto* p : shots) {
        // Read before the shot is switched off, while it is where the first picture shows it.
        at.push_back(p->GetTransform().Position().xy());
        p->OnOff(false);
    }
    // No frame is stepped between the two pictures, so nothing but the hidden shots can differ.
    const engine::RgbaImage still = render();
    // Each shot changes the picture around where it is: world → pixel through the camera's
    // view (540 × 960 over 2 × 6.15 units high, centred on (5.5, 1.6)); the third lane's shot
    // is beyond its right edge.
    const float pxPerUnit = 960 / (2 * 6.15f);
    int seen = 0;
    for (size_t i = 0; i < at.size(); ++i) {
        const int cx = static_cast<int>(270 + (at[i].x - 5.5f) * pxPerUnit);
        // Image rows grow downwards, hence the minus. A shot at (3.5, 2.6) falls on pixel (113,
        // 401).
        const int cy = static_cast<int>(480 - (at[i].y - 1.6f) * pxPerUnit);
        // Skips a shot whose box, 29 pixels wide, would cross the left or right edge.
        if (cx < 14 || cx > 540 - 14) continue;
        ++seen;
        int changed = 0;
        for (int y = cy - 8; y <= cy + 8; ++y)
            for (int x = cx - 14; x <= cx + 14; ++x) {
                const auto a = battle.At(x, y), b = still.At(x, y);
                changed += a[0] != b[0] || a[1] != b[1] || a[2] != b[2];
            }
        EXPECT_GT(changed, 12) << "shot " << i << " at (" << at[i].x << ", " << at[i].y
                               << ") is drawn";
    }
    // Guards the skip above: were every shot out of view, the loop would check nothing and still
    // pass.
    EXPECT_GE(seen, 4);
}

}  // namespace
}  // namespace game
