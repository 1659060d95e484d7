#pragma once
// A headless game on the real puzzle scene, with stand-in levels: every "Levels/level<N>" is an
// empty level root, so the outcome comes from Win and Lose posted on the bus as the hero and
// the princess post them. Taps go through the game's pointer input, so a control covered by
// another element, or hidden, cannot be pressed.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/input/pointer_driver.h"
#include "engine/services/desktop_ad_service.h"
#include "engine/services/desktop_analytics_service.h"
#include "engine/store/settings_store.h"
#include "engine/templates/template_library.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/app/game.h"
#include "game/app/game_input.h"
#include "game/core/event_dispatcher.h"
#include "game/core/key_save.h"
#include "game/core/shared_state.h"
#include "game/data/game_tables.h"
#include "game/puzzle/level.h"
#include "game/puzzle_ui/puzzle_ui_context.h"
#include "game/ui_util/noti_rw.h"

namespace game::testing {

// Levels are empty roots unless a fixture file stands in for them; every other template comes
// from the game's library.
class StandInLevels : public engine::TemplateSource {
  public:
    explicit StandInLevels(engine::TemplateLibrary& game) : game_(game) {}
    // Plays the fixture `file` (under tests/game/puzzle_ui/fixtures) as level `level`.
    void UseFixture(int level, const std::string& file) {
        std::string path = "Levels/level" + std::to_string(level);
        game_.SetFileOverride(
            path, std::filesystem::path(LATCH_SOURCE_DIR) / "tests/game/puzzle_ui/fixtures" / file);
        fixtures_.push_back(path);
    }
    // A hundred stand-in levels: the game counts its levels by asking for level1, level2, ...
    // until one is missing.
    static constexpr int kStandInLevels = 100;
    bool Exists(std::string_view path) const override {
        if (IsLevel(path)) {
            const std::string_view number = path.substr(12);
            if (number.empty() || number.find_first_not_of("0123456789") != number.npos)
                return false;
            return std::stoi(std::string(number)) <= kStandInLevels;
        }
        return game_.Exists(path);
    }
    engine::Object* Build(engine::World& world, std::string_view path,
                          engine::Object* parent) override {
        if (!IsLevel(path) || IsFixture(path)) return game_.Build(world, path, parent);
        engine::Object* root = world.CreateObject(std::string(path.substr(7)), parent);
        root->AddComponent<Level>();
        return root;
    }

  private:
    static bool IsLevel(std::string_view path) { return path.starts_with("Levels/level"); }
    bool IsFixture(std::string_view path) const {
        for (const auto& f : fixtures_)
            if (f == path) return true;
        return false;
    }
    engine::TemplateLibrary& game_;
    std::vector<std::string> fixtures_;
};

struct PuzzleUiGame : ::testing::Test {
    std::unique_ptr<Game> game;
    std::unique_ptr<StandInLevels> levels;
    std::unique_ptr<engine::PointerDriver> pointer;
    PuzzleUiSettings hooks;

    void SetUp() override {
        GameDef def;
        def.engine.storeInMemory = true;
        def.engine.virtualNow = engine::ParseDateTime("2026-12-23T09:00:00+00:00");
        def.engine.assetsDir = std::filesystem::path(LATCH_SOURCE_DIR) / "assets";
        game = std::make_unique<Game>(def);
        levels = std::make_unique<StandInLevels>(game->Templates());
        game->GetEngine().SetTemplates(levels.get());
        World().GetServices().Set<PuzzleUiSettings>(&hooks);
        pointer = std::make_unique<engine::PointerDriver>(World(), *game->Input().pointer);
    }

    engine::World& World() { return game->GetWorld(); }
    engine::SettingsStore& Store() { return game->GetEngine().Store(); }
    engine::DesktopAdService& Ads() {
        return *dynamic_cast<engine::DesktopAdService*>(
            World().GetServices().Get<engine::AdService>());
    }
    std::vector<engine::EventRecord> Analytics() {
        return dynamic_cast<engine::DesktopAnalyticsService*>(
                   World().GetServices().Get<engine::AnalyticsService>())
            ->Events();
    }
    bool Logged(const std::string& name, const std::string& param, const std::string& value) {
        for (const auto& e : Analytics())
            if (e.name == name && e.param == param && e.value == decltype(e.value)(value))
                return true;
        return false;
    }

    // Starts `level` with the given balances and lets the scene settle (adverts load too).
    void StartLevel(int level, int hearts = 5, int coins = 0) {
        Store().SetInt(KeySave::FirstTimePlay, 1);
        Store().SetInt(KeySave::CurrentLevel, level);
        Store().SetInt(KeySave::Heart, hearts);
        Store().SetInt(KeySave::Coins, coins);
        Store().Save();
        ASSERT_TRUE(game->GetEngine().LoadScene(kPuzzleScene));
        Frames(5);
    }
    // The hero's end of a level: he sets the run's flag, then posts the outcome.
    void HeroLoses() {
        BoolLogicGame::isLose = true;
        Post(EventID::Lose);
    }
    void HeroWins() {
        BoolLogicGame::isWin = true;
        Post(EventID::Win);
    }
    void Frames(int n) { game->GetEngine().StepFrames(n); }
    void Seconds(double s) { game->GetEngine().StepSeconds(s); }
    void Post(EventID id) { EventDispatcher::Instance(World())->PostEvent(id, nullptr); }
    void Post(EventID id, const EventParam& param) {
        EventDispatcher::Instance(World())->PostEvent(id, nullptr, param);
    }

    engine::Object* Find(const std::string& path) {
        size_t slash = path.find('/');
        engine::Object* root = World().FindObject(path.substr(0, slash));
        if (!root || slash == std::string::npos) return root;
        return root->FindDescendant(path.substr(slash + 1));
    }
    bool Showing(const std::string& path) {
        engine::Object* o = Find(path);
        return o && o->ActiveInHierarchy();
    }
    std::string TextOf(const std::string& path) {
        engine::Object* o = Find(path);
        engine::Text* t = o ? o->GetComponent<engine::Text>() : nullptr;
        return t ? t->GetText() : "<no text at " + path + ">";
    }
    // Taps the control as the player would; fails the test when something else takes the tap.
    void Tap(const std::string& path) {
        engine::Object* wanted = Find(path);
        ASSERT_NE(wanted, nullptr) << path;
        engine::Handle<engine::Object> handle = wanted->GetHandle();
        auto hit = pointer->Tap(engine::PointerAt::Object(path));
        ASSERT_TRUE(hit.has_value()) << path << " cannot be tapped";
        // The tap may have reloaded the scene: compare identities, not live objects.
        ASSERT_TRUE(hit->target.SameTarget(handle))
            << "the tap on " << path << " went to "
            << (hit->target.Get() ? hit->target->Name() : "another object");
    }
    // Taps at a canvas point (origin top-left, y down), expecting the control at `path`.
    void TapCanvas(engine::Vec2 point, const std::string& path) {
        engine::Object* wanted = Find(path);
        ASSERT_NE(wanted, nullptr) << path;
        engine::Handle<engine::Object> handle = wanted->GetHandle();
        auto hit = pointer->Tap(engine::PointerAt::Canvas(point));
        ASSERT_TRUE(hit.has_value());
        ASSERT_TRUE(hit->target.SameTarget(handle)) << "the tap meant for " << path << " missed";
    }
    // The reward notice's last reward line: (picture, text), or (-1, "") before any.
    std::pair<int, std::string> LastReward() {
        NotiRW* notice = NotiRW::instance.Get();
        if (!notice || notice->PictureShown() < 0) return {-1, ""};
        return {notice->PictureShown(), notice->txtNum->GetText()};
    }
    int Gold(int level) {
        return game->Tables().dataGoldPuzzle.listGold.at(static_cast<size_t>(level - 1)).Gold;
    }
    int Hearts() { return Store().GetInt(KeySave::Heart); }
    int Coins() { return Store().GetInt(KeySave::Coins); }
};

}  // namespace game::testing
