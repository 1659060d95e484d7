#pragma once
// Runs scenario scripts (script.h) on a real Game: pointer gestures go through the same input
// path as the mouse, texts are read from the live UI, events from the analytics service.

#include <array>
#include <memory>

#include "game/app/game.h"
#include "game/core/bus_observer.h"
#include "game/scenario/log_recorder.h"
#include "game/scenario/script_runner.h"

namespace engine {
class Object;
}

namespace game {

class GameScriptHost : public ScriptHost {
  public:
    // Makes and starts the game from `def` (a relaunch makes it again from the same def).
    explicit GameScriptHost(GameDef def, double frameSeconds = 1.0 / 60.0);
    ~GameScriptHost() override;

    Game& GetGame() { return *game_; }
    // False when the game's first scene did not load.
    bool Started() const { return started_; }

    std::string LoadScene(const std::string& name) override;
    void StepFrames(int frames) override;
    double GameSeconds() const override;
    void StepRealSeconds(double seconds) override;
    std::string AdvanceCalendar(double seconds) override;
    std::string Tap(const ScriptTarget& target) override;
    std::string Hold(const ScriptTarget& target, double seconds) override;
    std::string Drag(const ScriptTarget& target, float dx, float dy, double seconds) override;
    std::optional<std::string> StoredValue(const std::string& key) const override;
    std::vector<std::string> TextsOnScreen() const override;
    std::optional<long> BusPosts(const std::string& event) const override;
    std::vector<engine::EventRecord> AnalyticsEvents() const override;
    std::vector<std::string> LogLines() const override;
    double TimeScale() const override;
    std::optional<bool> ObjectActive(const std::string& path) const override;
    std::string FillAmount(const std::string& path, double& amount) const override;
    std::vector<std::string> AdvertsShowing() const override;
    std::string SetCalendar(const engine::DateTime& date) override;
    std::string KillAtNextSave(bool afterWrite) override;
    bool Killed() const override;
    bool KillArmed() const override;
    std::string Screenshot(const std::string& path) override;
    std::string DrawnFrame(engine::RgbaImage& picture) override;
    std::string Relaunch(double awaySeconds) override;
    std::string SetStoredValue(const std::string& key, const std::string& value) override;
    std::string Advert(const std::string& action) override;

  private:
    // The calendar's second `seconds` after `now` into `after`; why not, when the step is out
    // of range or would leave the years 1970 to 9999.
    static std::string CalendarAfter(const engine::DateTime& now, double seconds, int64_t& after);

    // The object a target names: by name or path, or the button showing the text. Null with
    // `why` set when there is none.
    engine::Object* Find(const ScriptTarget& target, std::string& why) const;
    // Every object a path names ("Name" or "Name/child/..."), active or not.
    std::vector<engine::Object*> FindAll(const std::string& path) const;

    // Counts the posts on the game's bus, per event, since the launch.
    struct BusCount : BusObserver {
        void Posted(EventID id, const EventParam&) override { ++posts[static_cast<size_t>(id)]; }
        std::array<long, static_cast<size_t>(EventID::ShowPanelUnlockSkill) + 1> posts{};
    };
    // Makes the game from def_ with a fresh bus count, and starts it.
    void MakeGame();

    // Made first and ended last: it records the game's log from its start to its end.
    LogRecorder log_;
    GameDef def_;
    BusCount busCount_;
    std::unique_ptr<Game> game_;
    double frameSeconds_;
    bool started_ = false;
};

// Loads the script file and runs it on a game made from `def`; prints the failure and returns
// 1 when a step fails, 2 when the file does not parse, 0 when every step passed.
int RunScriptFile(const GameDef& def, const std::string& path);

}  // namespace game
