/*
 * Runs the flow of the adventure battle: it decides at scene start what became of an open fight,
 * starts fights, scrolls the background strip and keeps the x2 speed. Start registers the event
 * listeners and then calls ResolveSceneStart, which goes by the stored AdvState and posts an event
 * or, through ResolveReturn, compares the time passed with the simulated battle. New and resumed
 * fights go through FightManual, which resets the field with ResetAll. The settings store holds
 * stage and mode between launches; run and reset gate the scrolling, and usedX2Booster carries the
 * booster's state to FightManual.
 */
#include "game/adventure/adventure_manager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <optional>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/store/settings_store.h"
#include "engine/time/calendar_clock.h"
#include "engine/time/stored_date.h"
#include "game/adventure/adventure_camera.h"
#include "game/adventure/adventure_hud.h"
#include "game/adventure/adventure_store.h"
#include "game/adventure/battlefield_piece.h"
#include "game/adventure/enemies_manager.h"
#include "game/adventure/hero_adv.h"
#include "game/adventure/war_on_bg_manager.h"
#include "game/core/analytics_log.h"
#include "game/core/delay_action.h"
#include "game/core/event_dispatcher.h"
#include "game/core/key_save.h"
#include "game/core/play_time.h"
#include "game/economy/booster_manager.h"
#include "game/economy/economy_context.h"

namespace game {
namespace {

// Where the reset puts the three pieces and the camera (local positions of the scene layout).
constexpr engine::Vec3 kBg0Start{-7.29f, 0.08f, 0};
constexpr engine::Vec3 kBg1Start{-0.09f, 0.08f, 0};
constexpr engine::Vec3 kBg2Start{7.11f, 0.08f, 0};
constexpr engine::Vec3 kCameraStart{33.2f, 1.45f, -20};

// Exact comparison works because SetTimeScale is given this same constant. Any other speed,
// however near, counts as not x2 and is left alone when the booster ends.
bool IsX2Scale(float scale) {
    return scale == AdventureManager::kX2TimeScale;
}

}  // namespace

void AdventureManager::Awake() {
    // Set here as well as at start, so the hero and the lanes find it from their own start.
    instance = engine::HandleOf(this);
    GetWorld().GetServices().Set<BattleBackdrop>(this);
}

void AdventureManager::OnDestroy() {
    GetWorld().GetServices().Remove<BattleBackdrop>(this);
}

void AdventureManager::Start() {
    engine::World& world = GetWorld();
    instance = engine::HandleOf(this);
    EventDispatcherExtension::RegisterListener(this, EventID::HeroRun, [this] {
        // SetBg returns at once while run is false, so the flag is set before the direct call
        // below.
        run = true;
        FollowHero(true);
        SetBg();
    });
    EventDispatcherExtension::RegisterListener(this, EventID::HeroStop, [this] {
        run = false;
        FollowHero(false);
    });
    // ResolveSceneStart can post this event later in Start, so the listener has to be in place
    // first.
    EventDispatcherExtension::RegisterListener(this, EventID::ShowClearStage,
                                               [this] { GetResourceStage(); });
    EventDispatcherExtension::RegisterListener(this, EventID::NewStage,
                                               [this] { AddCoinExpAfk(); });
    EventDispatcherExtension::RegisterListener(this, EventID::BuffX2Speed,
                                               [this] { SetX2Speed(); });
    StartCoroutine(_TimerX2Speed());

    // Both are set before ResolveSceneStart, because a resumed fight can reach FightManual from
    // there, which adds 1 to newLoad and sets NewLoadScene to false.
    newLoad = 0;
    NewLoadScene = true;
    if (DataManager* data = DataManager::instance.Get()) dataStage = data->dataStage.table;
    if (!dataStage)
        engine::log::Error("AdventureManager '{}': no stage table (DataManager.dataStage)", Name());
    // The art of the stage on show (the training stage after a return), not only after the
    // next Fight.
    SetBG(false);
    ResolveSceneStart();
    AdventureStoreOf(world).Save();
}

void AdventureManager::ResolveSceneStart() {
    engine::World& world = GetWorld();
    engine::SettingsStore& store = AdventureStoreOf(world);
    const int rewardPending = store.GetInt(KeySave::IsGetRWStage, 0);
    const int advState = store.GetInt(KeySave::AdvState, 0);
    // From here 0 is the first play, 1 training, 2 a fight started by hand and 3 an auto fight; a
    // negative value posts nothing.
    if (advState < 0) return;
    if (advState == 0) {
        EventDispatcherExtension::PostEvent(this, EventID::FirstPlay);
        return;
    }
    if (advState == 1) {
        EventDispatcherExtension::PostEvent(this, EventID::ContinueFightAfk);
        return;
    }
    if (advState > 3) {
        engine::log::Error("AdventureManager '{}': \"AdvState\" {} is not a battle mode (0 to 3)",
                           Name(), advState);
        return;
    }
    // A fight in mode 2 or 3 met this soon after launch is taken as left over from an earlier one:
    // a pending reward is shown, otherwise the stage goes back to LastStage and the mode to
    // training.
    if (world.Clock().RealtimeSinceStartup() < kColdStartSeconds) {
        if (rewardPending != 0) {
            EventDispatcherExtension::PostEvent(this, EventID::ShowClearStage);
            return;
        }
        // The background battle of the last launch is gone: the fight is dropped.
        store.SetInt(KeySave::CurStage, store.GetInt(KeySave::LastStage, 0));
        store.SetInt(KeySave::AdvState, 1);
        EventDispatcherExtension::PostEvent(this, EventID::ContinueFightAfk);
        EventDispatcherExtension::PostEvent(this, EventID::UpdateUIAdv);
        return;
    }
    ResolveReturn(advState);
}

void AdventureManager::ResolveReturn(int advState) {
    engine::World& world = GetWorld();
    engine::SettingsStore& store = AdventureStoreOf(world);
    const WarOnBgManager* war = WarOnBgManager::instance.In(world).handle.Get();
    if (!war || !war->hasRun) {
        // Nothing simulated this fight in this launch: drop it as a cold start does.
        engine::log::Error(
            "AdventureManager '{}': a fight (AdvState {}) is open but no background battle ran "
            "it in this launch; back to training",
            Name(), advState);
        store.SetInt(KeySave::CurStage, store.GetInt(KeySave::LastStage, 0));
        store.SetInt(KeySave::AdvState, 1);
        EventDispatcherExtension::PostEvent(this, EventID::ContinueFightAfk);
        EventDispatcherExtension::PostEvent(this, EventID::UpdateUIAdv);
        return;
    }
    int64_t e = 0;
    const std::string started = store.GetString(KeySave::TimeStartFightBG);
    if (auto start = engine::ParseStoredDate(KeySave::TimeStartFightBG, started))
        e = engine::SecondsBetween(*start, NowOf(world));
    else
        engine::log::Error(
            "AdventureManager '{}': \"TimeStartFightBG\" holds no date (\"{}\"); the fight is "
            "taken as just begun",
            Name(), started);
    const int d = store.GetInt(KeySave::CurStage, 0);
    const auto& passed = war->timePassLevel;

    // An auto run with fewer than two entries is not walked stage by stage; it falls through to
    // the single-fight check below.
    if (advState == 3 && passed.size() >= 2) {
        if (war->totalTimeAuto < static_cast<float>(e)) {
            // The run is over. A run that won the table's last row has no falling stage: it
            // ends on the last stage it cleared, the HUD's last one at most.
            int end = war->stageEnd;
            // Starting at stage 5 with 4 entries, the last one cleared is 5 + 4 - 1 = 8, cut down
            // to the HUD's last stage if that is lower.
            if (end == 0)
                end = std::min(war->startStage + static_cast<int>(passed.size()) - 1,
                               MaxStageOf(world));
            store.SetInt(KeySave::CurStage, end);
            EventDispatcherExtension::PostEvent(this, EventID::ShowClearStage);
            return;
        }
        const int lastStage = store.GetInt(KeySave::LastStage, 0);
        // Finds the first entry still ahead of the elapsed time plus the grace. With LastStage 10,
        // a sum of 50 and entries 20, 45 and 80, index 2 matches and CurStage becomes 12. If none
        // matches, CurStage keeps its stored value.
        for (size_t i = 0; i < passed.size(); ++i) {
            if (static_cast<float>(e + kAutoGraceSeconds) < passed[i]) {
                store.SetInt(KeySave::CurStage, lastStage + static_cast<int>(i));
                break;
            }
        }
        store.Save();
        ResumeThroughHud();
        return;
    }
    // An auto run that gets here counts as a loss whatever result says; a manual fight goes by
    // result. With result true and timeKillEnemy 40, a return after 45 seconds shows the cleared
    // stage, while one after 30 resumes the fight.
    const bool heroLoses = advState == 3 || !war->result;
    const float decided = heroLoses ? war->timeKillHero : war->timeKillEnemy;
    if (static_cast<float>(e) >= decided) {
        EventDispatcherExtension::PostEvent(
            this, heroLoses ? EventID::ShowLoseStageAdv : EventID::ShowClearStage);
        return;
    }
    // The same stage is fought again from its start (the fight's own start adds 1).
    store.SetInt(KeySave::CurStage, d - 1);
    store.Save();
    ResumeThroughHud();
}

void AdventureManager::ResumeThroughHud() {
    // The HUD's Fight calls FightManual and posts Fight by itself, so returning here keeps both
    // from happening twice.
    if (AdventureHud* hud = AdventureHudOf(GetWorld())) {
        hud->Fight(true);
        return;
    }
    FightManual(true);
    EventDispatcherExtension::PostEvent(this, EventID::Fight);
}

void AdventureManager::FightManual(bool _continue) {
    engine::World& world = GetWorld();
    engine::SettingsStore& store = AdventureStoreOf(world);
    NewLoadScene = false;
    SetBG(false);
    newLoad += 1;
    const int s = store.GetInt(KeySave::AdvState, 0);
    int stage = store.GetInt(KeySave::CurStage, 0);
    const int heroLevel = store.GetInt(KeySave::LevelUpgradleHeroAdv, 0);
    // Mode 0, the first play, skips the mode change, the simulation and the reset.
    if (s != 0) {
        // Only the local number goes up; CurStage is not written here. A stored 7 is simulated and
        // logged as stage 8.
        stage += 1;
        if (s == 1) {
            const AdventureHud* hud = AdventureHudOf(world);
            if (hud && hud->AutoFight()) {
                store.SetInt(KeySave::AdvState, 3);
                LogEventText(world, "idle_screen", "click_idle_screen", "click_auto_fight");
                LogEventText(world, "idle_playgame", "click_auto_fight",
                             fmt::format("click_stage_{:03}", stage));
            } else {
                store.SetInt(KeySave::AdvState, 2);
                LogEventText(world, "idle_screen", "click_idle_screen", "click_fight");
            }
        }
        const int now = store.GetInt(KeySave::AdvState, 0);
        // A resumed fight skips this, so it keeps the simulation and the start time that
        // ResolveReturn measures against.
        if ((now == 2 || now == 3) && !_continue) {
            StartBackgroundBattle(heroLevel, stage, now == 3);
            store.SetString(KeySave::TimeStartFightBG, engine::FormatDateTime(NowOf(world)));
        }
        ResetAll();
    }
    store.Save();
    if (usedX2Booster && !IsX2Scale(world.Clock().TimeScale())) SetTimeScale(kX2TimeScale);
}

void AdventureManager::StartBackgroundBattle(int heroLevel, int stage, bool isAuto) {
    if (WarOnBgManager* war = WarOnBgManager::instance.In(GetWorld()).handle.Get())
        war->SimulationWar(heroLevel, stage, isAuto);
    else
        engine::log::Error("AdventureManager '{}': no background battle to simulate stage {} on",
                           Name(), stage);
}

void AdventureManager::ResetActors() {
    if (HeroAdv* hero = heroAdv.Get()) hero->ResetHero();
    if (EnemiesManager* lanes = EnemiesManager::instance.In(GetWorld()).handle.Get())
        lanes->ResetAll();
}

void AdventureManager::ResetAll() {
    // Holds SetBg off until _EndReset clears it, even if HeroRun sets run again in the meantime,
    // so the pieces stay where they are placed below.
    reset = true;
    run = false;
    FollowHero(false);
    const std::pair<engine::Handle<BattlefieldPiece>*, engine::Vec3> pieces[] = {
        {&Bg0, kBg0Start}, {&Bg1, kBg1Start}, {&Bg2, kBg2Start}};
    for (const auto& [piece, start] : pieces)
        if (BattlefieldPiece* p = piece->Get()) p->GetTransform().SetLocalPosition(start);
    if (AdventureCamera* cam = camAdventure.Get())
        cam->GetTransform().SetLocalPosition(kCameraStart);
    ResetActors();
    StartCoroutine(_EndReset());
}

engine::Coroutine AdventureManager::_EndReset() {
    co_await engine::WaitForSecondsRealtime(kResetSeconds);
    reset = false;
}

void AdventureManager::FollowHero(bool follow) {
    followHero = follow;
    if (AdventureCamera* cam = camAdventure.Get()) cam->SetEnabled(follow);
}

void AdventureManager::LateUpdate() {
    // A walk between two lanes can be longer than a piece; recycling only when the hero sets
    // off again would let the strip run out under the camera.
    SetBg();
}

void AdventureManager::SetBg() {
    if (!run || reset) return;
    BattlefieldPiece* pieces[] = {Bg1.Get(), Bg2.Get(), Bg0.Get()};
    for (int i = 0; i < 3; ++i) {
        BattlefieldPiece* piece = pieces[i];
        if (!piece || piece->IsVisible()) continue;
        const float x = piece->GetTransform().LocalPosition().x;
        // Being hidden is not enough, since a piece waiting ahead of the camera can be hidden too;
        // only the leftmost one may jump to the right end. The comparison is strict, so of two
        // pieces at the same x neither counts as leftmost.
        bool leftmost = true;
        for (int j = 0; j < 3; ++j)
            if (j != i && pieces[j] && !(x < pieces[j]->GetTransform().LocalPosition().x))
                leftmost = false;
        if (!leftmost) continue;
        engine::Vec3 p = piece->GetTransform().LocalPosition();
        p.x += kStripSpan;
        piece->GetTransform().SetLocalPosition(p);
    }
}

void AdventureManager::SetBG(bool fade) {
    const int c = CurStageOf(GetWorld());
    // Stages up to kStagesPerBackground leave the art unchanged, and the second test skips art
    // already chosen. If the constant were 10, stage 25 would give 25 / 10 - 1 = index 1, and
    // stages 20 to 29 would share it. The first test also keeps bg from going negative, which the
    // cast to size_t below relies on.
    if (c <= kStagesPerBackground || c / kStagesPerBackground == bg + 1) return;
    bg = c / kStagesPerBackground - 1;
    if (listBG.empty()) {
        engine::log::Error("AdventureManager '{}': listBG is empty; no art for stage {}", Name(),
                           c);
        return;
    }
    const size_t index = std::min(static_cast<size_t>(bg), listBG.size() - 1);
    if (index != static_cast<size_t>(bg))
        engine::log::Error(
            "AdventureManager '{}': listBG has {} images, none for stage {}; the last "
            "one is used",
            Name(), listBG.size(), c);
    if (fade)
        if (AdventureHud* hud = AdventureHudOf(GetWorld())) hud->FadeIn();
    // The swap runs later, so it holds a handle rather than this: if the manager is gone by then,
    // nothing is touched.
    auto self = engine::HandleOf(this);
    Extension::StartDelayAction(this, kArtSwapSeconds, true, [self, index] {
        AdventureManager* me = self.Get();
        if (!me) return;
        for (auto* piece : {me->Bg0.Get(), me->Bg1.Get(), me->Bg2.Get()})
            if (piece) piece->SetImage(me->listBG[index]);
    });
}

void AdventureManager::SetTimeScale(float scale) {
    GetWorld().Clock().SetTimeScale(scale);
}

void AdventureManager::SetX2Speed() {
    engine::World& world = GetWorld();
    if (BoosterManager::IsActive(world, BoosterType::X2Speed)) {
        usedX2Booster = true;
    } else {
        usedX2Booster = false;
        // Only an x2 speed is undone; a clock running at some other scale, such as 0, stays as it
        // is.
        if (IsX2Scale(world.Clock().TimeScale())) SetTimeScale(1);
    }
    if (usedX2Booster && !IsX2Scale(world.Clock().TimeScale())) SetTimeScale(kX2TimeScale);
}

void AdventureManager::CheckX2Speed() {
    StartCoroutine(_TimerX2Speed());
}

engine::Coroutine AdventureManager::_TimerX2Speed() {
    engine::World& world = GetWorld();
    engine::SettingsStore& store = AdventureStoreOf(world);
    int t = 0;
    // The body runs at least once, so a start without an active booster still clears the flag and
    // any x2 speed.
    do {
        t = store.GetInt(KeySave::TimeBoosterX2Speed, 0);
        if (BoosterManager::IsActive(world, BoosterType::X2Speed)) {
            // The tick is charged before it is waited out and saved at once, so closing the game
            // mid-tick does not give it back.
            t -= kX2TickSeconds;
            store.SetInt(KeySave::TimeBoosterX2Speed, t);
            store.Save();
            // Only the flag is raised here; SetX2Speed and FightManual apply the speed itself.
            usedX2Booster = true;
        } else {
            if (t > 0) {
                store.SetInt(KeySave::TimeBoosterX2Speed, 0);
                store.Save();
            }
            usedX2Booster = false;
            if (IsX2Scale(world.Clock().TimeScale())) SetTimeScale(1);
        }
        co_await engine::WaitForSecondsRealtime(kX2TickSeconds);
    } while (t > 0);
}

void AdventureManager::SetTimeIdle() {
    engine::World& world = GetWorld();
    // A world being torn down may have let its services go first.
    auto* store = world.GetServices().Get<engine::SettingsStore>();
    if (!store) return;
    // The idle interval is closed only when a start date is stored and the calendar clock is still
    // registered; otherwise the store is just saved. OnDisable can bring us here during teardown,
    // when the clock may already be gone.
    if (!store->GetString(KeySave::TimeStartIdle).empty() &&
        world.GetServices().Get<engine::CalendarClock>())
        ClosePlayInterval(*store, NowOf(world), IdlePlayTime());
    else
        store->Save();
}

void AdventureManager::OnDisable() {
    SetTimeIdle();
}

void AdventureManager::OnApplicationPause(bool paused) {
    if (paused) SetTimeIdle();
}

}  // namespace game
