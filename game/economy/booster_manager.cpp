/*
 * Keeps booster counts and buff times in the settings store, with the counts mirrored in the
 * world's BoosterCounts. KeysOf maps a kind to its store keys and duration, and a null from it
 * makes the other functions do nothing. A running buff is not counted down: SecondsLeft works out
 * what remains from the start, the allowance and the current time, and IsActive, StartOrLengthen
 * and TickBooster rest on it. AddCount saves at once, while StartOrLengthen and TickBooster leave
 * saving to the caller.
 */
#include "game/economy/booster_manager.h"

#include <algorithm>

#include "engine/log/log.h"
#include "engine/time/stored_date.h"
#include "game/core/balance.h"
#include "game/core/key_save.h"
#include "game/economy/economy_context.h"

namespace game {
namespace {

// The fields are set by position: count, allowance, start, duration. Swapping the last two keys
// would store the date under the allowance's key.
constexpr BoosterKeys kHp{KeySave::BoosterHp, KeySave::TimeBoosterHp, KeySave::TimeStartBoosterHp,
                          BoosterManager::kBuffSeconds};
constexpr BoosterKeys kAtk{KeySave::BoosterAtk, KeySave::TimeBoosterAtk,
                           KeySave::TimeStartBoosterAtk, BoosterManager::kBuffSeconds};
constexpr BoosterKeys kDef{KeySave::BoosterDef, KeySave::TimeBoosterDef,
                           KeySave::TimeStartBoosterDef, BoosterManager::kBuffSeconds};
constexpr BoosterKeys kX2Speed{KeySave::BoosterX2Speed, KeySave::TimeBoosterX2Speed,
                               KeySave::TimeStartBoosterX2Speed, BoosterManager::kX2SpeedSeconds};

// Covers the same kinds as KeysOf, which the callers test first, so they do not dereference the
// null. A new kind needs a case in both.
int* CacheOf(engine::World& world, BoosterType type) {
    BoosterCounts& counts = world.State<BoosterCounts>();
    switch (type) {
        case BoosterType::Hp:
            return &counts.bHp;
        case BoosterType::Atk:
            return &counts.bAtk;
        case BoosterType::Def:
            return &counts.bDef;
        case BoosterType::X2Speed:
            return &counts.bX2Speed;
        default:
            return nullptr;
    }
}

const BoosterKeys* KeysOrLog(BoosterType type, const char* operation) {
    const BoosterKeys* keys = BoosterManager::KeysOf(type);
    if (!keys)
        engine::log::Error("{}: booster kind {} has no booster", operation, static_cast<int>(type));
    return keys;
}

// Seconds since the buff's start, or none when the start is unknown.
std::optional<int64_t> Elapsed(engine::World& world, BoosterType type) {
    auto start = BoosterManager::StartOf(world, type);
    if (!start) return std::nullopt;
    // Negative when the clock now stands before the start; SecondsLeft handles that.
    return engine::SecondsBetween(*start, NowOf(world));
}

}  // namespace

const BoosterKeys* BoosterManager::KeysOf(BoosterType type) {
    switch (type) {
        case BoosterType::Hp:
            return &kHp;
        case BoosterType::Atk:
            return &kAtk;
        case BoosterType::Def:
            return &kDef;
        case BoosterType::X2Speed:
            return &kX2Speed;
        default:
            return nullptr;
    }
}

int BoosterManager::GetCount(engine::World& world, BoosterType type) {
    const BoosterKeys* keys = KeysOrLog(type, "reading a booster count");
    if (!keys) return 0;
    int count = LoadBalance(StoreOf(world), keys->count);
    *CacheOf(world, type) = count;
    return count;
}

void BoosterManager::AddCount(engine::World& world, BoosterType type, int n) {
    const BoosterKeys* keys = KeysOrLog(type, "changing a booster count");
    if (!keys) return;
    engine::SettingsStore& store = StoreOf(world);
    // Starts from the stored count, not the cache, which may be out of date. A count of 1 with n =
    // -3 ends at 0.
    int count = SaturatingAdd(LoadBalance(store, keys->count), n);
    *CacheOf(world, type) = count;
    store.SetInt(keys->count, count);
    store.Save();
}

std::optional<engine::DateTime> BoosterManager::StartOf(engine::World& world, BoosterType type) {
    const BoosterKeys* keys = KeysOf(type);
    if (!keys) return std::nullopt;
    engine::SettingsStore& store = StoreOf(world);
    if (!store.HasKey(keys->start)) return std::nullopt;
    return engine::ParseStoredDate(keys->start, store.GetString(keys->start));
}

bool BoosterManager::IsActive(engine::World& world, BoosterType type) {
    return SecondsLeft(world, type) > 0;
}

int BoosterManager::SecondsLeft(engine::World& world, BoosterType type) {
    const BoosterKeys* keys = KeysOf(type);
    if (!keys) return 0;
    int allowance = StoreOf(world).GetInt(keys->seconds, 0);
    if (allowance <= 0) return 0;
    auto elapsed = Elapsed(world, type);
    // With an allowance of 900, 300 seconds gone leave 600, 900 leave 0, and -50 leave 900. What
    // passes this test lies between 1 and the allowance, so the cast to int loses nothing.
    if (!elapsed || *elapsed >= allowance) return 0;
    // Before the start (clock set back) the buff runs its whole allowance, no more.
    return static_cast<int>(allowance - std::max<int64_t>(*elapsed, 0));
}

void BoosterManager::StartOrLengthen(engine::World& world, BoosterType type) {
    const BoosterKeys* keys = KeysOrLog(type, "using a booster");
    if (!keys) return;
    engine::SettingsStore& store = StoreOf(world);
    int allowance = store.GetInt(keys->seconds, 0);
    // A run that has ended (while the game was closed, say) is not lengthened: that would
    // add seconds that already lie in the past and the booster would be lost.
    if (allowance <= 0 || !IsActive(world, type)) {
        // Start and allowance are reset together: a new start with the old allowance kept would
        // run too long. A fresh attack buff gets 0 + 900; used again after 400 seconds it keeps
        // its start, gets 1800 and has 1400 left.
        store.SetString(keys->start, engine::FormatDateTime(NowOf(world)));
        allowance = 0;
    }
    // A damaged store's allowance near the int limit must not wrap round to an ended buff.
    store.SetInt(keys->seconds, SaturatingAdd(allowance, keys->duration));
}

int BoosterManager::TickBooster(engine::World& world, BoosterType type) {
    const BoosterKeys* keys = KeysOrLog(type, "ticking a booster");
    if (!keys) return 0;
    engine::SettingsStore& store = StoreOf(world);
    if (store.GetInt(keys->seconds, 0) <= 0) return 0;
    int left = SecondsLeft(world, type);
    // Also clears a buff whose start is missing or unreadable, as SecondsLeft gives 0 for it.
    // After that the test above returns early, so an ended buff is not written again on each beat.
    if (left <= 0) store.SetInt(keys->seconds, 0);
    return left;
}

}  // namespace game
