#pragma once
// The real game, headless, on a profile in a fresh temporary folder (so a relaunch finds what
// the last launch saved), on a virtual calendar, with the pointer driven through the same
// input path as the mouse: the home scene as it ships, for the shell's and the adventure
// page's tests alike.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/input/pointer_driver.h"
#include "engine/input/pointer_input.h"
#include "engine/services/desktop_ad_service.h"
#include "engine/services/desktop_analytics_service.h"
#include "engine/store/settings_store.h"
#include "engine/time/date_time.h"
#include "engine/ui/text.h"
#include "game/app/game.h"
#include "game/app/game_input.h"

namespace game::testing {

class HomeScene : public ::testing::Test {
  protected:
    std::filesystem::path dir;
    std::unique_ptr<Game> game;
    std::unique_ptr<engine::PointerDriver> pointer;
    // Frames a Tap lets pass after it lands, unless the call says otherwise.
    int tapSettleFrames = 20;

    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "latch-home-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        pointer.reset();
        game.reset();
        std::filesystem::remove_all(dir);
    }

    // Starts the game (a relaunch when one runs, `awaySeconds` later on the calendar) and lets
    // the home scene settle. `before` runs on the profile before the first scene loads.
    void Launch(const std::function<void(engine::SettingsStore&)>& before = {},
                int64_t awaySeconds = 0) {
        engine::DateTime now = NextLaunchDate();
        now.unixSeconds += awaySeconds;
        pointer.reset();
        game.reset();
        GameDef def;
        def.engine.dataDir = dir;
        def.engine.virtualNow = now;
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
    int Key(std::string_view key, int fallback = 0) { return Store().GetInt(key, fallback); }
    // The calendar's date at the next Launch (with no time away): where the running game's
    // calendar is, or the first launch's date.
    engine::DateTime NextLaunchDate() {
        return game ? game->GetEngine().Calendar().Now()
                    : *engine::ParseDateTime("2026-12-23T09:00:00+00:00");
    }
    // The calendar's now (the next launch's before one runs), `seconds` earlier, as the game
    // stores dates.
    std::string Ago(int64_t seconds) {
        engine::DateTime t = NextLaunchDate();
        t.unixSeconds -= seconds;
        return engine::FormatDateTime(t);
    }

    // The object at `path` (a name, or a path from a root: "MainCanvas/TutAdv/PanelMask"):
    // the first shown one where several match (panels share button names), else the first.
    engine::Object* Find(const std::string& path) {
        const size_t slash = path.find('/');
        const std::string first = path.substr(0, slash);
        engine::Object* hidden = nullptr;
        for (engine::Object* o : World().Objects()) {
            if (o->Name() != first) continue;
            engine::Object* found =
                slash == std::string::npos ? o : o->FindDescendant(path.substr(slash + 1));
            if (found && found->ActiveInHierarchy()) return found;
            if (found && !hidden) hidden = found;
        }
        return hidden;
    }
    template <typename T>
    T* Get(const std::string& path) {
        engine::Object* o = Find(path);
        return o ? o->GetComponent<T>() : nullptr;
    }
    // Shown: the object exists and is active in the hierarchy.
    bool Shown(const std::string& path) {
        engine::Object* o = Find(path);
        return o && o->ActiveInHierarchy();
    }
    std::string TextOf(const std::string& path) {
        if (!Find(path)) return "<no " + path + ">";
        auto* t = Get<engine::Text>(path);
        return t ? t->GetText() : "<no text at " + path + ">";
    }
    // Taps the object at `path` where the player would; the tap must land on it or on one of
    // its children, or take it away itself (a tap that loads a scene), and then the screen
    // settles for `settleFrames` (the fixture's `tapSettleFrames` when negative).
    ::testing::AssertionResult Tap(const std::string& path, int settleFrames = -1) {
        engine::Object* target = Find(path);
        if (!target) return ::testing::AssertionFailure() << "no " << path;
        auto hit = pointer->Tap(engine::PointerAt::Object(path));
        if (!hit || hit->layer == engine::PointerLayer::None)
            return ::testing::AssertionFailure() << "the tap on " << path << " hit nothing";
        bool landed = hit->target.Get() == nullptr;
        for (engine::Object* o = hit->target.Get(); o && !landed; o = o->Parent())
            landed = o == target;
        if (!landed)
            return ::testing::AssertionFailure()
                   << "the tap on " << path << " landed on " << hit->target.Get()->Name();
        Frames(settleFrames < 0 ? tapSettleFrames : settleFrames);
        return ::testing::AssertionSuccess();
    }
    engine::DesktopAdService* Ads() {
        return dynamic_cast<engine::DesktopAdService*>(
            World().GetServices().Get<engine::AdService>());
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
