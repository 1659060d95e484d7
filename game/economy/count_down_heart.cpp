#include "game/economy/count_down_heart.h"

#include <algorithm>
#include <cstdint>

#include <fmt/format.h>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/time/calendar_clock.h"
#include "engine/time/stored_date.h"
#include "game/core/event_dispatcher.h"
#include "game/core/key_save.h"
#include "game/core/shared_state.h"
#include "game/economy/economy_context.h"
#include "game/economy/first_run.h"
#include "game/economy/heart_manager.h"

namespace game {

CountDownHeart* CountDownHeart::InstanceIn(engine::World& world) {
    return instance.In(world).handle.Get();
}

std::string CountDownHeart::CountdownText(int seconds) {
    return fmt::format("{:02}:{:02}", seconds / 60, seconds % 60);
}

void CountDownHeart::Awake() {
    engine::World& world = GetWorld();
    if (!ClaimInstance(instance)) return;
    if (!openGame) {
        openGame = true;
        FirstRun::ApplyDefaults(world);
        LaunchCatchUp();
    }
    time = StoreOf(world).GetInt(KeySave::TimeCountDownHeart, kRegenerationSeconds);
    if (HeartManager::GetHeart(world) <= 9 && !countDowning) {
        StopAllCoroutines();
        StartRoutine();
    }
}

void CountDownHeart::LaunchCatchUp() {
    engine::World& world = GetWorld();
    engine::SettingsStore& store = StoreOf(world);
    timeAfk = 0;
    timeSpan = std::chrono::seconds(0);
    if (store.HasKey(KeySave::LastTimePlay)) {
        std::string text = store.GetString(KeySave::LastTimePlay);
        if (auto last = engine::ParseStoredDate(KeySave::LastTimePlay, text)) {
            timeSpan = std::chrono::seconds(engine::SecondsBetween(*last, NowOf(world)));
            // A clock set back gives a negative time away: no heart is credited, and its
            // negative remainder below lengthens the countdown (past its interval, if need
            // be), so setting the clock back and forth earns nothing. A stored date far in the
            // past or the future must not overflow the count.
            timeAfk = static_cast<int>(std::clamp<int64_t>(timeSpan.count(), INT32_MIN, INT32_MAX));
        }
    }
    if (timeAfk >= kRegenerationSeconds && HeartManager::GetHeart(world) <= 9) {
        HeartManager::AddHeart(world, timeAfk / kRegenerationSeconds);
        if (HeartManager::Heart() > kRegenerationCap)
            HeartManager::SaveHeart(world, kRegenerationCap);
    }
    if (HeartManager::GetHeart(world) < kRegenerationCap) {
        time = store.GetInt(KeySave::TimeCountDownHeart, kRegenerationSeconds);
        int r = timeAfk % kRegenerationSeconds;
        // Wide enough for a countdown lengthened again and again by a clock set back.
        if (int64_t next = int64_t{time} - r; next > 0)
            time = static_cast<int>(std::min<int64_t>(next, INT32_MAX));
        store.SetInt(KeySave::TimeCountDownHeart, time);
        store.Save();
    }
}

void CountDownHeart::Start() {
    GetWorld().Clock().SetTargetFrameRate(kTargetFrameRate);
}

void CountDownHeart::CountDown() {
    if (countDowning) return;
    StopAllCoroutines();
    StartRoutine();
}

void CountDownHeart::StopAll() {
    if (!countDowning) return;
    countDowning = false;
    time = kRegenerationSeconds;
    engine::SettingsStore& store = StoreOf(GetWorld());
    store.SetInt(KeySave::TimeCountDownHeart, kRegenerationSeconds);
    store.Save();
    StopAllCoroutines();
}

void CountDownHeart::StartRoutine() {
    if (!IsActiveAndEnabled()) {
        engine::log::Error("heart countdown on '{}' cannot run while its object is inactive",
                           Name());
        return;
    }
    StartCoroutine(Regenerate());
}

engine::Coroutine CountDownHeart::Regenerate() {
    engine::World& world = GetWorld();
    engine::SettingsStore& store = StoreOf(world);
    for (;;) {
        co_await engine::WaitForSecondsRealtime(1);
        time -= 1;
        SaveTemp::timeCountHeart = time;
        countDowning = true;
        // Every 10 s, then every second over the last ten; saved with the next group.
        if (time < 10 || time % 10 == 0) store.SetInt(KeySave::TimeCountDownHeart, time);
        if (time > 0) continue;
        HeartManager::AddHeart(world, 1);
        EventDispatcherExtension::PostEvent(this, EventID::UpdateUIMain);
        EventDispatcherExtension::PostEvent(this, EventID::UpdateUIGamePlay);
        bool again = HeartManager::GetHeart(world) < kRegenerationCap;
        if (!again) countDowning = false;
        time = kRegenerationSeconds;
        store.SetInt(KeySave::TimeCountDownHeart, kRegenerationSeconds);
        store.Save();
        if (!again) co_return;
    }
}

void CountDownHeart::SaveLastTimePlay() {
    engine::World& world = GetWorld();
    auto* store = world.GetServices().Get<engine::SettingsStore>();
    auto* clock = world.GetServices().Get<engine::CalendarClock>();
    if (!store || !clock) {
        engine::log::Error("heart countdown on '{}' cannot write {}: no {} in this world", Name(),
                           KeySave::LastTimePlay, store ? "calendar clock" : "settings store");
        return;
    }
    store->SetString(KeySave::LastTimePlay, engine::FormatDateTime(clock->Now()));
    store->Save();
}

void CountDownHeart::OnApplicationPause(bool) {
    SaveLastTimePlay();
}

void CountDownHeart::OnDisable() {
    // A copy that destroyed itself at wake has no say over the stored time. (Not a lookup of
    // `instance`: when the object is being destroyed, its handles are already dead.)
    if (!IsDuplicate()) SaveLastTimePlay();
}

}  // namespace game
