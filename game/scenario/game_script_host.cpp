/*
 * Carries out a scenario's steps on a live game and answers questions about its state. Actions
 * that can fail return an empty string on success and otherwise the reason, as text to report. The
 * work goes through game_, which a relaunch destroys and makes again from def_, so objects,
 * services and drivers are looked up anew in each call and never kept. An armed kill on the
 * settings store changes how frames are stepped: one at a time until the save, then none.
 */
#include "game/scenario/game_script_host.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/input/pointer_driver.h"
#include "engine/input/pointer_input.h"
#include "engine/services/desktop_ad_service.h"
#include "engine/services/desktop_analytics_service.h"
#include "engine/store/settings_store.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/window/screenshot.h"
#include "game/app/game_input.h"
#include "game/scenario/script_words.h"

namespace game {
namespace {

// Visits an object before its children, depth first, so matches are gathered in hierarchy order.
// The callback is passed down by reference, so one callable serves the whole walk. It should leave
// the hierarchy as it is, since the loops over the children are still open while it runs.
template <typename F>
void ForEachObject(engine::Object& o, F& f) {
    f(o);
    for (engine::Object* child : o.Children()) ForEachObject(*child, f);
}

template <typename F>
void ForEachObject(engine::World& world, F&& f) {
    for (engine::Object* root : world.RootObjects()) ForEachObject(*root, f);
}

// Where a gesture on `object` starts: the centre of its UI rectangle, else the object itself.
engine::PointerAt PointOn(engine::Object& object, const std::string& path) {
    // A rectangle at (100, 50) of size 40 x 20 gives the point (120, 60), in canvas units. Drag
    // relies on this kind of point to tell UI targets from world targets.
    if (auto* rect = object.GetComponent<engine::RectTransform>()) {
        engine::Rect r = rect->CanvasRect();
        return engine::PointerAt::Canvas({r.x + r.w / 2, r.y + r.h / 2});
    }
    return engine::PointerAt::Object(path);
}

// Turns a gesture's result into a step's answer. No hit means the pointer could not be placed at
// all; a hit on layer None means it was placed but nothing there takes taps. A hit on another
// layer gives the empty string of success.
std::string Landed(const std::optional<engine::PointerHit>& hit, const ScriptTarget& target) {
    if (!hit) return fmt::format("could not place a pointer on {}", target.Describe());
    if (hit->layer == engine::PointerLayer::None)
        return fmt::format("the pointer on {} landed on nothing that takes taps",
                           target.Describe());
    return "";
}

}  // namespace

// The def is kept, not just used, because each relaunch builds from it again. MakeGame runs in the
// body, once all members are initialised, as it uses busCount_ and sets started_.
GameScriptHost::GameScriptHost(GameDef def, double frameSeconds)
    : def_(std::move(def)), frameSeconds_(frameSeconds) {
    MakeGame();
}

// The old game loses its observer and is destroyed before the new one is made, so two games never
// live side by side. The counts are cleared between the two, and the observer is set before Start,
// so that posts made during the start can be counted. At the first launch, and after Relaunch has
// cleared game_, there is nothing to remove.
void GameScriptHost::MakeGame() {
    if (game_) game_->GetWorld().GetServices().Remove<BusObserver>(&busCount_);
    game_.reset();
    busCount_.posts.fill(0);
    game_ = std::make_unique<Game>(def_);
    game_->GetWorld().GetServices().Set<BusObserver>(&busCount_);
    started_ = game_->Start();
}

// Members end in reverse order of declaration, so game_ goes before busCount_, to which its
// services still hold a pointer. Moving busCount_ below game_ in the class would leave that
// pointer dangling while the game shuts down.
GameScriptHost::~GameScriptHost() = default;

namespace {

// The calendar stays within the years a date text can hold (1970 to 9999): steps that would
// leave them are refused instead of wrapping round.
constexpr int64_t kLastCalendarSecond = 253402300799;  // 9999-12-31T23:59:59Z

}  // namespace

// Callers may use `after` only when the returned text is empty: it is already written when the
// check of the years fails. The size of the step is checked before the rounding, because a NaN or
// a huge value has no usable whole number.
std::string GameScriptHost::CalendarAfter(const engine::DateTime& now, double seconds,
                                          int64_t& after) {
    if (!std::isfinite(seconds) || std::abs(seconds) > kMaxCalendarStepSeconds)
        return fmt::format("a calendar step of {} s is beyond the {:.0f} s allowed", seconds,
                           kMaxCalendarStepSeconds);
    // Halves round away from zero: a step of 2.5 moves 3 seconds on, one of -2.5 moves 3 back.
    // From second 100, a step of -200 gives -100, which the next check refuses.
    after = now.unixSeconds + static_cast<int64_t>(std::llround(seconds));
    if (after < 0 || after > kLastCalendarSecond)
        return fmt::format("a calendar step of {} s from {} leaves the years 1970 to 9999", seconds,
                           engine::FormatDateTime(now));
    return "";
}

// Closes the game as a leaving player would and opens it again with the calendar moved by
// awaySeconds, which may be negative. The refusals for the store, the calendar and the step come
// before the game is touched, so after one of them the old game is still running.
std::string GameScriptHost::Relaunch(double awaySeconds) {
    if (def_.engine.storeInMemory)
        return "a relaunch needs the saved profile on disk (the game runs on a store in memory)";
    if (!game_->GetEngine().VirtualCalendar())
        return "a relaunch needs a virtual calendar (a headless run)";
    // Read while the old game exists, since its calendar goes with it.
    engine::DateTime left = game_->GetEngine().Calendar().Now();
    int64_t back = 0;
    if (std::string why = CalendarAfter(left, awaySeconds, back); !why.empty()) return why;
    // The player leaves: the app is paused (time stamps are written), then it is gone. A game
    // killed at a save is only cleared away: it wrote its last to the disk when it died.
    if (!Killed()) game_->GetWorld().SetApplicationPaused(true);
    // Done here because MakeGame finds game_ empty afterwards and skips its own removal.
    game_->GetWorld().GetServices().Remove<BusObserver>(&busCount_);
    game_.reset();
    // Leaving at second 1000 with an offset of 420 minutes and staying away 3600 s opens the new
    // game at second 4600 with the same offset. Both changes stay in def_, so later relaunches
    // also open without a start level.
    def_.engine.virtualNow = engine::DateTime{back, left.offsetMinutes};
    def_.startLevel.reset();  // a relaunch opens on the home screen
    MakeGame();
    if (!started_) return "the relaunched game did not load its first scene (see the log)";
    // One frame is run so that the script's next step meets a scene that has already had a frame.
    StepFrames(1);
    return "";
}

// The text decides the stored type: "5" is stored as an int, "abc" as text. StoredValue turns
// either back into text. The store is saved at once, so the value does not wait for the game's own
// next save.
std::string GameScriptHost::SetStoredValue(const std::string& key, const std::string& value) {
    engine::SettingsStore& store = game_->GetEngine().Store();
    if (auto number = ParseScriptInt(value))
        store.SetInt(key, *number);
    else
        store.SetString(key, value);
    store.Save();
    return "";
}

std::string GameScriptHost::Advert(const std::string& action) {
    // The calls that end an advert are made on the desktop service, hence the cast. A missing
    // service and one of another type both end in the message below.
    auto* ads = dynamic_cast<engine::DesktopAdService*>(
        game_->GetWorld().GetServices().Get<engine::AdService>());
    if (!ads) return "the game has no desktop advert service";
    if (action == "close") {
        if (!ads->IsShowingInterstitial()) return "no interstitial advert is showing";
        ads->CloseInterstitialNow();
    } else {
        // Any action other than "close" needs a rewarded video, and any other than "finish"
        // abandons it. The script parser lets only "finish", "abandon" and "close" through.
        if (!ads->IsShowingRewardedVideo()) return "no rewarded video is showing";
        if (action == "finish")
            ads->CompleteVideoNow();
        else
            ads->AbandonVideoNow();
    }
    // Gives the game a frame to react to the end of the advert before the next step looks at it.
    StepFrames(1);
    return "";
}

// Splits the path at its first slash. For "Panel/Box/btnHome", each object named "Panel", at
// whatever depth, is asked for its descendant "Box/btnHome". Without a slash the whole path is the
// name and the object itself is the match.
std::vector<engine::Object*> GameScriptHost::FindAll(const std::string& path) const {
    const size_t slash = path.find('/');
    const std::string first = path.substr(0, slash);
    std::vector<engine::Object*> found;
    ForEachObject(game_->GetWorld(), [&](engine::Object& o) {
        if (o.Name() != first) return;
        engine::Object* candidate =
            slash == std::string::npos ? &o : o.FindDescendant(path.substr(slash + 1));
        if (candidate) found.push_back(candidate);
    });
    return found;
}

// An object target takes the first match that is active in the hierarchy, so inactive namesakes
// are passed over. `why` is set only when null is returned.
engine::Object* GameScriptHost::Find(const ScriptTarget& target, std::string& why) const {
    engine::World& world = game_->GetWorld();
    if (target.kind == ScriptTarget::Kind::Object) {
        // Several panels have a "btnHome": the one showing is meant.
        for (engine::Object* candidate : FindAll(target.value))
            if (candidate->ActiveInHierarchy()) return candidate;
        why = fmt::format("found no active object {}", target.Describe());
        return nullptr;
    }
    // A text: the button it belongs to, or the text's own object.
    for (engine::Text* text : world.FindObjectsOfType<engine::Text>()) {
        // The whole text must match: "Play" does not find a label reading "Play again".
        if (text->PlainText() != target.value) continue;
        engine::Object& object = text->GetObject();
        // The button is preferred so that the gesture aims at the centre of the control rather
        // than of its label.
        if (auto* button = object.GetComponentInParent<engine::Button>())
            return &button->GetObject();
        return &object;
    }
    why = fmt::format("nothing on screen shows \"{}\"", target.value);
    return nullptr;
}

// The name is checked first, so an unknown scene is reported and the current one stays.
std::string GameScriptHost::LoadScene(const std::string& name) {
    engine::World& world = game_->GetWorld();
    if (!world.HasScene(name)) return fmt::format("there is no scene named '{}'", name);
    world.LoadScene(name);
    StepFrames(1);
    return "";
}

// With a kill armed, frames run singly so that Killed() is asked between them: if 10 are wanted
// and the third one saves, the other seven are not run. Without one, the whole count goes to the
// engine in one call.
void GameScriptHost::StepFrames(int frames) {
    if (Killed()) return;  // a dead game runs no frame
    if (!KillArmed()) {
        game_->GetEngine().StepFrames(frames, frameSeconds_);
        return;
    }
    // The frame that saves is the last one a killed game runs.
    for (int i = 0; i < frames && !Killed(); ++i) game_->GetEngine().StepFrames(1, frameSeconds_);
}

// The clock belongs to the current game's world, so a reading from before a relaunch must not be
// subtracted from one taken after it.
double GameScriptHost::GameSeconds() const {
    return game_->GetWorld().Clock().Time();
}

void GameScriptHost::StepRealSeconds(double seconds) {
    if (Killed()) return;
    if (!KillArmed()) {
        game_->GetEngine().StepSeconds(seconds, frameSeconds_);
        return;
    }
    // Rounds up to whole frames. The small subtraction absorbs floating-point error: at 1/60 s a
    // frame, 0.1 s stays 6 frames even if the division comes out a hair above 6, while 0.11 s (6.6
    // frames) gives 7.
    StepFrames(static_cast<int>(std::ceil(seconds / frameSeconds_ - 1e-9)));
}

std::string GameScriptHost::AdvanceCalendar(double seconds) {
    if (!game_->GetEngine().VirtualCalendar())
        return "the calendar can only be moved on a virtual clock (a headless run)";
    int64_t after = 0;
    if (std::string why = CalendarAfter(game_->GetEngine().Calendar().Now(), seconds, after);
        !why.empty())
        return why;
    // The engine is given the whole seconds between now and the checked target, so the rounding
    // done in CalendarAfter is what counts.
    game_->GetEngine().AdvanceCalendar(after - game_->GetEngine().Calendar().Now().unixSeconds);
    return "";
}

std::string GameScriptHost::Tap(const ScriptTarget& target) {
    std::string why;
    engine::Object* object = Find(target, why);
    if (!object) return why;
    // The driver is made for each gesture because the world and the pointer it works on are
    // replaced by a relaunch.
    engine::PointerDriver driver(game_->GetWorld(), *game_->Input().pointer, frameSeconds_);
    return Landed(driver.Tap(PointOn(*object, target.value)), target);
}

std::string GameScriptHost::Hold(const ScriptTarget& target, double seconds) {
    std::string why;
    engine::Object* object = Find(target, why);
    if (!object) return why;
    engine::PointerDriver driver(game_->GetWorld(), *game_->Input().pointer, frameSeconds_);
    // The centre of a UI target is worked out once, before the press; the point does not follow a
    // control that moves during the hold.
    return Landed(driver.Hold(PointOn(*object, target.value), seconds), target);
}

// dx and dy are offsets from the target's point, not a place to go to. The start is turned into a
// screen point first, which the gesture and the world conversion below then share.
std::string GameScriptHost::Drag(const ScriptTarget& target, float dx, float dy, double seconds) {
    std::string why;
    engine::Object* object = Find(target, why);
    if (!object) return why;
    engine::PointerDriver driver(game_->GetWorld(), *game_->Input().pointer, frameSeconds_);
    engine::PointerAt from = PointOn(*object, target.value);
    auto start = driver.ScreenPoint(from);
    if (!start) return Landed(std::nullopt, target);
    // UI targets move in canvas units, world targets in world units.
    engine::PointerAt to;
    if (from.space == engine::PointerAt::Space::Canvas) {
        // From the centre (120, 60), an offset of 50, -10 ends at (170, 50).
        to = engine::PointerAt::Canvas({from.point.x + dx, from.point.y + dy});
    } else {
        // The offset is added to the world position under the start: from (2, 1), an offset of
        // 1.5, 0 ends at (3.5, 1).
        auto world = game_->Input().pointer->ScreenToWorld(*start);
        if (!world) return Landed(std::nullopt, target);
        to = engine::PointerAt::World({world->x + dx, world->y + dy});
    }
    return Landed(driver.Drag(engine::PointerAt::Screen(*start), to, seconds), target);
}

std::optional<std::string> GameScriptHost::StoredValue(const std::string& key) const {
    const engine::SettingsStore& store = game_->GetEngine().Store();
    // An absent key gives no value, which stays distinct from a key that holds an empty text.
    if (!store.HasKey(key)) return std::nullopt;
    // Asked by its type: reading a text as an int would log a type mismatch.
    if (store.HoldsText(key)) return store.GetString(key);
    return std::to_string(store.GetInt(key));
}

std::vector<std::string> GameScriptHost::TextsOnScreen() const {
    std::vector<std::string> texts;
    for (engine::Text* text : game_->GetWorld().FindObjectsOfType<engine::Text>())
        if (text->Enabled()) texts.push_back(text->PlainText());
    return texts;
}

// Without the desktop service the list is empty, which a caller cannot tell from a game that has
// sent no events.
std::vector<engine::EventRecord> GameScriptHost::AnalyticsEvents() const {
    auto* analytics = dynamic_cast<engine::DesktopAnalyticsService*>(
        game_->GetWorld().GetServices().Get<engine::AnalyticsService>());
    if (!analytics) return {};
    return analytics->Events();
}

// The recorder belongs to the host and not to the game, so lines from before a relaunch are still
// here, up to its capacity.
std::vector<std::string> GameScriptHost::LogLines() const {
    return log_.Lines();
}

double GameScriptHost::TimeScale() const {
    return game_->GetWorld().Clock().TimeScale();
}

// Gives no value when the path names nothing, true when at least one match is active, and false
// only when all are inactive. Two "btnHome" objects of which one shows give true.
std::optional<bool> GameScriptHost::ObjectActive(const std::string& path) const {
    const auto found = FindAll(path);
    if (found.empty()) return std::nullopt;
    return std::any_of(found.begin(), found.end(),
                       [](engine::Object* o) { return o->ActiveInHierarchy(); });
}

// Goes through Find, so an inactive image counts as not found. `amount` is left untouched on
// failure.
std::string GameScriptHost::FillAmount(const std::string& path, double& amount) const {
    std::string why;
    engine::Object* object = Find({ScriptTarget::Kind::Object, path}, why);
    if (!object) return why;
    auto* image = object->GetComponent<engine::Image>();
    if (!image) return fmt::format("'{}' has no image to fill", path);
    amount = image->FillAmount();
    return "";
}

// Asks through the general advert interface, so the desktop service is not required. Several kinds
// can be listed at once, and no service gives the same empty list as no advert.
std::vector<std::string> GameScriptHost::AdvertsShowing() const {
    std::vector<std::string> showing;
    auto* ads = game_->GetWorld().GetServices().Get<engine::AdService>();
    if (!ads) return showing;
    if (ads->IsShowingRewardedVideo()) showing.push_back("video");
    if (ads->IsShowingInterstitial()) showing.push_back("interstitial");
    if (ads->IsBannerVisible()) showing.push_back("banner");
    return showing;
}

std::string GameScriptHost::SetCalendar(const engine::DateTime& date) {
    if (!game_->GetEngine().VirtualCalendar())
        return "the calendar can only be set on a virtual clock (a headless run)";
    if (date.unixSeconds < 0 || date.unixSeconds > kLastCalendarSecond)
        return fmt::format("{} is outside the years 1970 to 9999", engine::FormatDateTime(date));
    // The same instant; the calendar keeps its own time zone.
    const engine::DateTime now = game_->GetEngine().Calendar().Now();
    // Moves by the difference, which may be negative: from second 1000 to second 400 is a move of
    // -600. The step limit of AdvanceCalendar does not apply here, only the range of years.
    game_->GetEngine().AdvanceCalendar(date.unixSeconds - now.unixSeconds);
    return "";
}

// Only arms the kill; it falls at a later save, and afterWrite says on which side of the write.
// Until then KillArmed() holds and StepFrames goes frame by frame.
std::string GameScriptHost::KillAtNextSave(bool afterWrite) {
    game_->GetEngine().Store().KillAtNextSave(afterWrite);
    return "";
}

bool GameScriptHost::Killed() const {
    return game_->GetEngine().Store().KillState() == engine::SettingsStore::Kill::Done;
}

bool GameScriptHost::KillArmed() const {
    return game_->GetEngine().Store().KillState() == engine::SettingsStore::Kill::Armed;
}

// A known event that was never posted gives 0; a name that matches no event gives no value.
std::optional<long> GameScriptHost::BusPosts(const std::string& event) const {
    for (size_t id = 0; id < busCount_.posts.size(); ++id)
        if (EventName(static_cast<EventID>(id)) == event) return busCount_.posts[id];
    return std::nullopt;
}

std::string GameScriptHost::Screenshot(const std::string& path) {
    engine::ScreenshotDef shot{.path = path, .frames = 1, .frameSeconds = frameSeconds_};
    if (!engine::RenderScreenshot(game_->GetWorld(), shot))
        return fmt::format("could not write the screenshot '{}' (see the log)", path);
    return "";
}

// A fresh renderer with default settings is made for each call. `picture` is overwritten even when
// the read-back turns out empty.
std::string GameScriptHost::DrawnFrame(engine::RgbaImage& picture) {
    // Drawn as the window draws it, at the screenshots' size, without stepping the world.
    auto renderer = engine::Renderer::CreateOffscreen(engine::RendererDef{});
    if (!renderer) return "could not make a renderer to draw the frame (see the log)";
    engine::DrawWorld(game_->GetWorld(), *renderer);
    picture = renderer->CaptureRGBA();
    if (picture.Empty()) return "could not read back the drawn frame (see the log)";
    return "";
}

// The script is parsed before a game is made, so a faulty one costs no launch and has all its
// parse errors printed. A first scene that does not load also returns 1.
int RunScriptFile(const GameDef& def, const std::string& path) {
    ParsedScript script = LoadScript(path);
    if (!script.ok()) {
        for (const std::string& error : script.errors) std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    GameScriptHost host(def);
    if (!host.Started()) {
        std::fprintf(stderr, "script %s: the game's first scene did not load\n", path.c_str());
        return 1;
    }
    ScriptOutcome outcome = RunScript(script.steps, host, {.fileName = path});
    if (!outcome.passed) {
        std::fprintf(stderr, "script failed at %s\n", outcome.failure.c_str());
        return 1;
    }
    std::printf("script %s: %d steps passed\n", path.c_str(), outcome.stepsRun);
    return 0;
}

}  // namespace game
