#pragma once
// The real game, headless, on a profile kept in a temporary folder (so a relaunch finds what
// the last launch saved), with the pointer driven through the same input path as the mouse.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/input/pointer_driver.h"
#include "engine/input/pointer_input.h"
#include "engine/services/desktop_analytics_service.h"
#include "engine/store/settings_store.h"
#include "engine/ui/text.h"
#include "game/app/game.h"
#include "game/app/game_input.h"

namespace game::testing {

class HomeScene : public ::testing::Test {
  protected:
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("latch-homeui-" + std::to_string(::getpid()) + "-" +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::unique_ptr<Game> game;
    std::unique_ptr<engine::PointerDriver> pointer;

    void SetUp() override { std::filesystem::remove_all(dir); }
    void TearDown() override {
        pointer.reset();
        game.reset();
        std::filesystem::remove_all(dir);
    }

    // Starts the game (a relaunch when one runs) and lets the home scene settle. `before`
    // runs on the fresh profile before the first scene loads.
    void Launch(const std::function<void(engine::SettingsStore&)>& before = {}) {
        pointer.reset();
        game.reset();
        GameDef def;
        def.engine.dataDir = dir;
        def.engine.virtualNow = engine::ParseDateTime("2026-12-23T09:00:00+00:00");
        def.engine.assetsDir = std::filesystem::path(LATCH_SOURCE_DIR) / "assets";
        game = std::make_unique<Game>(def);
        if (before) {
            before(Store());
            Store().Save();
        }
        pointer = std::make_unique<engine::PointerDriver>(World(), *game->Input().pointer);
        ASSERT_TRUE(game->Start());
        Frames(2);
    }

    engine::World& World() { return game->GetWorld(); }
    engine::SettingsStore& Store() { return game->GetEngine().Store(); }
    void Frames(int n) { game->GetEngine().StepFrames(n); }
    void Seconds(double s) { game->GetEngine().StepSeconds(s); }

    // The first object of that name, shown or hidden.
    engine::Object* Find(const std::string& name) {
        for (engine::Object* o : World().Objects())
            if (o->Name() == name) return o;
        return nullptr;
    }
    // Taps the named object and lets the screen settle a little.
    ::testing::AssertionResult Tap(const std::string& name, int settleFrames = 20) {
        auto hit = pointer->Tap(engine::PointerAt::Object(name));
        if (!hit) return ::testing::AssertionFailure() << "could not tap " << name;
        if (hit->layer == engine::PointerLayer::None)
            return ::testing::AssertionFailure() << "the tap on " << name << " hit nothing";
        // (A target gone by now was taken away by the tap itself: a scene load.)
        if (engine::Object* target = hit->target.Get(); target && target->Name() != name)
            return ::testing::AssertionFailure()
                   << "the tap on " << name << " landed on " << target->Name();
        Frames(settleFrames);
        return ::testing::AssertionSuccess();
    }
    std::string TextOf(const std::string& name) {
        engine::Object* o = Find(name);
        if (!o) return "<no " + name + ">";
        auto* t = o->GetComponent<engine::Text>();
        return t ? t->GetText() : "<no text on " + name + ">";
    }
    // Shown: the object exists and is active in the hierarchy.
    bool Shown(const std::string& name) {
        engine::Object* o = Find(name);
        return o && o->ActiveInHierarchy();
    }
    bool Logged(const std::string& event, const std::string& param, const std::string& value) {
        auto* analytics = dynamic_cast<engine::DesktopAnalyticsService*>(
            World().GetServices().Get<engine::AnalyticsService>());
        if (!analytics) return false;
        for (const engine::EventRecord& e : analytics->Events())
            if (e.name == event && e.param == param &&
                std::holds_alternative<std::string>(e.value) &&
                std::get<std::string>(e.value) == value)
                return true;
        return false;
    }
};

}  // namespace game::testing
