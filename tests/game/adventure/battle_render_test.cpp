// The battle as the window's renderer draws it, offscreen: a fight in full swing on the
// adventure page shows the battlefield's art, the hero and the enemies. Each actor is proved
// drawn by drawing the same frame without it: the pixels around where it stands must change.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "engine/canvas_geometry/canvas_layout.h"
#include "engine/core/object.h"
#include "engine/render/renderer.h"
#include "engine/render/rgba_image.h"
#include "engine/sprite/scene_camera.h"
#include "engine/window/screenshot.h"
#include "game/adventure/hero_adv.h"
#include "game/adventure_ui/adventure_ui.h"
#include "game/shell/main_canvas.h"
#include "tests/game/adventure/adventure_fixture.h"

namespace game::test {
namespace {

constexpr int kWidth = 540, kHeight = 960;

class BattleRender : public ::testing::Test {
  protected:
    void SetUp() override {
        game_ = std::make_unique<Game>(HeadlessGame());
        engine::SettingsStore& store = game_->GetEngine().Store();
        store.SetInt(KeySave::CurrentLevel, 26);
        store.SetInt(KeySave::AdvState, 1);
        store.SetInt(KeySave::CurStage, 4);
        store.SetInt(KeySave::LastStage, 4);
        store.SetInt(KeySave::LevelUpgradleHeroAdv, 5);
        // A player on stage 4 is past the adventure tour, which would darken the page.
        store.SetInt(KeySave::StartTutorial, 2);
        store.SetInt(KeySave::TutIdleStep1, 2);
        store.SetInt(KeySave::TutIdleStep3, 2);
        for (auto key : {KeySave::DoneTutIdleStep1, KeySave::DoneTutIdleStep2,
                         KeySave::DoneTutIdleStep3, KeySave::TutIdleComplete})
            store.SetInt(key, 1);
        ASSERT_TRUE(game_->Start());
        Frames(2);
    }
    engine::RgbaImage Draw() {
        auto renderer = engine::Renderer::CreateOffscreen({.width = kWidth, .height = kHeight});
        EXPECT_NE(renderer, nullptr);
        if (!renderer) return {};
        engine::DrawWorld(World(), *renderer);
        return renderer->CaptureRGBA();
    }
    // Where a world point of the battlefield lands in the picture.
    engine::Vec2 Pixel(engine::Vec2 world) {
        engine::Camera* cam = World().FindObject("AdventureCamera")->GetComponent<engine::Camera>();
        const engine::Vec2 canvas = cam->WorldToCanvas(world);
        return {canvas.x * kWidth / engine::kCanvasWidth,
                canvas.y * kHeight / engine::kCanvasHeight};
    }
    // Pixels that differ between two pictures in a box around `at` (picture pixels).
    static int Changed(const engine::RgbaImage& a, const engine::RgbaImage& b, engine::Vec2 at,
                       int halfWidth, int up, int down) {
        int changed = 0;
        for (int y = static_cast<int>(at.y) - up; y <= static_cast<int>(at.y) + down; ++y)
            for (int x = static_cast<int>(at.x) - halfWidth;
                 x <= static_cast<int>(at.x) + halfWidth; ++x) {
                if (x < 0 || y < 0 || x >= a.width || y >= a.height) continue;
                const auto p = a.At(x, y), q = b.At(x, y);
                int d = 0;
                for (int c = 0; c < 3; ++c) d += std::abs(int{p[c]} - int{q[c]});
                changed += d > 30;
            }
        return changed;
    }
    static bool Near(const engine::RgbaImage& image, engine::Vec2 at, uint32_t rgb, int tolerance) {
        const auto p = image.At(static_cast<int>(at.x), static_cast<int>(at.y));
        const int want[3] = {int(rgb >> 16 & 0xFF), int(rgb >> 8 & 0xFF), int(rgb & 0xFF)};
        for (int c = 0; c < 3; ++c)
            if (std::abs(int{p[c]} - want[c]) > tolerance) return false;
        return true;
    }
    engine::Vec2 WorldOf(const char* name) {
        const engine::Vec3 p = World().FindObject(name)->GetTransform().Position();
        return {p.x, p.y};
    }
    // Taps the adventure tab from code, as the tab bar does, and lets the pages slide.
    void MainCanvasShowAdventure() {
        MainCanvas* canvas = World().FindObjectOfType<MainCanvas>();
        ASSERT_NE(canvas, nullptr);
        canvas->ShowAdventure();
        Frames(30);
    }
    // Steps until the hero stands at a lane and strikes (at most 30 s of game time), then half
    // a second more so that a blow is under way.
    bool FightUntilTheHeroStrikes() {
        HeroAdv* hero = World().FindObjectOfType<HeroAdv>();
        if (!hero) return false;
        for (int frame = 0; frame < 30 * 60 && !hero->attack; ++frame) Frames(1);
        Frames(30);
        return hero->attack;
    }
    void Frames(int n) { game_->GetEngine().StepFrames(n); }
    engine::World& World() { return game_->GetWorld(); }

    std::unique_ptr<Game> game_;
};

TEST_F(BattleRender, AFightInFullSwingShowsTheBattlefieldTheHeroAndTheEnemies) {
    // The player opens the adventure page and presses Fight; the hero reaches the first lane.
    MainCanvasShowAdventure();
    AdventureUI* page = World().FindObjectOfType<AdventureUI>();
    ASSERT_NE(page, nullptr);
    page->Fight(false);
    ASSERT_TRUE(FightUntilTheHeroStrikes());
    const engine::RgbaImage frame = Draw();
    ASSERT_FALSE(frame.Empty());

    // The battlefield: the meadow's sky above, its earth under the ground line.
    const engine::Vec2 hero = WorldOf("Hero");
    // (Left of the HUD's booster icons, which sit over the middle of the sky.)
    EXPECT_TRUE(Near(frame, {20, 215}, 0x8FC6EA, 50)) << "sky";
    EXPECT_TRUE(Near(frame, Pixel({hero.x, hero.y - 1.2f}), 0x8A5A34, 30)) << "earth";

    // The hero: drawn where he stands.
    engine::Object* heroObject = World().FindObject("Hero");
    heroObject->SetActive(false);
    const engine::RgbaImage noHero = Draw();
    heroObject->SetActive(true);
    EXPECT_GT(Changed(frame, noHero, Pixel(hero), 30, 90, 5), 400);

    // The enemies: drawn in the lane the hero fights.
    engine::Object* lanes = World().FindObject("Lanes");
    const engine::Vec2 lane = WorldOf("Lane1");
    lanes->SetActive(false);
    const engine::RgbaImage noEnemies = Draw();
    lanes->SetActive(true);
    EXPECT_GT(Changed(frame, noEnemies, Pixel({lane.x + 0.7f, lane.y}), 60, 110, 30), 400);

    if (const char* dir = std::getenv("LATCH_BATTLE_SHOTS"))
        engine::SaveRgbaPNG(frame, std::filesystem::path(dir) / "battle_mid_fight.png");
}

}  // namespace
}  // namespace game::test
