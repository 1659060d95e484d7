#pragma once
// Counts and running buffs of the adventure boosters.
//
// Per kind the store holds the count owned ("Booster<Kind>"), the buff's allowance in seconds
// counted from its start ("TimeBooster<Kind>") and the start itself ("TimeStartBooster<Kind>",
// ISO 8601 local date-time). A buff is active while its allowance is above 0 and fewer seconds
// than the allowance have passed since the start; this holds across a closed game, since only
// the calendar counts.
//
// Counts stay within [0, INT_MAX] (game/core/balance.h), a stored count below 0 read as 0.
// Operations on a kind that has no booster (None, X2Reward, QuickReward) log an error and change
// nothing.

#include <optional>
#include <string_view>

#include "engine/core/world.h"
#include "engine/time/date_time.h"
#include "game/core/world_slot.h"
#include "game/economy/booster_type.h"

namespace game {

// The world's cached counts.
struct BoosterCounts {
    int bHp = 0, bAtk = 0, bDef = 0, bX2Speed = 0;
};

struct BoosterKeys {
    std::string_view count;
    std::string_view seconds;
    std::string_view start;
    int duration;  // seconds added per use
};

struct BoosterManager {
    static constexpr int kBuffSeconds = 900;     // attack, defence, health
    static constexpr int kX2SpeedSeconds = 600;  // battle speed
    static constexpr int kTickSeconds = 2;       // period of the home scene's booster loops

    // Cached counts of the current world (plain get and set of the cache).
    static constexpr WorldField<&BoosterCounts::bHp> bHp{};
    static constexpr WorldField<&BoosterCounts::bAtk> bAtk{};
    static constexpr WorldField<&BoosterCounts::bDef> bDef{};
    static constexpr WorldField<&BoosterCounts::bX2Speed> bX2Speed{};
    static int BHp() { return bHp; }
    static int BAtk() { return bAtk; }
    static int BDef() { return bDef; }
    static int BX2Speed() { return bX2Speed; }
    static void SetBHp(int v) { bHp = v; }
    static void SetBAtk(int v) { bAtk = v; }
    static void SetBDef(int v) { bDef = v; }
    static void SetBX2Speed(int v) { bX2Speed = v; }

    // Read the count key into the cache and return it.
    static int GetBhp(engine::World& world) { return GetCount(world, BoosterType::Hp); }
    static int GetBatk(engine::World& world) { return GetCount(world, BoosterType::Atk); }
    static int GetBdef(engine::World& world) { return GetCount(world, BoosterType::Def); }
    static int GetBX2Speed(engine::World& world) { return GetCount(world, BoosterType::X2Speed); }
    // count = saved count + n, saturating at INT_MAX and 0; written and saved.
    static void AddBhp(engine::World& world, int n) { AddCount(world, BoosterType::Hp, n); }
    static void AddBatk(engine::World& world, int n) { AddCount(world, BoosterType::Atk, n); }
    static void AddBdef(engine::World& world, int n) { AddCount(world, BoosterType::Def, n); }
    static void AddBX2Speed(engine::World& world, int n) {
        AddCount(world, BoosterType::X2Speed, n);
    }

    // The keys of a booster kind; null for kinds without a booster.
    static const BoosterKeys* KeysOf(BoosterType type);
    static int GetCount(engine::World& world, BoosterType type);
    static void AddCount(engine::World& world, BoosterType type, int n);

    // The buff's start, or none when it was never started or its text does not parse.
    static std::optional<engine::DateTime> StartOf(engine::World& world, BoosterType type);
    // The "active" test every reader of a buff uses.
    static bool IsActive(engine::World& world, BoosterType type);
    // Seconds the buff still runs (0 when not active).
    static int SecondsLeft(engine::World& world, BoosterType type);

    // One use: lengthens a running buff by the kind's duration, its start unchanged, or starts
    // a new run now when none is running (never started, ended, or its start unreadable).
    // Writes the keys; the caller saves.
    static void StartOrLengthen(engine::World& world, BoosterType type);

    // One beat of a home scene booster loop: a buff whose allowance is above 0 but which is no
    // longer active has its allowance cleared to 0. Returns the seconds left (0 when ended).
    // The allowance of a running buff is not lowered: it is counted from the start, and
    // lowering it as well would end the buff early. Writes without saving.
    static int TickBooster(engine::World& world, BoosterType type);
};

}  // namespace game
