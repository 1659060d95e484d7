/*
 * Holds the fixed description of each sound and serves it whole, as a span, or one row at a time
 * by SoundId. The identifier's value is the row's index, so a lookup needs no search. Compile-time
 * checks keep the rows in step with the enum and with the way SoundManager plays loops, so a bad
 * edit fails the build.
 */
#include "game/audio/sound_table.h"

#include <array>

namespace game {
// A namespace of its own: the build compiles several source files as one, and the other sound
// files use the same short names.
namespace sound_rows {
namespace {

using enum SoundId;
using enum SoundStyle;

// A row that gives only an identifier and a name is a one-shot on the main source at full volume.
// The name is not derived from the identifier and may be spelled differently, as with PrincessDie
// and "princessDie"; SoundManager uses it as the default clip name, so it must match the bank.
constexpr std::array<SoundEntry, kSoundCount> kSounds{{
    {Click, "click"},
    {StartGame, "StartGame"},
    {Win, "Win", kMainSource, 1.0f, Pick},
    {CoinWin, "CoinWin"},
    {Lose, "Lose"},
    {HeroDie, "HeroDie"},
    {FireTrap, "FireTrap"},
    {LavaWater, "LavaWater", kMainSource, 0.4f},
    {Lava, "Lava", kLavaSource, 1.0f, Loop},
    {LavaDrop, "LavaDrop", kMainSource, 0.4f},
    {WaterDrop, "WaterDrop", kMainSource, 0.4f},
    {DragLatch, "DragLatch"},
    {CollGhim, "CollGhim"},
    {EnemyDie, "EnemyDie"},
    {EnemyAttackSword, "EnemyAttackSword", kMainSource, 1.0f, Delayed},
    {RockDrop, "RockDrop", kMainSource, 0.5f},
    {Rock, "Rock", kMainSource, 0.4f},
    {Box, "Box"},
    {PrincessDie, "princessDie"},
    {CharDrop, "CharDrop"},
    {HeroWin, "HeroWin"},
    {PrincessWin, "PrincessWin"},
    {OpenChest, "OpenChest"},
    {Rope, "Rope"},
    {HeroRope, "HeroRope"},
    {Fight, "Fight", kAdvSource},
    {BuffAtk, "BuffAtk", kAdvSource},
    {BuffDef, "BuffDef", kAdvSource},
    {BuffHp, "BuffHp", kAdvSource},
    {WinAdv, "WinAdv", kAdvSource},
    {LoseAdv, "LoseAdv", kAdvSource},
    {HeroAtk1, "HeroAtk1", kAdvSource},
    {HeroAtk2, "HeroAtk2", kAdvSource},
    {HeroAtkCrit, "HeroAtkCrit", kAdvSource},
    {HeroAdvDie, "HeroAdvDie", kAdvSource},
    {HeroAdvHurt, "HeroAdvHurt", kAdvSource},
    {Enemy0_1Hit, "Enemy0_1Hit", kAdvSource},
    {Enemy0_1_2_3Hurt, "Enemy0__1_2_3Hurt", kAdvSource, 0.2f},
    {Enemy2_3Hit, "Enemy2_3Hit", kAdvSource},
    {Enemy0_1_2_3Die, "Enemy0_1_2_3Die", kAdvSource},
    {Enemy4Shoot, "Enemy4Shoot", kAdvSource},
    {Enemy4Die, "Enemy4Die", kAdvSource},
    {Enemy5Shoot, "Enemy5Shoot", kAdvSource},
    {Enemy6Hurt, "Enemy6Hurt", kAdvSource},
    {Enemy6Hit, "Enemy6Hit", kAdvSource},
    {Enemy6Die, "Enemy6Die", kAdvSource},
    {Enemy8Atk, "Enemy8atk", kAdvSource},
    {Levelup, "Levelup", kAdvSource},
    {ChestAfk, "ChestAfk", kAdvSource},
    {Skill1, "Skill1", kAdvSource},
    {Skill2, "Skill2", kAdvSource},
    {UnlockSkill, "UnlockSkill", kAdvSource},
    {EvolHero, "EvolHero", kAdvSource},
}};

// If the first two rows were swapped, kSounds[0] would hold StartGame, whose value is not 0, and
// the build would stop. A row left out in the middle shifts the later ones and fails the same way.
constexpr bool InIdentifierOrder() {
    for (size_t i = 0; i < kSounds.size(); ++i)
        if (static_cast<size_t>(kSounds[i].id) != i) return false;
    return true;
}
static_assert(InIdentifierOrder(), "the table is indexed by SoundId");

// SoundManager::Play does not pass a volume for a loop, so a 0.4 on the Lava row would have no
// effect; this turns it into a build error.
constexpr bool LoopsPlayAtTheirSourcesVolume() {
    for (const SoundEntry& e : kSounds)
        if (e.style == Loop && e.volume != 1.0f) return false;
    return true;
}
static_assert(LoopsPlayAtTheirSourcesVolume(), "a loop has no volume scale of its own");

}  // namespace
}  // namespace sound_rows

std::span<const SoundEntry> SoundTable() {
    return sound_rows::kSounds;
}

// There is no range check: `id` must be a real sound, below kSoundCount. The reference stays valid
// for the whole run.
const SoundEntry& SoundOf(SoundId id) {
    return sound_rows::kSounds[static_cast<size_t>(id)];
}

}  // namespace game
