#pragma once
// A launch of the game as the economy sees it: an Engine on a virtual calendar, the heart
// countdown made from its "Managers/" template when the home scene loads, and a recorder of
// the bus events the economy posts. Relaunch() closes the game and opens it again on the same
// settings store, `awaySeconds` later on the calendar.

#include <gtest/gtest.h>

#include <unistd.h>
#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/engine.h"
#include "game/core/event_dispatcher.h"
#include "game/core/key_save.h"
#include "game/economy/count_down_heart.h"
#include "game/economy/economy_context.h"
#include "tools/fixtures/recorders.h"

namespace game::testing {

inline engine::DateTime Noon() {
    return *engine::ParseDateTime("2026-12-23T12:00:00+01:00");
}

// Counts the UI refresh events the countdown posts into the current scene.
class UiEventCounter : public engine::Behaviour {
  public:
    int main = 0;
    int gamePlay = 0;
    std::vector<EventID> order;
    void Start() override {
        EventDispatcherExtension::RegisterListener(this, EventID::UpdateUIMain, [this] {
            ++main;
            order.push_back(EventID::UpdateUIMain);
        });
        EventDispatcherExtension::RegisterListener(this, EventID::UpdateUIGamePlay, [this] {
            ++gamePlay;
            order.push_back(EventID::UpdateUIGamePlay);
        });
    }
};

struct EconomyFixture : ::testing::Test {
    std::filesystem::path dataDir;
    engine::DateTime now = Noon();
    std::unique_ptr<engine::Engine> engine;
    engine::FactoryTemplates templates;
    fixtures::AnalyticsRecorder analytics;
    std::vector<std::string>& numberEvents = analytics.numbers;
    fixtures::SoundRecorder sounds;
    int templatesBuilt = 0;

    void SetUp() override {
        static std::atomic<int> serial{0};
        dataDir = std::filesystem::temp_directory_path() /
                  ("latch-economy-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        templates.Register("Managers/CountDownHeart",
                           [this](engine::World& w, engine::Object* parent) {
                               ++templatesBuilt;
                               engine::Object* o = w.CreateObject("CountDownHeart", parent);
                               o->AddComponent<CountDownHeart>();
                               return o;
                           });
        Open();
    }
    void TearDown() override {
        engine.reset();
        std::filesystem::remove_all(dataDir);
    }

    // Starts the game process (no scene loaded yet).
    void Open() {
        engine = std::make_unique<engine::Engine>(
            engine::EngineDef{.dataDir = dataDir, .virtualNow = now});
        engine->SetTemplates(&templates);
        engine->GetWorld().GetServices().Set<AnalyticsLog>(&analytics);
        engine->GetWorld().GetServices().Set<SoundPlayer>(&sounds);
        engine->GetWorld().RegisterScene("MainMenu", [](engine::World& w) {
            w.CreateObject("UiEvents")->AddComponent<UiEventCounter>();
            CountDownHeart::Instance(w);
        });
        engine->GetWorld().RegisterScene("GamePlayPuzzle", [](engine::World& w) {
            w.CreateObject("UiEvents")->AddComponent<UiEventCounter>();
        });
    }
    // Opens the game and its home scene.
    void Launch() {
        if (!engine) Open();
        engine->LoadScene("MainMenu");
        engine->Step(kFrame);
    }
    // Closes the game, lets `awaySeconds` pass on the calendar, and launches again.
    void Relaunch(int64_t awaySeconds) {
        now = engine->Calendar().Now();
        engine.reset();
        now.unixSeconds += awaySeconds;
        Open();
        Launch();
    }

    // Frames of a quarter second: sums of them are exact, so a 1 s real-time wait ends on a
    // frame and long countdowns do not drift by a frame per tick.
    static constexpr double kFrame = 0.25;
    void Run(double seconds) { engine->StepSeconds(seconds, kFrame); }

    engine::World& world() { return engine->GetWorld(); }
    engine::SettingsStore& store() { return engine->Store(); }
    CountDownHeart* countdown() { return CountDownHeart::InstanceIn(world()); }
    UiEventCounter& uiEvents() { return *engine->Find("UiEvents")->GetComponent<UiEventCounter>(); }

    // A profile past its first run, as a previous launch left it.
    void StoredProfile(int hearts, int countdownLeft) {
        store().SetInt(KeySave::FirstTimePlay, 1);
        store().SetInt(KeySave::Heart, hearts);
        store().SetInt(KeySave::TimeCountDownHeart, countdownLeft);
        store().SetString(KeySave::LastTimePlay, engine::FormatDateTime(engine->Calendar().Now()));
        store().Save();
    }
};

}  // namespace game::testing
