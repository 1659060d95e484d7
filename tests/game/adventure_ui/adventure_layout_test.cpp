// The adventure page and its result panels as the player meets them, laid out headless with
// the renderer's own text measure at 540 x 960 and at 1080 x 1920: no two texts overlap, none
// leaves its box or its panel, none lies over a control it is not part of.
//
// LATCH_LAYOUT_SHOTS=DIR also saves each state as DIR/<state>-<width>.png, to look at.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/render/renderer.h"
#include "engine/ui/layout_check.h"
#include "engine/ui/ui_system.h"
#include "engine/window/screenshot.h"
#include "game/adventure_ui/panel_clear_stage.h"
#include "game/economy/booster_manager.h"
#include "game/shell/main_canvas.h"
#include "tests/game/adventure_ui/adventure_page_fixture.h"

namespace game::test {
namespace {

class AdventureLayout : public AdventurePage {
  protected:
    void SetUp() override {
        for (auto [w, h] : {std::pair{540, 960}, std::pair{1080, 1920}}) {
            renderers_.push_back(engine::Renderer::CreateOffscreen({.width = w, .height = h}));
            ASSERT_TRUE(renderers_.back() && renderers_.back()->HasFont())
                << "the game's font is needed to measure";
        }
    }
    // A veteran in training on `stage`, past the tour, on the adventure page.
    void OpenPage(int stage, const std::function<void(engine::SettingsStore&)>& more = {}) {
        Launch([&](engine::SettingsStore& s) {
            s.SetInt(KeySave::AdvState, 1);
            s.SetInt(KeySave::CurStage, stage);
            s.SetInt(KeySave::LastStage, stage);
            s.SetInt(KeySave::LevelUpgradleHeroAdv, 40);
            s.SetInt(KeySave::LevelExpHeroAdv, 12);
            s.SetInt(KeySave::ExpHeroAdv, 123456);
            s.SetInt(KeySave::Coins, 9876543);
            s.SetInt(KeySave::TutIdleStep1, 2);
            s.SetInt(KeySave::TutIdleStep3, 2);
            s.SetInt(KeySave::DoneTutIdleStep3, 1);
            // Both skills were announced when he reached their levels.
            s.SetInt(KeySave::ShowUnlockSkill1, 1);
            s.SetInt(KeySave::ShowUnlockSkill2, 1);
            if (more) more(s);
        });
        MainCanvas* canvas = World().FindObjectOfType<MainCanvas>();
        ASSERT_NE(canvas, nullptr);
        canvas->ShowAdventure();
        Seconds(0.5);
    }
    void ExpectReadable(const std::string& state) {
        SCOPED_TRACE(state);
        engine::UiSystem* ui = engine::UiSystem::Of(World());
        ASSERT_NE(ui, nullptr);
        const std::vector<engine::UiElement> elements = ui->CollectElements();
        ASSERT_FALSE(elements.empty());
        for (auto& renderer : renderers_) {
            SCOPED_TRACE(renderer->OutputWidth());
            const engine::TextMeasure measure = [&](std::string_view text, float size) {
                return renderer->MeasureText(text, size);
            };
            for (const engine::LayoutFault& fault : engine::FindLayoutFaults(elements, measure))
                ADD_FAILURE() << engine::DescribeLayoutFault(fault);
            if (const char* dir = std::getenv("LATCH_LAYOUT_SHOTS")) {
                engine::DrawWorld(World(), *renderer);
                renderer->SavePNG(std::filesystem::path(dir) /
                                  fmt::format("{}-{}.png", state, renderer->OutputWidth()));
            }
        }
    }
    std::vector<std::unique_ptr<engine::Renderer>> renderers_;
};

TEST_F(AdventureLayout, ThePageInTrainingAndAnAutoFightBeingStopped) {
    OpenPage(137);
    ExpectReadable("adventure-training");
    hud->toggleAuto->SetIsOn(true);
    ASSERT_TRUE(hud->BtnFight->Click());
    Seconds(0.5);
    ExpectReadable("adventure-auto-fight");
    ASSERT_TRUE(hud->BtnStop->Click());
    Frames(1);
    ExpectReadable("adventure-stop-waits");
}

TEST_F(AdventureLayout, TheBoostersTabWithBoostersOwnedAndRunning) {
    OpenPage(12, [](engine::SettingsStore& s) {
        s.SetInt(KeySave::BoosterAtk, 123);
        s.SetInt(KeySave::BoosterHp, 7);
    });
    ASSERT_TRUE(hud->BtnBoosterTab->Click());
    for (BoosterType type :
         {BoosterType::Atk, BoosterType::Def, BoosterType::Hp, BoosterType::X2Speed})
        for (int use = 0; use < 10; ++use) BoosterManager::StartOrLengthen(World(), type);
    Seconds(2.1);
    ExpectReadable("adventure-boosters");
}

TEST_F(AdventureLayout, TheResultPanels) {
    OpenPage(103);
    hud->FinishAllStage();  // Fight and Auto are away while a fight runs
    // An auto run from stage 103 that reached 199: the widest title and the largest reward.
    Store().SetInt(KeySave::CurStage, 199);
    ObjectNamed("PanelClearStage")->SetActive(true);
    Frames(1);
    ExpectReadable("adventure-cleared-range");
    ObjectNamed("PanelClearStage")->SetActive(false);

    Store().SetInt(KeySave::CurStage, 104);
    Store().SetInt(KeySave::AdvState, 2);
    Post(EventID::ShowLoseStageAdv);
    Seconds(1.0);
    ExpectReadable("adventure-lost");
}

}  // namespace
}  // namespace game::test
