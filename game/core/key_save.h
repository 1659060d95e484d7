#pragma once
// The keys of the settings store. Code names a key only through these constants; each
// constant's value is its own name. The stored type is noted where it is not obvious; the
// reader chooses its default (several keys read differently in different places).

#include <string_view>

namespace game {

struct KeySave {
    // Player profile and economy
    static constexpr std::string_view FirstTimePlay = "FirstTimePlay";  // int, presence tested
    static constexpr std::string_view Coins = "Coins";                  // int
    static constexpr std::string_view Heart = "Heart";                  // int
    static constexpr std::string_view TimeCountDownHeart = "TimeCountDownHeart";  // int, seconds
    static constexpr std::string_view LastTimePlay = "LastTimePlay";              // text, date
    static constexpr std::string_view X2PuzzleNum = "X2PuzzleNum";                // int
    static constexpr std::string_view BoosterHp = "BoosterHp";                    // int, count
    static constexpr std::string_view BoosterAtk = "BoosterAtk";
    static constexpr std::string_view BoosterDef = "BoosterDef";
    static constexpr std::string_view BoosterX2Speed = "BoosterX2Speed";
    static constexpr std::string_view TimeBoosterHp = "TimeBoosterHp";  // int, seconds left
    static constexpr std::string_view TimeBoosterAtk = "TimeBoosterAtk";
    static constexpr std::string_view TimeBoosterDef = "TimeBoosterDef";
    static constexpr std::string_view TimeBoosterX2Speed = "TimeBoosterX2Speed";
    static constexpr std::string_view TimeStartBoosterHp = "TimeStartBoosterHp";  // text, date
    static constexpr std::string_view TimeStartBoosterAtk = "TimeStartBoosterAtk";
    static constexpr std::string_view TimeStartBoosterDef = "TimeStartBoosterDef";
    static constexpr std::string_view TimeStartBoosterX2Speed = "TimeStartBoosterX2Speed";

    // Puzzle mode
    static constexpr std::string_view CurrentLevel = "CurrentLevel";        // int
    static constexpr std::string_view LoseNum = "LoseNum";                  // int
    static constexpr std::string_view ShowRate = "ShowRate";                // int, presence tested
    static constexpr std::string_view TimePlayPuzzle = "TimePlayPuzzle";    // int, minutes
    static constexpr std::string_view TimeStartPuzzle = "TimeStartPuzzle";  // text, date or empty

    // Adventure mode
    static constexpr std::string_view AdvState = "AdvState";  // int, 0..3
    static constexpr std::string_view CurStage = "CurStage";  // int
    static constexpr std::string_view LastStage = "LastStage";
    static constexpr std::string_view IsGetRWStage = "IsGetRWStage";
    static constexpr std::string_view TimeStartFightBG = "TimeStartFightBG";  // text, date
    static constexpr std::string_view StartTimeAfk = "StartTimeAfk";  // text, date, presence tested
    static constexpr std::string_view StartTimeAfkLastLevel = "StartTimeAfkLastLevel";  // text
    static constexpr std::string_view ExpAfk = "ExpAfk";                                // int
    static constexpr std::string_view CoinAfk = "CoinAfk";
    static constexpr std::string_view FullAfkRW = "FullAfkRW";
    static constexpr std::string_view TimePlayIdle = "TimePlayIdle";    // int, minutes
    static constexpr std::string_view TimeStartIdle = "TimeStartIdle";  // text, date or empty
    static constexpr std::string_view LevelUpgradleHeroAdv = "LevelUpgradleHeroAdv";  // int
    static constexpr std::string_view LevelExpHeroAdv = "LevelExpHeroAdv";
    static constexpr std::string_view ExpHeroAdv = "ExpHeroAdv";
    static constexpr std::string_view Skill1HeroLevel = "Skill1HeroLevel";
    static constexpr std::string_view Skill2HeroLevel = "Skill2HeroLevel";
    static constexpr std::string_view ShowUnlockSkill1 = "ShowUnlockSkill1";  // presence tested
    static constexpr std::string_view ShowUnlockSkill2 = "ShowUnlockSkill2";  // presence tested
    static constexpr std::string_view CurSkinHero = "CurSkinHero";            // int

    // Adventure tour
    static constexpr std::string_view StartTutorial = "StartTutorial";  // int
    static constexpr std::string_view TutIdleStep1 = "TutIdleStep1";
    static constexpr std::string_view TutIdleStep3 = "TutIdleStep3";
    static constexpr std::string_view DoneTutIdleStep1 = "DoneTutIdleStep1";
    static constexpr std::string_view DoneTutIdleStep2 = "DoneTutIdleStep2";
    static constexpr std::string_view DoneTutIdleStep3 = "DoneTutIdleStep3";
    static constexpr std::string_view TutIdleComplete = "TutIdleComplete";

    // Settings: 0 means on
    static constexpr std::string_view Sound = "Sound";
    static constexpr std::string_view Music = "Music";
    static constexpr std::string_view Vibration = "Vibration";
    static constexpr std::string_view IndexMainMenu = "IndexMainMenu";  // int, home page index
};

}  // namespace game
