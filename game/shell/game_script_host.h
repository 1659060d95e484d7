#pragma once
// Runs scenario scripts (script.h) on a real Game: pointer gestures go through the same input
// path as the mouse, texts are read from the live UI, events from the analytics service.

#include "game/shell/script_runner.h"

namespace engine {
class Object;
}

namespace game {

class Game;

class GameScriptHost : public ScriptHost {
  public:
    explicit GameScriptHost(Game& game, double frameSeconds = 1.0 / 60.0)
        : game_(game), frameSeconds_(frameSeconds) {}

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
    std::vector<std::string> AnalyticsEvents() const override;
    std::string Screenshot(const std::string& path) override;

  private:
    // The object a target names: by name or path, or the button showing the text. Null with
    // `why` set when there is none.
    engine::Object* Find(const ScriptTarget& target, std::string& why) const;

    Game& game_;
    double frameSeconds_;
};

// Loads and runs the script file on `game`; prints the failure and returns 1 when a step
// fails, 2 when the file does not parse, 0 when every step passed.
int RunScriptFile(Game& game, const std::string& path);

}  // namespace game
