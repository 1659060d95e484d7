#pragma once
// Identifiers of the game's events. Values are fixed (0 to 53); 38 is unused.

#include <cstdint>
#include <string_view>

namespace game {

enum class EventID : int32_t {
    None = 0,
    OpenHero = 1,
    Win = 2,
    Lose = 3,
    Fail = 4,
    UpdateUIGamePlay = 5,
    UpdateUIMain = 6,
    CountDownHeart = 7,
    ActiveDuoc = 8,
    DeactiveDuoc = 9,
    ShakeCam = 10,
    LavaWater = 11,
    StopAndFight = 12,
    HeroRun = 13,
    HeroStop = 14,
    DameToHero = 15,
    DameToLane1 = 16,
    DameToLane2 = 17,
    DameToLane3 = 18,
    ClearLane = 19,
    EnemyRun = 20,
    EnemyStop = 21,
    FirstPlay = 22,
    Fight = 23,
    ContinueFightAfk = 24,
    ShowClearStage = 25,
    ShowLoseStageAdv = 26,
    UpdateUIAdv = 27,
    NewStage = 28,
    UpgradeHero = 29,
    ShowLevelUp = 30,
    HitHeroMelee = 31,
    HitHeroRanged = 32,
    HitByEnemy8 = 33,
    BuffAtk = 34,
    BuffDef = 35,
    BuffHp = 36,
    BuffX2Speed = 37,
    ShowNotiPuzzle = 39,
    ShowConfirmToAdv = 40,
    ContinuePuzzle = 41,
    ShowTutToAdv = 42,
    DoneTut1 = 43,
    DoneTut2 = 44,
    CallTut3 = 45,
    DoneTut3 = 46,
    RefreshBoosterNum = 47,
    HeroSkill1 = 48,
    HeroSkill2 = 49,
    AddMana = 50,
    CountDownSkill1 = 51,
    CountDownSkill2 = 52,
    ShowPanelUnlockSkill = 53,
};

// The enumerator's name as written above ("Win"); the number as text for 38 or unknown values.
std::string_view EventName(EventID id);

}  // namespace game
