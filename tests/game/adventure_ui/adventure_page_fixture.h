#pragma once
// The real home scene, headless on virtual clocks, with its adventure page's HUD at hand. The
// profile is set up before the scene starts; sounds, reward notices and analytics go to
// recorders once it has.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/runtime/engine.h"
#include "engine/services/desktop_ad_service.h"
#include "engine/store/settings_store.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/adventure_ui/adventure_ui.h"
#include "game/app/game.h"
#include "game/core/event_dispatcher.h"
#include "game/core/key_save.h"
#include "tools/fixtures/recorders.h"

namespace game::test {

class AdventurePage : public ::testing::Test {
  protected:
    // Starts the home scene on a profile that `setUp` wrote (a player past level 25 with a
    // hero of upgrade level 1 by default) and lets two frames run.
    void Launch(const std::function<void(engine::SettingsStore&)>& setUp = {}) {
        GameDef def;
        def.engine.storeInMemory = true;
        def.engine.virtualNow = engine::ParseDateTime("2026-12-23T09:00:00+00:00");
        def.engine.assetsDir = std::filesystem::path(LATCH_SOURCE_DIR) / "assets";
        game_ = std::make_unique<Game>(def);
        Store().SetInt(KeySave::CurrentLevel, 26);
        Store().SetInt(KeySave::LevelUpgradleHeroAdv, 1);
        if (setUp) setUp(Store());
        ASSERT_TRUE(game_->Start());
        Frames(2);
        // Once the scene's own managers have claimed their places.
        World().GetServices().Set<SoundPlayer>(&sounds);
        World().GetServices().Set<RewardNotice>(&notices);
        World().GetServices().Set<AnalyticsLog>(&analytics);
        hud = World().FindObjectOfType<AdventureUI>();
        ASSERT_NE(hud, nullptr);
    }
    // A player in training on `stage`.
    void LaunchInTraining(int stage) {
        Launch([stage](engine::SettingsStore& s) {
            s.SetInt(KeySave::AdvState, 1);
            s.SetInt(KeySave::CurStage, stage);
            s.SetInt(KeySave::LastStage, stage);
        });
    }
    void TearDown() override {
        if (!game_) return;
        World().GetServices().Remove<SoundPlayer>(&sounds);
        World().GetServices().Remove<RewardNotice>(&notices);
        World().GetServices().Remove<AnalyticsLog>(&analytics);
    }

    void Frames(int n) { game_->GetEngine().StepFrames(n); }
    void Seconds(double s) { game_->GetEngine().StepSeconds(s); }
    void Post(EventID id, const EventParam& p = {}) {
        EventDispatcher::Instance(World())->PostEvent(id, nullptr, p);
    }
    std::string TextOf(const engine::Handle<engine::Text>& t) const {
        return t ? t->GetText() : "<unbound>";
    }
    template <typename T>
    static bool Shown(const engine::Handle<T>& h) {
        return h && h->GetObject().ActiveInHierarchy();
    }
    // A hidden stand-in for a panel, bound to `field`.
    engine::Object* StandInPanel(engine::Handle<engine::Object>& field, const char* name) {
        engine::Object* panel = World().CreateObject(name);
        panel->SetActive(false);
        field = panel->GetHandle();
        return panel;
    }
    // The object of that name, shown or hidden.
    engine::Object* ObjectNamed(std::string_view name) {
        for (engine::Object* o : World().Objects())
            if (o->Name() == name) return o;
        ADD_FAILURE() << "no object named " << name;
        return nullptr;
    }
    int Count(const std::vector<std::string>& lines, const std::string& line) const {
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }

    engine::DesktopAdService* Ads() {
        return dynamic_cast<engine::DesktopAdService*>(
            World().GetServices().Get<engine::AdService>());
    }
    engine::World& World() { return game_->GetWorld(); }
    engine::SettingsStore& Store() { return game_->GetEngine().Store(); }

    std::unique_ptr<Game> game_;
    AdventureUI* hud = nullptr;
    fixtures::SoundRecorder sounds;
    fixtures::RewardNoticeRecorder notices;
    fixtures::AnalyticsRecorder analytics;
};

}  // namespace game::test
