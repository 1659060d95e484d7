/*
 * Plays one fight in a game of its own, whose settings live in memory, and measures it. RunBattle
 * writes the profile into the store, starts the game, lets it settle, sets the Auto toggle and
 * presses Fight, in that order. It then steps frames until OutcomeWatch, listening on the game's
 * event bus, has noted an end or the time limit passes. The result is put together from the
 * watcher, the clocks, the store and the background battle's manager, and DescribeOutcome turns it
 * into a line of text.
 */
#include "tools/battle/battle_run.h"

#include <fmt/format.h>

#include <chrono>
#include <memory>

#include "engine/core/world.h"
#include "engine/runtime/engine.h"
#include "engine/store/settings_store.h"
#include "engine/time/date_time.h"
#include "engine/ui/toggle.h"
#include "game/adventure/war_on_bg_manager.h"
#include "game/adventure_ui/adventure_ui.h"
#include "game/app/game.h"
#include "game/core/bus_observer.h"
#include "game/core/key_save.h"

namespace battle {
namespace {

// Has to stay above the 10 s after launch explained in RunBattle.
constexpr double kSettleSeconds = 11;

using game::EventID;
using game::KeySave;

// Notes the outcome of the fight and every stage cleared on the way.
class OutcomeWatch : public game::BusObserver {
  public:
    explicit OutcomeWatch(engine::SettingsStore& store) : store_(store) {}
    // Runs while the event is being posted, so the mode is read as it stands at that moment and
    // not after the page has moved on. If both outcomes are posted before the loop looks again,
    // the later one counts.
    void Posted(EventID id, const game::EventParam&) override {
        if (id == EventID::ShowClearStage) {
            end = BattleEnd::Cleared;
            // The lanes end a fight they cleared in training mode; a run the hero's fall ends
            // is still in its fight mode.
            heroFell = store_.GetInt(KeySave::AdvState, 0) >= 2;
        }
        if (id == EventID::ShowLoseStageAdv) end = BattleEnd::Lost;
        if (id == EventID::NewStage) ++newStages;
    }
    BattleEnd end = BattleEnd::Undecided;
    bool heroFell = false;
    int newStages = 0;

  private:
    // Not owned: the store belongs to the game, which RunBattle declares before the watcher and so
    // destroys after it.
    engine::SettingsStore& store_;
};

// A booster is saved as two settings, its length in seconds and its start. The start must come
// from the game's virtual calendar, because the machine's own time has nothing to do with it.
void StartBooster(engine::SettingsStore& store, std::string_view seconds, std::string_view start,
                  int allowance, const engine::DateTime& now) {
    store.SetInt(seconds, allowance);
    store.SetString(start, engine::FormatDateTime(now));
}

}  // namespace

const char* BattleEndName(BattleEnd end) {
    switch (end) {
        case BattleEnd::Cleared:
            return "cleared";
        case BattleEnd::Lost:
            return "lost";
        default:
            return "undecided";
    }
}

// When the fight can't be started, the outcome returns with error set and end still Undecided, so
// callers must look at error first.
BattleOutcome RunBattle(const BattleSetup& setup) {
    BattleOutcome out;
    const auto wallStart = std::chrono::steady_clock::now();
    game::GameDef def;
    def.engine.storeInMemory = true;
    // A fixed virtual start makes runs independent of the day and hour they are made on.
    def.engine.virtualNow = engine::ParseDateTime("2026-12-23T09:00:00+00:00");
    def.engine.assetsDir = setup.assetsDir;
    game::Game g(def);
    engine::SettingsStore& store = g.GetEngine().Store();
    const engine::DateTime now = g.GetEngine().Calendar().Now();
    store.SetInt(KeySave::FirstTimePlay, 1);
    store.SetInt(KeySave::AdvState, 1);
    // The stage before the wanted one counts as current, so a fight for stage 10 starts from 9 and
    // stage 1 starts from 0.
    store.SetInt(KeySave::CurStage, setup.stage - 1);
    store.SetInt(KeySave::LastStage, setup.stage - 1);
    store.SetInt(KeySave::LevelUpgradleHeroAdv, setup.heroLevel);
    store.SetInt(KeySave::Skill1HeroLevel, setup.skill1);
    store.SetInt(KeySave::Skill2HeroLevel, setup.skill2);
    // Long enough for any fight the limit allows.
    const int allowance = static_cast<int>(setup.limitSeconds) + 3600;
    // The boosters share one start and one length. With the default limit that is 600 + 3600 =
    // 4200 s, which also covers the settling time before the fight.
    if (setup.boostAtk)
        StartBooster(store, KeySave::TimeBoosterAtk, KeySave::TimeStartBoosterAtk, allowance, now);
    if (setup.boostDef)
        StartBooster(store, KeySave::TimeBoosterDef, KeySave::TimeStartBoosterDef, allowance, now);
    if (setup.boostHp)
        StartBooster(store, KeySave::TimeBoosterHp, KeySave::TimeStartBoosterHp, allowance, now);
    if (setup.boostX2)
        StartBooster(store, KeySave::TimeBoosterX2Speed, KeySave::TimeStartBoosterX2Speed,
                     allowance, now);
    // The profile has to be complete before Start, which loads the home scene.
    store.Save();
    if (!g.Start()) {
        out.error = "the home scene did not load";
        return out;
    }
    engine::World& world = g.GetWorld();
    OutcomeWatch watch(store);
    // The services are given the address of a local object, so every return below has to remove it
    // first; the game outlives the watcher and would be left with a dangling pointer.
    world.GetServices().Set<game::BusObserver>(&watch);
    // The player looks at the page a while first: in the first 10 s after launch the lanes
    // keep a new wave where the scene placed the block, which an auto fight has walked past.
    g.GetEngine().StepSeconds(kSettleSeconds, setup.frameSeconds);
    game::AdventureUI* page = world.FindObjectOfType<game::AdventureUI>();
    if (!page) {
        out.error = "the adventure page has no HUD";
        world.GetServices().Remove<game::BusObserver>(&watch);
        return out;
    }
    if (engine::Toggle* toggle = page->toggleAuto.Get()) toggle->SetIsOn(setup.autoFight);
    // Reads the page's own flag rather than the toggle, which shows that the switch reached the
    // page. It also catches a missing toggle when the flag isn't already as wanted.
    if (page->autofight != setup.autoFight) {
        out.error = "the adventure page's Auto toggle did not switch";
        world.GetServices().Remove<game::BusObserver>(&watch);
        return out;
    }
    // All three start times are taken after settling, right before the press, so the waiting isn't
    // counted in the fight.
    const double gameStart = world.Clock().Time();
    const double realStart = world.Clock().RealtimeSinceStartup();
    const auto fightStart = std::chrono::steady_clock::now();
    page->Fight(false);
    // The simulation of the fight just started, stepped on through the fight's frames.
    const game::WarOnBgManager* war = game::WarOnBgManager::instance.In(world).handle.Get();
    // The limit is tested before each step, so a fight can run over it by up to one frame. A limit
    // of 0 runs no frame and leaves the fight undecided unless the press itself ended it.
    while (watch.end == BattleEnd::Undecided &&
           world.Clock().Time() - gameStart < setup.limitSeconds) {
        g.GetEngine().Step(setup.frameSeconds);
        ++out.frames;
    }
    out.fightWallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - fightStart).count();
    world.GetServices().Remove<game::BusObserver>(&watch);
    // Without a manager or a finished simulation, the simulated part keeps its defaults and ran
    // stays false.
    if (war && war->hasRun) {
        out.simulated.ran = true;
        out.simulated.win = war->result;
        out.simulated.seconds = war->totalTimeAuto;
        out.simulated.stageEnd = war->stageEnd;
        out.simulated.stagesSimulated = static_cast<int>(war->timePassLevel.size());
        out.simulated.timeKillHero = war->timeKillHero;
        out.simulated.timeKillEnemy = war->timeKillEnemy;
    }
    out.end = watch.end;
    out.gameSeconds = world.Clock().Time() - gameStart;
    out.realSeconds = world.Clock().RealtimeSinceStartup() - realStart;
    out.lastStage = store.GetInt(KeySave::CurStage, 0);
    out.heroFell = out.end == BattleEnd::Lost || watch.heroFell;
    // The last stage counts only if the hero survived it. From stage 10 with 13 as the last, a
    // fall gives 13 - 10 = 3 stages cleared, and a win gives 4.
    out.stagesCleared = out.lastStage - setup.stage + (out.heroFell ? 0 : 1);
    // An undecided fight is still busy with its last stage, so that one is left out although the
    // hero hasn't fallen.
    if (out.end == BattleEnd::Undecided) out.stagesCleared = out.lastStage - setup.stage;
    // The store may still hold the stage before the first one: starting at 10 with 9 stored would
    // give -1.
    if (out.stagesCleared < 0) out.stagesCleared = 0;
    out.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    return out;
}

std::string DescribeOutcome(const BattleSetup& s, const BattleOutcome& o) {
    std::string boosts;
    // The names come out in this fixed order, whatever order the boosters were asked for in.
    for (auto [on, name] : {std::pair{s.boostAtk, "atk"}, std::pair{s.boostDef, "def"},
                            std::pair{s.boostHp, "hp"}, std::pair{s.boostX2, "x2"}}) {
        if (!on) continue;
        if (!boosts.empty()) boosts += ',';
        boosts += name;
    }
    if (boosts.empty()) boosts = "none";
    // Seconds on the game's real-time clock per second of wall time: 120 s played in 2 s gives
    // 60x. The test avoids dividing by zero when no fight was timed.
    const double speed = o.fightWallSeconds > 0 ? o.realSeconds / o.fightWallSeconds : 0;
    const std::string simulated =
        o.simulated.ran ? fmt::format("; simulated: {} after {:.2f} s",
                                      o.simulated.win ? "cleared" : "lost", o.simulated.seconds)
                        : std::string("; not simulated");
    return fmt::format(
        "{} fight from stage {}, hero level {} (skills {}/{}, boosters {}): {}{} at stage {}, {} "
        "stage(s) cleared, {:.2f} s of game time ({:.2f} s real, {} frames; {:.0f}x real "
        "time){}",
        s.autoFight ? "auto" : "single", s.stage, s.heroLevel, s.skill1, s.skill2, boosts,
        BattleEndName(o.end), o.end == BattleEnd::Cleared && o.heroFell ? " (the hero fell)" : "",
        o.lastStage, o.stagesCleared, o.gameSeconds, o.realSeconds, o.frames, speed, simulated);
}

}  // namespace battle
