// The hero's progress screens laid out on the adventure page as the renderer draws them, at the
// two window sizes the game is checked at: no two texts overlap, no text leaves its box or its
// panel, no text lies over a control it is not part of; in the states where their texts are
// longest (the highest stats, both skills open with two-line damage, the dial running, the
// panels' rows all in).
//
// LATCH_LAYOUT_SHOTS=DIR also saves each state as DIR/<state>-<width>.png, to look at.

#include <fmt/format.h>

#include <cstdlib>
#include <memory>

#include "engine/render/renderer.h"
#include "engine/ui/layout_check.h"
#include "engine/ui/ui_system.h"
#include "engine/window/screenshot.h"
#include "game/adventure/adventure_store.h"
#include "game/shell/main_canvas.h"
#include "hero_progress_fixture.h"

namespace game::test {
namespace {

struct HeroProgressLayout : HeroProgressFixture {
    void ShowAdventurePage() {
        MainCanvas* canvas = World().FindObjectOfType<MainCanvas>();
        ASSERT_NE(canvas, nullptr);
        canvas->ShowAdventure();
        Seconds(1);
    }

    void ExpectReadable(const std::string& state) {
        for (int width : {540, 1080}) {
            SCOPED_TRACE(fmt::format("{} at {} wide", state, width));
            auto renderer =
                engine::Renderer::CreateOffscreen({.width = width, .height = width * 16 / 9});
            ASSERT_TRUE(renderer && renderer->HasFont()) << "the game's font is needed to measure";
            engine::UiSystem* ui = engine::UiSystem::Of(World());
            ASSERT_NE(ui, nullptr);
            const engine::TextMeasure measure = [&](std::string_view text, float size) {
                return renderer->MeasureText(text, size);
            };
            for (const engine::LayoutFault& fault :
                 engine::FindLayoutFaults(ui->CollectElements(), measure))
                ADD_FAILURE() << engine::DescribeLayoutFault(fault);
            if (const char* dir = std::getenv("LATCH_LAYOUT_SHOTS")) {
                engine::DrawWorld(World(), *renderer);
                renderer->SavePNG(std::filesystem::path(dir) /
                                  fmt::format("{}-{}.png", state, width));
            }
        }
    }
};

TEST_F(HeroProgressLayout, StatsTabLockedAndOpenWithTheDialRunning) {
    Profile(29, 10, 1000);
    MakeStatsTab();
    ShowAdventurePage();
    ExpectReadable("stats-locked");

    Restart();
    Store().SetInt(KeySave::ShowUnlockSkill1, 1);
    Store().SetInt(KeySave::ShowUnlockSkill2, 1);
    Profile(549, 200, 1000, 19, 20);
    MakeStatsTab();
    ShowAdventurePage();
    SaveAdvState(World(), 2);
    Post(EventID::CountDownSkill1);
    Frames(2);
    ExpectReadable("stats-open");
}

TEST_F(HeroProgressLayout, PanelsWithEverythingIn) {
    Profile(449, 100, 0);
    MakeStatsTab();
    ShowAdventurePage();
    PanelUnlockSkill& unlock = OpenUnlock(1);
    Seconds(3.5);
    ExpectReadable("unlock-skill1");
    unlock.ClosePanel();
    OpenEvolution(450);
    Seconds(4.5);
    ExpectReadable("evolution-450");
}

}  // namespace
}  // namespace game::test
