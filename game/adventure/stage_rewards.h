#pragma once
// What the adventure battle pays, in coins and experience: the stage reward of a cleared
// fight, the AFK chest that fills while the player is away, the paying sequence both share,
// and the experience level the paid experience raises. The battle controller's reward
// operations (GetResourceStage, SetResourceStage, AddCoinExpAfk, GetResourceAfk,
// CheckLevelExp, in adventure_rewards.cpp) are these, applied to its own fields.
//
// Stage reward, with a = "LastStage" and c = "CurStage" and gold(n), xp(n) the whole parts of
// stage n's GoldPerMin and ExpPerMin: c <= 1 pays 10 x gold(1); c - a >= 3 (an auto fight
// that cleared several stages) pays 10 x gold(n) summed over a + 1 .. c; otherwise
// 10 x gold(c). Experience the same way.
//
// AFK chest: every whole minute since its last top-up adds the training stage's ("LastStage",
// 0 counting as 1) per-minute rates, the fraction dropped, until 720 minutes have passed since
// it was last emptied. The top-up that finds the chest past 720 minutes adds only what is
// left of those 720 minutes (720 less the minutes already topped up, from "StartTimeAfk" to
// "StartTimeAfkLastLevel"), so the chest never holds more than 720 minutes' worth; then
// "FullAfkRW" = 1 and nothing more is added until the chest is emptied.

#include "engine/core/behaviour.h"
#include "engine/core/coroutine.h"
#include "game/data/data_tables.h"

namespace engine {
class World;
}

namespace game {

struct Payout {
    int coin = 0;
    int exp = 0;
};

inline constexpr int kAfkCapMinutes = 720;

// The stage reward for "LastStage" = lastStage and "CurStage" = curStage, before any
// multiplier. A stage without a row is logged and pays nothing.
Payout StageReward(const DataStage& stages, int lastStage, int curStage);

// The chest's state the controller keeps between top-ups.
struct AfkChest {
    int totaltimeAfk = 0;     // whole minutes since "StartTimeAfk", 720 at most once past it
    bool getRWafkOK = false;  // the chest holds a reward
};

// Tops the chest up to now (the AFK algorithm above), writing "ExpAfk", "CoinAfk", "FullAfkRW"
// and "StartTimeAfkLastLevel" and saving. Without both chest dates nothing happens; with less
// than a minute since the last top-up only `totaltimeAfk` is recomputed.
void TopUpAfk(engine::World& world, const DataStage& stages, AfkChest& chest);

// Empties the chest: its content times x (to be paid), both chest dates set to now, the
// contents and "FullAfkRW" cleared and saved, `getRWafkOK` false; logs "cash_follow" with
// "addition_coin_afk" (x = 1) or "addition_coin_x2ads_popup_afk" = x x the coins.
Payout EmptyAfk(engine::World& world, int x, AfkChest& chest);

// The "cash_follow" event of a collected stage reward: x != 1 logs
// "addition_coin_x2ads_clear_stage" = x x coin; x = 1 logs "addition_coin_fight" (a single
// fight, "AdvState" 2) or "addition_coin_auto_fight" (3) = coin, and nothing in other states.
void LogStageRewardCollected(engine::World& world, int x, int coin);

// The experience level reached with total experience e from level L: entry k of the hero
// table holds (truncated) the total at which level k + 1 is reached, and several levels can
// be gained at once. L when e has not reached the next level, or when the table has no entry
// L + 1 (the last level).
int ExpLevelFor(const DataHeroAdv& heroes, int e, int L);

// The level check (a sequence of `host`): brings "LevelExpHeroAdv" up to ExpManager's total,
// saving and posting ShowLevelUp once when it rose; then yields one frame.
engine::Coroutine CheckLevelExpRoutine(engine::Behaviour& host, const DataHeroAdv& heroes);

// The paying sequence (of `host`): the coins with their notice, 0.5 s of real time, then the
// experience with its "+X exp" text, the level check (on `host`, with `heroes`), UpdateUIAdv
// and UpdateUIMain.
engine::Coroutine PayRewardRoutine(engine::Behaviour& host, const DataHeroAdv* heroes, Payout pay);

// x x an amount, stopping at the int's limits.
int Times(int x, int amount);

}  // namespace game
