/*
 * Runs one level of the puzzle scene from the stored level number. Start creates the level, then
 * sees to music, banner and battle notices; disabling or pausing adds the elapsed minutes to the
 * stored play time. The notices compare the seconds since the background fight began with times
 * its simulation has already worked out, and wait for roughly the moment each result falls due. A
 * single result uses one delayed post, while an auto run goes through CheckAndPushNextStage, which
 * starts itself again for the next stage and carries its progress in count and the battle's
 * curPushStage.
 */
#include "game/puzzle/puzzle_manager.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/services/ad_service.h"
#include "engine/services/device_services.h"
#include "engine/store/settings_store.h"
#include "engine/time/calendar_clock.h"
#include "engine/time/stored_date.h"
#include "game/core/analytics_log.h"
#include "game/core/background_battle.h"
#include "game/core/delay_action.h"
#include "game/core/event_dispatcher.h"
#include "game/core/key_save.h"
#include "game/core/music_player.h"
#include "game/core/puzzle_levels.h"

namespace game {
namespace {

engine::SettingsStore& Store(engine::World& world) {
    auto* store = world.GetServices().Get<engine::SettingsStore>();
    if (!store) throw std::runtime_error("no settings store in this world");
    return *store;
}

engine::DateTime Now(engine::World& world) {
    auto* clock = world.GetServices().Get<engine::CalendarClock>();
    if (!clock) throw std::runtime_error("no calendar clock in this world");
    return clock->Now();
}

}  // namespace

std::string PuzzleManager::ClearedNotice(int stage) {
    return fmt::format("Stage {} cleared on Adventure mode.", stage);
}
std::string PuzzleManager::FailedNotice(int stage) {
    return fmt::format("Stage {} failed on Adventure mode.", stage);
}
std::string PuzzleManager::PushEndNotice(int stage) {
    return fmt::format("Stage {} failed. Auto fight end!", stage);
}
// Level 7 gives play_level007 and level 1234 gives play_level1234, as the format pads but does not
// cut.
std::string PuzzleManager::PlayLevelText(int levelNumber) {
    return fmt::format("play_level{:03d}", levelNumber);
}

void PuzzleManager::Awake() {
    instance = engine::HandleOf(this);
    if (const engine::TemplateSource* templates = GetWorld().Templates())
        maxLevel = CountPuzzleLevels(*templates);
}

void PuzzleManager::Start() {
    engine::Services& services = GetWorld().GetServices();
    if (auto* device = services.Get<engine::DeviceServices>())
        device->SetSleepTimeout(engine::DeviceServices::kNeverSleep);
    level = Store(GetWorld()).GetInt(KeySave::CurrentLevel, 1);
    LoadLevel(level);
    if (auto* music = services.Get<MusicPlayer>()) music->PlayPuzzleMusic(level % 5);
    if (auto* ads = services.Get<engine::AdService>(); ads && level > 10) ads->ShowBanner();
    if (level > 15) CheckAndShowNoti();
}

void PuzzleManager::OnDisable() {
    SetTimePuzzle();
}

void PuzzleManager::OnApplicationPause(bool paused) {
    if (paused) SetTimePuzzle();
}

void PuzzleManager::LoadLevel(int levelNumber) {
    LogEventText(GetWorld(), "puzzle_gameplay", "play", PlayLevelText(levelNumber));
    std::string path = fmt::format("Levels/level{}", levelNumber);
    engine::Object* made = GetWorld().Instantiate(path);
    if (!made)
        engine::log::Error("puzzle level {} could not be created from '{}'", levelNumber, path);
    g = made ? made->GetHandle() : engine::Handle<engine::Object>{};
}

long long PuzzleManager::SecondsSinceFightStart() const {
    engine::World& world = GetWorld();
    std::string text = Store(world).GetString(KeySave::TimeStartFightBG);
    auto start = engine::ParseStoredDate(KeySave::TimeStartFightBG, text);
    // Without a start time there is nothing to compare against: treat the fight as just begun.
    if (!start) return 0;
    return engine::SecondsBetween(*start, Now(world));
}

void PuzzleManager::PostNotice(const std::string& text) {
    EventDispatcherExtension::PostEvent(this, EventID::ShowNotiPuzzle, text);
}

void PuzzleManager::CheckAndShowNoti() {
    engine::SettingsStore& store = Store(GetWorld());
    int a = store.GetInt(KeySave::AdvState, 0);
    // States 0 and 1 have nothing to announce; below, 2 leads to a single result and 3 to an auto
    // run's.
    if (a <= 1) {
        store.Save();
        return;
    }
    BackgroundBattle* war = GetWorld().GetServices().Get<BackgroundBattle>();
    // The simulation runs when a fight starts and keeps its results in memory: after a
    // relaunch the manager is there but knows nothing of the fight "AdvState" still names.
    if (!war || !war->hasRun) {
        store.Save();
        return;
    }
    count = 0;
    // CheckAndPushNextStage advances curPushStage in memory only, so the larger of it and the
    // saved stage is taken: 7 and 5 give 7.
    int stage = std::max(war->curPushStage, store.GetInt(KeySave::CurStage, 0));
    double elapsed = static_cast<double>(SecondsSinceFightStart());
    double c = 0;
    std::string text;
    if (a == 3) {
        // With several clear times the coroutine takes over the announcements; one or none falls
        // through to a single notice.
        if (war->timePassLevel.size() > 1) {
            StartCoroutine(CheckAndPushNextStage(stage));
            store.Save();
            return;
        }
        if (war->result) {
            // An auto run begun on the stage table's last row that cleared it: the fight ends
            // there, cleared.
            c = elapsed - war->timeKillEnemy;
            text = ClearedNotice(stage);
        } else {
            c = elapsed - war->timeKillHero;
            text = PushEndNotice(stage);
        }
    } else if (a == 2 && war->result) {
        c = elapsed - war->timeKillEnemy;
        text = ClearedNotice(stage);
    } else if (a == 2) {
        c = elapsed - war->timeKillHero;
        text = FailedNotice(stage);
    }
    if (!text.empty()) {
        // A negative c means the result is still ahead: 30 seconds elapsed against a kill time of
        // 42 gives -12, so the notice waits 12 seconds. A result already past is shown after 1
        // second.
        float wait = c >= 0 ? 1.0f : static_cast<float>(std::fabs(c));
        // text is captured by value because this local is gone when the delay ends.
        Extension::StartDelayAction(this, wait, true, [this, text] { PostNotice(text); });
    }
    store.Save();
}

engine::Coroutine PuzzleManager::CheckAndPushNextStage(int stage) {
    BackgroundBattle* war = GetWorld().GetServices().Get<BackgroundBattle>();
    // A count past the last clear time ends the chain; the check also guards the index below.
    if (!war || count < 0 || count >= static_cast<int>(war->timePassLevel.size())) co_return;
    double elapsed = static_cast<double>(SecondsSinceFightStart());
    // Negative while the clear time is more than 4.2 seconds ahead: 10 elapsed and a clear time of
    // 20 give -5.8, so this round sleeps 5.8 seconds before deciding.
    double x = elapsed - war->timePassLevel[count] + 4.2;
    // The chain goes on while the run cleared the stage. A run that never fell (stageEnd 0)
    // cleared the stage table's last row and ended there: after its last cleared notice
    // there is no push-end to announce.
    if (x < 0) {
        co_await engine::WaitForSecondsRealtime(std::fabs(x));
        // Fetched again because the service may have gone away during the wait.
        war = GetWorld().GetServices().Get<BackgroundBattle>();
        if (!war) co_return;
        if (!war->ClearedInRun(stage)) {
            if (war->stageEnd != 0) PostNotice(PushEndNotice(stage));
            co_return;
        }
    } else if (!war->ClearedInRun(stage)) {
        if (war->stageEnd == 0) co_return;
        co_await engine::WaitForSecondsRealtime(1);
        PostNotice(PushEndNotice(stage));
        co_return;
    }
    // Built before stage is advanced, so it names the stage just cleared and not the next one.
    std::string text = ClearedNotice(stage);
    ++count;
    ++stage;
    war->curPushStage = stage;
    co_await engine::WaitForSecondsRealtime(1);
    PostNotice(text);
    co_await engine::WaitForSecondsRealtime(15);
    // A fresh coroutine handles the next stage and works out the elapsed time anew, so the waits
    // here do not add up to a drift.
    StartCoroutine(CheckAndPushNextStage(stage));
}

void PuzzleManager::SetTimePuzzle() {
    engine::World& world = GetWorld();
    auto* store = world.GetServices().Get<engine::SettingsStore>();
    if (!store) return;
    int minutes = store->GetInt(KeySave::TimePlayPuzzle, 0);
    std::string started = store->GetString(KeySave::TimeStartPuzzle);
    if (!started.empty()) {
        if (auto start = engine::ParseStoredDate(KeySave::TimeStartPuzzle, started)) {
            long long elapsed = engine::MinutesBetween(*start, Now(world));
            // A clock set back yields a span of zero or less, which is ignored; 12 stored minutes
            // and a start 5 minutes ago make 17.
            if (elapsed > 0) minutes += static_cast<int>(elapsed);
        }
        store->SetInt(KeySave::TimePlayPuzzle, minutes);
        store->SetString(KeySave::TimeStartPuzzle, "");
    }
    store->Save();
}

}  // namespace game
