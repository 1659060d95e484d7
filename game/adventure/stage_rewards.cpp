/*
 * Works out and pays the coins and experience of the adventure: the reward for cleared stages, the
 * chest that fills with time away, and the experience level that follows. StageReward and EmptyAfk
 * return a Payout without crediting it; PayRewardRoutine credits one and then starts the level
 * check. The chest lives in the settings store as two amounts, two dates and a full flag: TopUpAfk
 * adds to the amounts, EmptyAfk zeroes them and restarts both dates.
 */
#include "game/adventure/stage_rewards.h"

#include <fmt/format.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>
#include <string>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/store/settings_store.h"
#include "engine/time/stored_date.h"
#include "game/adventure/adventure_store.h"
#include "game/core/analytics_log.h"
#include "game/core/event_dispatcher.h"
#include "game/core/key_save.h"
#include "game/core/reward_notice.h"
#include "game/economy/coin_manager.h"
#include "game/economy/economy_context.h"
#include "game/economy/exp_manager.h"

namespace game {
namespace {

int Clamped(long long value) {
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

// Stages count from 1 and rows from 0, so stage 1 reads row 0. A stage outside the table gives
// null, which callers must check.
const StageProperties* RowOf(const DataStage& stages, int stage, std::string_view what) {
    if (stage < 1 || stage > static_cast<int>(stages.listdataStage.size())) {
        engine::log::Error("{}: stage {} has no row in the stage table ({} rows)", what, stage,
                           stages.listdataStage.size());
        return nullptr;
    }
    return &stages.listdataStage[static_cast<size_t>(stage - 1)];
}

// 10 × the whole parts of the stage's rates: truncated before they are multiplied.
Payout TenMinutesOf(const StageProperties& row) {
    // A rate of 12.7 per minute gives 10 × 12 = 120, not 127.
    return {Clamped(10LL * static_cast<long long>(std::trunc(row.GoldPerMin))),
            Clamped(10LL * static_cast<long long>(std::trunc(row.ExpPerMin)))};
}

std::optional<engine::DateTime> StoredDate(const engine::SettingsStore& store,
                                           std::string_view key) {
    return engine::ParseStoredDate(key, store.GetString(key));
}

// trunc(rate × minutes), added to the chest's content without wrapping.
int Filled(int content, double rate, long long minutes) {
    const double added = std::trunc(rate * static_cast<double>(minutes));
    // The sum is clamped while still a double, because casting one outside the integer range is
    // undefined. Content 100 at rate 2.5 for 3 minutes adds trunc(7.5) = 7 and gives 107.
    return Clamped(static_cast<long long>(
        std::clamp(static_cast<double>(content) + added, 0.0, static_cast<double>(INT_MAX))));
}

}  // namespace

// x = 2 with 1,500,000,000 gives 2,147,483,647 instead of wrapping.
int Times(int x, int amount) {
    return Clamped(static_cast<long long>(x) * amount);
}

Payout StageReward(const DataStage& stages, int lastStage, int curStage) {
    const int a = lastStage, c = curStage;
    if (c <= 1) {
        const StageProperties* row = RowOf(stages, 1, "stage reward");
        return row ? TenMinutesOf(*row) : Payout{};
    }
    // From a gap of 3 stages on, each one after lastStage pays: 4 to 7 sums stages 5, 6 and 7. A
    // smaller gap pays curStage alone, so 5 to 7 gives stage 7 only. A stage without a row adds
    // nothing to the sum.
    if (c - a >= 3) {
        long long coin = 0, exp = 0;
        for (int n = a + 1; n <= c; ++n) {
            if (const StageProperties* row = RowOf(stages, n, "stage reward")) {
                const Payout one = TenMinutesOf(*row);
                coin += one.coin;
                exp += one.exp;
            }
        }
        return {Clamped(coin), Clamped(exp)};
    }
    const StageProperties* row = RowOf(stages, c, "stage reward");
    return row ? TenMinutesOf(*row) : Payout{};
}

void TopUpAfk(engine::World& world, const DataStage& stages, AfkChest& chest) {
    engine::SettingsStore& store = AdventureStoreOf(world);
    const auto emptied = StoredDate(store, KeySave::StartTimeAfk);
    const auto toppedUp = StoredDate(store, KeySave::StartTimeAfkLastLevel);
    // The chest's clocks are first set when the first stage reward is collected.
    if (!emptied || !toppedUp) return;
    const engine::DateTime now = NowOf(world);
    // A clock set back shows an empty wait, not a negative one.
    chest.totaltimeAfk = Clamped(std::max<int64_t>(engine::MinutesBetween(*emptied, now), 0));
    long long m = engine::MinutesBetween(*toppedUp, now);
    // Under a minute nothing is stored, so the top-up date stays put and short visits still add up
    // to a full minute.
    if (m < 1) return;
    chest.getRWafkOK = true;
    int expAfk = store.GetInt(KeySave::ExpAfk, 0);
    int coinAfk = store.GetInt(KeySave::CoinAfk, 0);
    const StageProperties* row =
        RowOf(stages, std::max(store.GetInt(KeySave::LastStage, 0), 1), "AFK chest");
    if (!row) return;
    m = std::min<long long>(m, kAfkCapMinutes);
    const bool full = store.GetInt(KeySave::FullAfkRW, 0) != 0;
    long long minutes = 0;
    if (chest.totaltimeAfk < kAfkCapMinutes) {
        minutes = m;
    } else if (chest.totaltimeAfk == kAfkCapMinutes) {
        if (!full) minutes = m;
    } else {
        chest.totaltimeAfk = kAfkCapMinutes;
        if (!full) {
            // What is left of the 720 minutes: the minutes up to the last top-up were paid.
            const long long paid = std::clamp<long long>(
                engine::MinutesBetween(*emptied, *toppedUp), 0, kAfkCapMinutes);
            // Emptied 800 minutes ago and topped up 100 minutes ago: 700 are paid, 20 remain of
            // the 720, and m = 100 is cut to 20.
            minutes = std::clamp<long long>(kAfkCapMinutes - paid, 0, m);
        }
    }
    // The flag stops filling from the next call on; this call still uses the value read earlier,
    // so its last minutes are paid.
    if (chest.totaltimeAfk >= kAfkCapMinutes && !full) store.SetInt(KeySave::FullAfkRW, 1);
    expAfk = Filled(expAfk, row->ExpPerMin, minutes);
    coinAfk = Filled(coinAfk, row->GoldPerMin, minutes);
    store.SetInt(KeySave::ExpAfk, expAfk);
    store.SetInt(KeySave::CoinAfk, coinAfk);
    store.Save();
    store.SetString(KeySave::StartTimeAfkLastLevel, engine::FormatDateTime(now));
    store.Save();
}

Payout EmptyAfk(engine::World& world, int x, AfkChest& chest) {
    engine::SettingsStore& store = AdventureStoreOf(world);
    // The content is read before it is zeroed. Minutes since the last TopUpAfk are not in it and
    // are dropped by the date reset, so top up first.
    const Payout content{store.GetInt(KeySave::CoinAfk, 0), store.GetInt(KeySave::ExpAfk, 0)};
    const std::string now = engine::FormatDateTime(NowOf(world));
    store.SetString(KeySave::StartTimeAfkLastLevel, now);
    store.SetString(KeySave::StartTimeAfk, now);
    const Payout pay{Times(x, content.coin), Times(x, content.exp)};
    LogEventNumber(world, "cash_follow",
                   x == 1 ? "addition_coin_afk" : "addition_coin_x2ads_popup_afk", pay.coin);
    store.SetInt(KeySave::ExpAfk, 0);
    store.SetInt(KeySave::CoinAfk, 0);
    store.SetInt(KeySave::FullAfkRW, 0);
    store.Save();
    chest.getRWafkOK = false;
    return pay;
}

void LogStageRewardCollected(engine::World& world, int x, int coin) {
    if (x != 1) {
        LogEventNumber(world, "cash_follow", "addition_coin_x2ads_clear_stage", Times(x, coin));
        return;
    }
    const int state = AdvStateOf(world);
    if (state == 2) LogEventNumber(world, "cash_follow", "addition_coin_fight", coin);
    if (state == 3) LogEventNumber(world, "cash_follow", "addition_coin_auto_fight", coin);
}

int ExpLevelFor(const DataHeroAdv& heroes, int e, int L) {
    const auto& rows = heroes.listdataHero;
    // Entry k (truncated) is the total at which level k + 1 is reached; the chain of checks
    // climbs while the next threshold is reached, up to the table's last level.
    int level = L;
    // With L = 1, e = 260 and Exp 100, 250 and 400 in entries 1 to 3, the level climbs to 2, then
    // 3, and stops at 400.
    for (size_t k = static_cast<size_t>(std::max(L, 0)); k < rows.size(); ++k) {
        if (static_cast<long long>(std::trunc(rows[k].Exp)) > e) break;
        level = static_cast<int>(k) + 1;
    }
    return std::max(level, L);
}

engine::Coroutine CheckLevelExpRoutine(engine::Behaviour& host, const DataHeroAdv& heroes) {
    engine::World& world = host.GetWorld();
    engine::SettingsStore& store = AdventureStoreOf(world);
    const int e = ExpManager::GetExp(world);
    const int L = store.GetInt(KeySave::LevelExpHeroAdv, 0);
    const int level = ExpLevelFor(heroes, e, L);
    if (level != L) {
        // The level is stored before the event goes out, so a listener that reads it finds the new
        // one. Several levels gained together post one event.
        store.SetInt(KeySave::LevelExpHeroAdv, level);
        store.Save();
        EventDispatcherExtension::PostEvent(&host, EventID::ShowLevelUp);
    }
    co_await engine::NextFrame();
}

// Coins are credited before the wait and experience after it, so a routine stopped in between has
// paid only the coins. host and heroes are used after the wait and must still be alive then.
engine::Coroutine PayRewardRoutine(engine::Behaviour& host, const DataHeroAdv* heroes, Payout pay) {
    engine::World& world = host.GetWorld();
    CoinManager::AddCoin(world, pay.coin);
    if (RewardNotice* notice = world.GetServices().Get<RewardNotice>()) notice->ShowRW(0, pay.coin);
    co_await engine::WaitForSecondsRealtime(0.5);
    ExpManager::AddExp(world, pay.exp);
    if (RewardNotice* notice = world.GetServices().Get<RewardNotice>())
        notice->ShowText(fmt::format("+{} exp", pay.exp));
    if (heroes)
        host.StartCoroutine(CheckLevelExpRoutine(host, *heroes));
    else
        engine::log::Error("'{}': no hero table: the experience level is not checked", host.Name());
    EventDispatcherExtension::PostEvent(&host, EventID::UpdateUIAdv);
    EventDispatcherExtension::PostEvent(&host, EventID::UpdateUIMain);
}

}  // namespace game
