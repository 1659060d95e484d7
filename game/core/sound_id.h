#pragma once
// The game's sound effects by identifier: what pieces, panels and hooks ask the sound player
// to play. Each names one clip tunable of the player (PrincessDie is "princessDie",
// Enemy0_1_2_3Hurt is "Enemy0__1_2_3Hurt", Win is the two-clip "Win"); the player's table
// (game/audio/sound_table.h) gives each its clip, source and volume.

#include <cstddef>
#include <cstdint>

namespace game {

enum class SoundId : uint8_t {
    // interface and puzzle
    Click,
    StartGame,
    Win,
    CoinWin,
    Lose,
    HeroDie,
    FireTrap,
    LavaWater,
    Lava,
    LavaDrop,
    WaterDrop,
    DragLatch,
    CollGhim,
    EnemyDie,
    EnemyAttackSword,
    RockDrop,
    Rock,
    Box,
    PrincessDie,
    CharDrop,
    HeroWin,
    PrincessWin,
    OpenChest,
    Rope,
    HeroRope,
    // adventure
    Fight,
    BuffAtk,
    BuffDef,
    BuffHp,
    WinAdv,
    LoseAdv,
    HeroAtk1,
    HeroAtk2,
    HeroAtkCrit,
    HeroAdvDie,
    HeroAdvHurt,
    Enemy0_1Hit,
    Enemy0_1_2_3Hurt,
    Enemy2_3Hit,
    Enemy0_1_2_3Die,
    Enemy4Shoot,
    Enemy4Die,
    Enemy5Shoot,
    Enemy6Hurt,
    Enemy6Hit,
    Enemy6Die,
    Enemy8Atk,
    Levelup,
    ChestAfk,
    Skill1,
    Skill2,
    UnlockSkill,
    EvolHero,
};

inline constexpr size_t kSoundCount = static_cast<size_t>(SoundId::EvolHero) + 1;

}  // namespace game
