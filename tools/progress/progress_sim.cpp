/*
 * Plays one model player through a number of days with the game's own managers, tables and
 * background battle, on an in-memory engine whose calendar is moved by hand. Go seeds a new save
 * and walks the days; a session empties the chest, spends, then steps through its minutes with an
 * adventure run and puzzle attempts side by side. PayPuzzle, Pay and Spend move coins and book
 * them in the current day's report, which Go checks against the balance at the end. Progress lives
 * in the store and is re-read when needed.
 */
#include "tools/progress/progress_sim.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <ostream>
#include <random>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/runtime/engine.h"
#include "engine/store/settings_store.h"
#include "engine/time/date_time.h"
#include "game/adventure/hero_adv.h"
#include "game/adventure/stage_rewards.h"
#include "game/adventure/war_on_bg_manager.h"
#include "game/adventure_ui/panel_afk_reward.h"
#include "game/adventure_ui/stat.h"
#include "game/core/key_save.h"
#include "game/data/game_tables.h"
#include "game/data/load_data_helper.h"
#include "game/data/table_check.h"
#include "game/economy/booster_manager.h"
#include "game/economy/coin_manager.h"
#include "game/economy/count_down_heart.h"
#include "game/economy/exp_manager.h"
#include "game/economy/heart_manager.h"

namespace progress {
namespace {

using game::KeySave;

constexpr int kDaySeconds = 86400;
constexpr int kTick = 60;  // the simulation steps a minute at a time in a session
constexpr int kFirstRunHearts = 15;
constexpr int kHeartVideo = 3;
constexpr int kSkillMaxLevel = 20;  // the skill cards' maxlevel
constexpr int kBoosterKinds[] = {static_cast<int>(game::BoosterType::Hp),
                                 static_cast<int>(game::BoosterType::Atk),
                                 static_cast<int>(game::BoosterType::Def)};

// One player's game, meant for a single call of Go: the counters and the store start fresh with
// the object and are not reset. It keeps references to the profile and the options, so both must
// outlive it.
class Run {
  public:
    // The fixed start date and the seed keep the calendar and the random draws the same from run
    // to run. engine_ is declared ahead of world_ and store_, which are taken from it.
    Run(const PlayerProfile& profile, const SimOptions& options)
        : profile_(profile),
          options_(options),
          engine_(
              engine::EngineDef{.storeInMemory = true,
                                .virtualNow = engine::ParseDateTime("2026-12-01T00:00:00+00:00"),
                                .assetsDir = options.assetsDir.empty() ? engine::DefaultAssetsDir()
                                                                       : options.assetsDir}),
          world_(engine_.GetWorld()),
          store_(engine_.Store()),
          rng_(options.seed) {}

    ProgressResult Go() {
        ProgressResult out;
        out.profile = profile_.name;
        const std::filesystem::path assets =
            options_.assetsDir.empty() ? engine::DefaultAssetsDir() : options_.assetsDir;
        tables_ = game::LoadGameData(assets);
        // Later code indexes the hero table and counts the stages without testing for empty
        // tables.
        if (tables_.stageProperties.listdataStage.empty() ||
            tables_.heroProperties.listdataHero.empty()) {
            out.error = fmt::format("no stage or hero table under {}", assets.string());
            return out;
        }
        stages_ = static_cast<int>(tables_.stageProperties.listdataStage.size());
        // Counts level files upwards from 1 and stops at the first missing number, so files after
        // a gap do not count.
        while (std::filesystem::exists(assets / "templates" / "Levels" /
                                       fmt::format("level{}.json", puzzleLevels_ + 1)))
            ++puzzleLevels_;
        // The service is given the address of tables_, so the tables are loaded first and not
        // replaced afterwards.
        world_.GetServices().Set<game::GameTables>(&tables_);
        war_ = world_.CreateObject("WarOnBgManager")->AddComponent<game::WarOnBgManager>();
        engine_.StepFrames(1);
        // A new game: the first-run hearts, hero, skill and experience levels.
        game::HeartManager::SaveHeart(world_, kFirstRunHearts);
        store_.SetInt(KeySave::CurrentLevel, 1);
        store_.SetInt(KeySave::LevelUpgradleHeroAdv, 1);
        store_.SetInt(KeySave::LevelExpHeroAdv, 1);
        store_.SetInt(KeySave::Skill1HeroLevel, 1);
        store_.SetInt(KeySave::Skill2HeroLevel, 1);
        store_.Save();

        for (int day = 0; day < options_.days; ++day) {
            today_ = DayReport{};
            today_.day = day + 1;
            // Sessions have to be in order of time and must not overlap, since the clock does not
            // go back.
            for (const Session& session : profile_.sessions)
                PlaySession(static_cast<long>(day) * kDaySeconds + session.startMinute * 60L,
                            session.minutes);
            // Carries the clock to midnight, so hearts also come back in the hours after the last
            // session.
            AdvanceTo(static_cast<long>(day + 1) * kDaySeconds);
            today_.puzzleLevel = store_.GetInt(KeySave::CurrentLevel, 1);
            today_.puzzleDone = puzzleDone_;
            today_.stage = Training();
            today_.upgradeLevel = Upgrade();
            today_.expLevel = store_.GetInt(KeySave::LevelExpHeroAdv, 1);
            today_.skill1 = store_.GetInt(KeySave::Skill1HeroLevel, 1);
            today_.skill2 = store_.GetInt(KeySave::Skill2HeroLevel, 1);
            // The cap counts as the only obstacle when it stopped a purchase on a day that brought
            // neither a stage nor an upgrade.
            if (today_.capBlocks > 0) {
                ++out.capBoundDays;
                if (today_.stagesWon == 0 && today_.upgradesBought == 0) ++out.capAloneDays;
            }
            // `day` counts from 0, so this takes in days 1 to 7.
            if (day < 7) {
                out.coinsPuzzleBy7 += today_.coinsPuzzle;
                out.coinsAdventureBy7 += today_.coinsStage + today_.coinsChest;
            }
            out.days.push_back(today_);
        }
        // A wall is normally measured when it ends. One still standing at the close of the run is
        // measured here, unless every stage is done.
        if (Training() < stages_) NoteWall(now_);
        out.stage200Day = stage200Day_;
        out.liveSamples = samples_;
        out.finalCoins = game::CoinManager::GetCoin(world_);
        // The day lines account for every coin: what they say was earned less what they say
        // was spent is the balance the game holds.
        long ledger = 0;
        for (const DayReport& d : out.days)
            ledger += d.coinsPuzzle + d.coinsStage + d.coinsChest - d.spentUpgrade - d.spentSkill;
        // A mismatch sets the error but leaves the figures in place. New code that moves coins has
        // to book them in the day's report as well, or this test trips.
        if (ledger != out.finalCoins)
            out.error = fmt::format(
                "{}: the day lines account for {} coins, the game holds {}: a payment or a "
                "purchase is missing from them",
                profile_.name, ledger, out.finalCoins);
        out.longestWallHours = longestWall_ / 3600.0;
        out.longestWallEndDay = longestWallEndDay_;
        return out;
    }

  private:
    // --- time -----------------------------------------------------------------------------

    // Moves the calendar (and the hearts' regeneration) to `t` seconds after the start.
    void AdvanceTo(long t) {
        // A time already reached is ignored, so callers may repeat it: the first minute of a
        // session is the session's start, to which the clock has just moved.
        if (t <= now_) return;
        const long gap = t - now_;
        engine_.AdvanceCalendar(gap);
        now_ = t;
        RegenerateHearts(gap);
    }
    void RegenerateHearts(long seconds) {
        constexpr int every = game::CountDownHeart::kRegenerationSeconds;
        constexpr int cap = game::CountDownHeart::kRegenerationCap;
        int hearts = game::HeartManager::GetHeart(world_);
        // The clock is held at zero while the hearts are at the cap, so the wait for the next one
        // starts in full once they drop below it.
        if (hearts >= cap) {
            heartClock_ = 0;
            return;
        }
        // Seconds short of a whole heart are carried over. Were the interval 600 s, 1500 s on the
        // clock would give 2 hearts and leave 300 s.
        heartClock_ += seconds;
        // Limited to the room below the cap, so a long absence cannot overfill.
        const long gained = std::min<long>(heartClock_ / every, cap - hearts);
        if (gained > 0) game::HeartManager::AddHeart(world_, static_cast<int>(gained));
        heartClock_ = game::HeartManager::GetHeart(world_) >= cap ? 0 : heartClock_ % every;
    }
    // Each call uses up a draw of the shared generator, so adding, dropping or moving a call
    // changes everything that follows for the same seed.
    bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng_) < p; }

    // --- a session ------------------------------------------------------------------------

    void PlaySession(long start, int minutes) {
        // The clock moves first, so the chest is counted up to the session's start; its coins are
        // then there for Spend.
        AdvanceTo(start);
        CollectChest();
        Spend();
        const long end = start + minutes * 60L;
        // The time at which the current puzzle attempt is over. The adventure run goes on
        // meanwhile.
        long puzzleFreeAt = start;
        for (long t = start; t < end; t += kTick) {
            AdvanceTo(t);
            // A finished run is settled before the next is tried, so a new one can start in the
            // same minute with the hero just upgraded.
            if (run_.active && t >= run_.endsAt) SettleRun(run_.lastIndex);
            // StartRun also fails when no stage is left; the comparison adds 0 then, so only
            // minutes stuck before a remaining stage count.
            if (!run_.active && !StartRun(t)) today_.noWinnableMinutes += Training() < stages_;
            // Without a heart puzzleFreeAt stays put, so the next minute tries again, with a new
            // chance of a video.
            if (t >= puzzleFreeAt && !puzzleDone_) {
                if (PlayPuzzleLevel())
                    puzzleFreeAt = t + profile_.minutesPerPuzzleLevel * 60L;
                else
                    ++today_.heartWaitMinutes;
            }
        }
        AdvanceTo(end);
        // No run outlasts its session.
        if (run_.active) StopRun(end);
    }

    // --- puzzle levels --------------------------------------------------------------------

    // One attempt; false when there is no heart to play with (and no video taken for more).
    bool PlayPuzzleLevel() {
        // A heart is needed to play but taken only for a loss; a win leaves the count as it was.
        if (game::HeartManager::GetHeart(world_) <= 0) {
            if (!Chance(profile_.heartVideo)) return false;
            game::HeartManager::AddHeart(world_, kHeartVideo);
        }
        const int level = store_.GetInt(KeySave::CurrentLevel, 1);
        if (!Chance(profile_.puzzleLossRate)) {
            lossesInRow_ = 0;
            PayPuzzle(level, Chance(profile_.x2LevelVideo) ? 2 : 1);
            return true;
        }
        // A lost level is replayed for a heart; after two in a row a video may skip it.
        game::HeartManager::AddHeart(world_, -1);
        // The count goes up first, so the video is drawn for from the second loss on. If it is
        // refused the count stands, and a third loss draws again.
        if (++lossesInRow_ >= 2 && Chance(profile_.skipAfterTwoLosses)) {
            lossesInRow_ = 0;
            PayPuzzle(level, 1);
        }
        return true;
    }
    void PayPuzzle(int level, int x) {
        const auto& gold = tables_.dataGoldPuzzle.listGold;
        // Levels count from 1 and rows from 0. A level past the end of the gold table pays
        // nothing.
        const int coins = level <= static_cast<int>(gold.size()) ? gold[level - 1].Gold * x : 0;
        game::CoinManager::AddCoin(world_, coins);
        today_.coinsPuzzle += coins;
        // The last level's win shows the end panel: the player has done the puzzles.
        if (level >= puzzleLevels_)
            puzzleDone_ = true;
        else
            store_.SetInt(KeySave::CurrentLevel, level + 1);
        store_.Save();
    }

    // --- the adventure --------------------------------------------------------------------

    int Training() const { return store_.GetInt(KeySave::LastStage, 0); }
    int Upgrade() const { return store_.GetInt(KeySave::LevelUpgradleHeroAdv, 1); }

    // The background battle's run from `stage`, stepped to its end.
    void Simulate(int stage, bool isAuto) {
        // With `isAuto` false the call alone has to settle the fight: no frame is stepped, and
        // StartRun reads `result` straight after it.
        war_->SimulationWar(Upgrade(), stage, isAuto);
        // The stages from the first to the last, both counted: from 198 of 200 there are 3.
        const size_t most = static_cast<size_t>(stages_ - stage + 1);
        // The frame limit ends the loop even if neither the fall nor the last stage is reported.
        for (int frame = 0; frame < stages_ + 2; ++frame) {
            if (!isAuto || war_->stageEnd != 0 || war_->timePassLevel.size() >= most) break;
            engine_.StepFrames(1);
        }
    }

    bool StartRun(long t) {
        const int next = Training() + 1;
        if (next > stages_) return false;
        // A trial of the next stage alone, to learn whether the hero wins it. run_ stays untouched
        // until the stage is known to be winnable.
        Simulate(next, false);
        if (!war_->result) {
            // The chest's boosters are taken before a stage the hero cannot win without them.
            bool took = false;
            for (int kind : kBoosterKinds) {
                const auto type = static_cast<game::BoosterType>(kind);
                // A kind already running is not taken again, nor one with none in stock, so each
                // kind is used at most once per call.
                if (game::BoosterManager::IsActive(world_, type) ||
                    game::BoosterManager::GetCount(world_, type) <= 0)
                    continue;
                game::BoosterManager::StartOrLengthen(world_, type);
                game::BoosterManager::AddCount(world_, type, -1);
                ++today_.boostersUsed;
                took = true;
            }
            store_.Save();
            // With nothing new taken a second trial would meet the same hero, so it is left out.
            if (!took) return false;
            Simulate(next, false);
            // The boosters stay spent even if the stage is still lost. Their effect may still be
            // running when the next minute tries again.
            if (!war_->result) return false;
        }
        // The very first fight is stage 1 alone (the first play); its close starts the chest.
        Simulate(next, next > 1);
        run_ = {};
        run_.active = true;
        run_.from = next;
        run_.ends.clear();
        // The recorded times run from the start of the run, and the walks add up stage by stage.
        // With times 10 and 25 and a walk of 2 s, the stages end at t + 12 and t + 29.
        for (size_t i = 0; i < war_->timePassLevel.size(); ++i)
            run_.ends.push_back(t + static_cast<long>(war_->timePassLevel[i] +
                                                      options_.walkSecondsPerStage * (i + 1)));
        run_.lastIndex = static_cast<int>(run_.ends.size()) - 1;
        run_.fell = war_->stageEnd != 0;
        // Relies on the simulation having recorded at least one stage.
        run_.endsAt = run_.ends.back();
        // Taken now because boosters can lapse before the run is settled. The stage is filled in
        // by SettleRun, once per sample.
        run_.hero =
            LiveSample{.day = today_.day,
                       .heroLevel = Upgrade(),
                       .skill1 = store_.GetInt(KeySave::Skill1HeroLevel, 1),
                       .skill2 = store_.GetInt(KeySave::Skill2HeroLevel, 1),
                       .boostAtk = game::BoosterManager::IsActive(world_, game::BoosterType::Atk),
                       .boostDef = game::BoosterManager::IsActive(world_, game::BoosterType::Def),
                       .boostHp = game::BoosterManager::IsActive(world_, game::BoosterType::Hp)};
        return true;
    }

    // The session ends: the player presses Stop, and the stage in progress is fought out.
    void StopRun(long t) {
        // Finds the first stage not yet over at `t`: with ends at 100, 160 and 220, stopping at
        // 150 gives index 1. The bound keeps to the last entry if all of them are over.
        int i = 0;
        while (i < run_.lastIndex && run_.ends[static_cast<size_t>(i)] < t) ++i;
        SettleRun(i);
    }

    // The run ends at entry `index` (the stage run_.from + index): cleared, or where the hero
    // fell when it is the run's last entry and he fell there.
    void SettleRun(int index) {
        // Cleared before the early return below, so a lost run also makes room for the next.
        run_.active = false;
        const int a = Training();
        const int c = run_.from + index;
        const bool fellHere = run_.fell && index == run_.lastIndex;
        // The hero's fall with fewer than 2 stages past "LastStage": the stage-lost panel.
        if (fellHere && c - a < 2) return;
        // `a` was read before the store is overwritten below; the reward needs the old stage as
        // its lower end.
        const game::Payout pay = game::StageReward(tables_.stageProperties, a, c);
        const int x = Chance(profile_.stageVideo) ? 2 : 1;
        // The stage-cleared panel's close: a run past one stage ends on the stage before.
        int training = c;
        // From stage 10, a run ending at 14 records 13: three stages won, and the next run starts
        // at 14 again. A run ending at 11 records 11.
        if (c - a > 1 && c > 1) training = c - 1;
        store_.SetInt(KeySave::CurStage, training);
        store_.SetInt(KeySave::LastStage, training);
        // Set once, at the first clear of stage 1. CollectChest does nothing until this key
        // exists.
        if (c == 1 && !store_.HasKey(KeySave::StartTimeAfk)) {
            const std::string now = engine::FormatDateTime(engine_.Calendar().Now());
            store_.SetString(KeySave::StartTimeAfk, now);
            store_.SetString(KeySave::StartTimeAfkLastLevel, now);
        }
        store_.Save();
        const int won = std::max(0, training - a);
        // Only newly recorded stages are sampled, so a stage is not sampled twice. They share the
        // hero of the run's start.
        if (options_.liveEvery > 0)
            for (int stage = a + 1; stage <= training; ++stage)
                if (stage % options_.liveEvery == 0) {
                    LiveSample sample = run_.hero;
                    sample.stage = stage;
                    samples_.push_back(sample);
                }
        today_.stagesWon += won;
        // Has to follow the store's update, because NoteProgress reads the recorded stage.
        if (won > 0) NoteProgress();
        // Set after NoteProgress, which ignores progress once this day is known; the other way
        // round, the wall before the last stage would be missed.
        if (training >= stages_ && stage200Day_ == 0) stage200Day_ = today_.day;
        // Paid before Spend, since the reward brings coins and may raise the experience level that
        // limits upgrades.
        Pay(game::Payout{game::Times(x, pay.coin), game::Times(x, pay.exp)}, today_.coinsStage);
        Spend();
    }

    void CollectChest() {
        if (!store_.HasKey(KeySave::StartTimeAfk)) return;
        game::TopUpAfk(world_, tables_.stageProperties, chest_);
        if (!chest_.getRWafkOK) return;
        // Read before the chest is handed over to be emptied; the boosters below depend on it.
        const int minutes = chest_.totaltimeAfk;
        int x = 1;
        // Two separate draws: whether a video is watched, then whether it triples or doubles.
        // Without a video the second is not made.
        if (Chance(profile_.chestVideo))
            x = std::uniform_int_distribution<int>(0, 99)(rng_) <
                        game::PanelAFKReward::kTripleChancePercent
                    ? 3
                    : 2;
        const game::Payout pay = game::EmptyAfk(world_, x, chest_);
        if (const int boosters = game::PanelAFKReward::BoostersFor(static_cast<float>(minutes)) * x;
            boosters > 0) {
            // One kind is drawn for the whole lot, so a chest does not mix them.
            const int kind = kBoosterKinds[std::uniform_int_distribution<int>(0, 2)(rng_)];
            game::BoosterManager::AddCount(world_, static_cast<game::BoosterType>(kind), boosters);
            store_.Save();
        }
        Pay(pay, today_.coinsChest);
    }

    // `source` is the column of today's report that the coins are booked in. Experience is not
    // booked; it may lift the experience level, which is written only when it changes.
    void Pay(game::Payout pay, long& source) {
        game::CoinManager::AddCoin(world_, pay.coin);
        source += pay.coin;
        game::ExpManager::AddExp(world_, pay.exp);
        const int level = store_.GetInt(KeySave::LevelExpHeroAdv, 1);
        const int reached =
            game::ExpLevelFor(tables_.heroProperties, game::ExpManager::GetExp(world_), level);
        if (reached != level) {
            store_.SetInt(KeySave::LevelExpHeroAdv, reached);
            store_.Save();
        }
    }

    // Upgrades while the coins and the cap allow, then skill levels while the cap holds the
    // upgrades back.
    void Spend() {
        const auto& heroes = tables_.heroProperties.listdataHero;
        bool capped = false;
        for (;;) {
            const int level = Upgrade();
            // The row of a level holds the price of leaving it, so at the last row there is
            // nothing to buy.
            if (level >= static_cast<int>(heroes.size())) break;
            const int price = static_cast<int>(heroes[static_cast<size_t>(level - 1)].GoldUpgradle);
            // Coins are tested before the cap, so a block is counted only when the player could
            // have paid. Swapping the two would also count days when he was merely short of coins.
            if (game::CoinManager::GetCoin(world_) < price) break;
            if (level >=
                store_.GetInt(KeySave::LevelExpHeroAdv, 1) * game::Stat::kLevelsPerExpLevel) {
                ++today_.capBlocks;
                capped = true;
                break;
            }
            // Coins, report and level change together, and the loop then reads the new level and
            // balance.
            game::CoinManager::AddCoin(world_, -price);
            today_.spentUpgrade += price;
            store_.SetInt(KeySave::LevelUpgradleHeroAdv, level + 1);
            store_.Save();
            ++today_.upgradesBought;
            // A bought upgrade ends a wall just as a cleared stage does.
            NoteProgress();
        }
        // Skills are bought only with coins the cap keeps from upgrades; when coins or levels ran
        // out instead, they are left for later.
        if (!capped) return;
        for (int skill : {1, 2}) {
            const std::string_view key =
                skill == 1 ? KeySave::Skill1HeroLevel : KeySave::Skill2HeroLevel;
            const int unlock =
                skill == 1 ? game::HeroAdv::kSkill1Unlock : game::HeroAdv::kSkill2Unlock;
            const auto& rows = skill == 1 ? tables_.dataSkill1Hero.listdataSkillHero
                                          : tables_.dataSkill2Hero.listdataSkillHero;
            for (;;) {
                const int level = store_.GetInt(key, 1);
                // A skill needs its unlock level, stays at or below the upgrade level, and stops
                // at its maximum or when the table has no row for it. Skill 1 is bought as far as
                // it goes before skill 2 gets what is left.
                if (Upgrade() < unlock || level >= Upgrade() || level >= kSkillMaxLevel ||
                    level > static_cast<int>(rows.size()))
                    break;
                const int price =
                    static_cast<int>(rows[static_cast<size_t>(level - 1)].gold_upgrade);
                if (game::CoinManager::GetCoin(world_) < price) break;
                game::CoinManager::AddCoin(world_, -price);
                today_.spentSkill += price;
                store_.SetInt(key, level + 1);
                store_.Save();
            }
        }
    }

    // --- walls ----------------------------------------------------------------------------

    void NoteProgress() {
        // Once the last stage is recorded, later upgrades no longer open or close a wall.
        if (Training() >= stages_ && stage200Day_ != 0) return;
        // Measured before lastProgress_ moves; otherwise the wall would come out as zero.
        NoteWall(now_);
        lastProgress_ = now_;
    }
    void NoteWall(long t) {
        // Of two equally long walls the earlier is kept.
        if (t - lastProgress_ > longestWall_) {
            longestWall_ = t - lastProgress_;
            // Days count from 1: a wall ending at 90000 s gives 90000 / 86400 + 1 = day 2.
            longestWallEndDay_ = static_cast<int>(t / kDaySeconds) + 1;
        }
    }

    // A run worked out in full when it starts and then played back against the clock. Entry i of
    // `ends` belongs to stage from + i, and endsAt repeats the last entry. `fell` says that the
    // hero fell in the last one.
    struct AutoRun {
        bool active = false;
        int from = 0;
        long endsAt = 0;
        std::vector<long> ends;  // when each stage's fight ends
        int lastIndex = 0;
        bool fell = false;
        LiveSample hero;  // the hero as the run started
    };

    const PlayerProfile& profile_;
    const SimOptions& options_;
    engine::Engine engine_;
    engine::World& world_;
    engine::SettingsStore& store_;
    std::mt19937 rng_;
    game::GameTables tables_;
    game::WarOnBgManager* war_ = nullptr;
    game::AfkChest chest_;
    int stages_ = 0, puzzleLevels_ = 0;
    // Seconds since the start of day 1, and seconds gathered towards the next heart.
    long now_ = 0, heartClock_ = 0;
    int lossesInRow_ = 0;
    bool puzzleDone_ = false;
    AutoRun run_;
    std::vector<LiveSample> samples_;
    DayReport today_;
    long lastProgress_ = 0, longestWall_ = 0;
    int longestWallEndDay_ = 0, stage200Day_ = 0;
};

// In percent; 0 when nothing was earned at all, which avoids dividing by zero.
double Share(long part, long whole) {
    return whole > 0 ? 100.0 * part / whole : 0;
}

}  // namespace

// Each call builds its own engine and save, so players do not affect one another. wallSeconds is
// real computing time, loading included, not time in the game.
ProgressResult SimulateProfile(const PlayerProfile& profile, const SimOptions& options) {
    const auto start = std::chrono::steady_clock::now();
    ProgressResult result = Run(profile, options).Go();
    result.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return result;
}

// Prints a row per day and a summary. A star after the puzzle level means the puzzles are
// finished, and a dash stands for a last stage never reached.
void PrintResult(const ProgressResult& r, std::ostream& out) {
    out << fmt::format("== {} player\n", r.profile);
    out << fmt::format(
        "{:>3} {:>6} {:>5} {:>7} {:>4} {:>6} | {:>7} {:>7} {:>7} {:>8} {:>7} | {:>5} {:>4} {:>5} "
        "{:>4}\n",
        "day", "puzzle", "stage", "upgrade", "exp", "skills", "+puzzle", "+stage", "+chest",
        "-upgrade", "-skill", "heart", "cap", "nowin", "boost");
    for (const DayReport& d : r.days)
        out << fmt::format(
            "{:>3} {:>5}{} {:>5} {:>7} {:>4} {:>3}/{:<2} | {:>7} {:>7} {:>7} {:>8} {:>7} | {:>5} "
            "{:>4} {:>5} {:>4}\n",
            d.day, d.puzzleLevel, d.puzzleDone ? "*" : " ", d.stage, d.upgradeLevel, d.expLevel,
            d.skill1, d.skill2, d.coinsPuzzle, d.coinsStage, d.coinsChest, d.spentUpgrade,
            d.spentSkill, d.heartWaitMinutes, d.capBlocks, d.noWinnableMinutes, d.boostersUsed);
    const long by7 = r.coinsPuzzleBy7 + r.coinsAdventureBy7;
    out << fmt::format(
        "{}: stage {} reached on day {}; longest wall {:.1f} h (ending day {}); the upgrade cap "
        "bound on {} day(s), alone on {}; coins by day 7: puzzle {:.0f} %, adventure {:.0f} % "
        "of {}; {:.2f} s wall\n",
        r.profile, r.days.empty() ? 0 : r.days.back().stage,
        r.stage200Day ? std::to_string(r.stage200Day) : std::string("-"), r.longestWallHours,
        r.longestWallEndDay, r.capBoundDays, r.capAloneDays, Share(r.coinsPuzzleBy7, by7),
        Share(r.coinsAdventureBy7, by7), by7, r.wallSeconds);
}

std::vector<std::string> CheckBounds(const ProgressResult& r) {
    std::vector<std::string> broken;
    // Figures from a failed run are not judged; the error is the only entry returned.
    if (!r.error.empty()) return {r.error};
    if (r.longestWallHours > 24)
        broken.push_back(fmt::format(
            "{}: a wall of {:.1f} h (ending day {}) with no stage cleared and no upgrade bought; "
            "at most 24 h",
            r.profile, r.longestWallHours, r.longestWallEndDay));
    if (r.capBoundDays == 0)
        broken.push_back(fmt::format("{}: the upgrade cap never binds", r.profile));
    if (r.capAloneDays > 0)
        broken.push_back(fmt::format(
            "{}: on {} day(s) the upgrade cap alone held the player (no stage, no upgrade)",
            r.profile, r.capAloneDays));
    const long by7 = r.coinsPuzzleBy7 + r.coinsAdventureBy7;
    // If nothing was earned by day 7 both shares are 0 and both are reported. With 150 of 1000
    // coins a source has 15 % and breaks the bound.
    for (auto [part, name] : {std::pair{r.coinsPuzzleBy7, "puzzle levels"},
                              std::pair{r.coinsAdventureBy7, "the adventure"}})
        if (Share(part, by7) < 20)
            broken.push_back(
                fmt::format("{}: {} earned {:.0f} % of the coins by day 7; at least 20 %",
                            r.profile, name, Share(part, by7)));
    // Day 0 means never. Days 20 and 40 themselves pass, and a run of fewer than 20 days breaks
    // this bound however well it goes.
    if (r.stage200Day == 0 || r.stage200Day < 20 || r.stage200Day > 40)
        broken.push_back(
            fmt::format("{}: stage 200 reached on day {}; between day 20 and 40", r.profile,
                        r.stage200Day ? std::to_string(r.stage200Day) : std::string("- (never)")));
    return broken;
}

}  // namespace progress
