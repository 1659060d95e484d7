#pragma once
// Runs a parsed scenario script against a host that owns the game. The runner knows the steps;
// the host knows how to find objects, inject pointer input, read the screen and render, so the
// same script runs headless, in the window, or against a test double.

#include <optional>
#include <string>
#include <vector>

#include "engine/render/rgba_image.h"
#include "engine/services/event_record.h"
#include "engine/time/date_time.h"
#include "game/scenario/script.h"

namespace game {

class ScriptHost {
  public:
    virtual ~ScriptHost() = default;
    // Each returns "" on success, else why the step could not be done.
    virtual std::string LoadScene(const std::string& name) = 0;
    virtual void StepFrames(int frames) = 0;
    // Scaled game time since launch, in seconds (what `wait` measures).
    virtual double GameSeconds() const = 0;
    virtual void StepRealSeconds(double seconds) = 0;
    virtual std::string AdvanceCalendar(double seconds) = 0;
    virtual std::string Tap(const ScriptTarget& target) = 0;
    virtual std::string Hold(const ScriptTarget& target, double seconds) = 0;
    virtual std::string Drag(const ScriptTarget& target, float dx, float dy, double seconds) = 0;
    // The stored value as text (ints in decimal), or nothing when the key is absent.
    virtual std::optional<std::string> StoredValue(const std::string& key) const = 0;
    virtual std::vector<std::string> TextsOnScreen() const = 0;
    // How many times the event named `event` (an EventID name) was posted on the game's bus
    // since the launch; none for a name that is no event.
    virtual std::optional<long> BusPosts(const std::string& event) const = 0;
    // The analytics events logged since the launch (the most recent ones), oldest first.
    virtual std::vector<engine::EventRecord> AnalyticsEvents() const = 0;
    // The log lines written since the script started (the most recent ones), oldest first.
    virtual std::vector<std::string> LogLines() const = 0;
    // The game clock's time scale.
    virtual double TimeScale() const = 0;
    // Whether an object at `path` (a name, or a name then a path below it) is active in the
    // hierarchy: true when one of the objects the path names is, false when some exist but none
    // is, none when nothing has that path.
    virtual std::optional<bool> ObjectActive(const std::string& path) const = 0;
    // The fill amount of the image on the active object at `path` into `amount`; "" on
    // success, else why not (no such active object, no image on it).
    virtual std::string FillAmount(const std::string& path, double& amount) const = 0;
    // The adverts on screen now, each "video", "interstitial" or "banner"; empty for none.
    virtual std::vector<std::string> AdvertsShowing() const = 0;
    // Sets the calendar clock to `date`.
    virtual std::string SetCalendar(const engine::DateTime& date) = 0;
    // Arms a kill of the game at its next save: after it reached the disk (`afterWrite`) or
    // before. From the kill on nothing the game writes reaches the disk, as after a kill -9.
    virtual std::string KillAtNextSave(bool afterWrite) = 0;
    // Whether the armed kill has happened: the game is dead until the next relaunch, and
    // stepping it does nothing (a wait in progress ends there).
    virtual bool Killed() const = 0;
    // Whether a kill is armed and has not happened yet.
    virtual bool KillArmed() const = 0;
    virtual std::string Screenshot(const std::string& path) = 0;
    // Draws the frame as it is now, without stepping, into `picture` (what expect-drawn
    // looks at).
    virtual std::string DrawnFrame(engine::RgbaImage& picture) = 0;
    // Closes the game as the player leaving it, lets `awaySeconds` pass on the calendar (a
    // negative time away: the clock was set back) and starts it again on the same saved
    // profile. After a kill the dead game is only cleared away: it neither pauses nor saves.
    virtual std::string Relaunch(double awaySeconds) = 0;
    // Stores `value` under `key` (as an int when it is a whole number) and saves.
    virtual std::string SetStoredValue(const std::string& key, const std::string& value) = 0;
    // Acts on the advert on screen: "finish" (the video is watched to its end and closed),
    // "abandon" (closed early), "close" (an interstitial closed).
    virtual std::string Advert(const std::string& action) = 0;
};

struct ScriptOutcome {
    bool passed = true;
    int stepsRun = 0;
    // For a failure: "file:line: <the line>\n  <what was seen>".
    std::string failure;
};

struct ScriptRunnerDef {
    std::string fileName = "script";
    double frameSeconds = 1.0 / 60.0;
    // `wait` gives up after this much real time, so a paused game fails instead of hanging.
    double waitRealLimitSeconds = 600;
};

ScriptOutcome RunScript(const std::vector<ScriptStep>& steps, ScriptHost& host,
                        const ScriptRunnerDef& def = {});

}  // namespace game
