#include "game/scenario/absent_key_value.h"

#include <array>
#include <utility>

#include "game/core/key_save.h"

namespace game {
namespace {

using K = KeySave;

// Keys read with a default other than 0, and the text keys (read as empty text).
constexpr std::array<std::pair<std::string_view, std::string_view>, 3> kIntDefaults{{
    {K::CurrentLevel, "1"},
    {K::LoseNum, "-1"},
    {K::CurSkinHero, "1"},
}};
// The heart countdown reads 600 (one whole interval); the home screen's first display and the
// more-hearts panel use other defaults for their own texts, but never store them.
constexpr std::string_view kCountdownDefault = "600";

constexpr std::array kTextKeys{
    K::LastTimePlay,        K::TimeStartBoosterHp,      K::TimeStartBoosterAtk,
    K::TimeStartBoosterDef, K::TimeStartBoosterX2Speed, K::TimeStartPuzzle,
    K::TimeStartFightBG,    K::StartTimeAfkLastLevel,   K::TimeStartIdle,
};
// Flags whose presence is tested: absent is their own state, no value stands for it.
constexpr std::array kPresenceKeys{
    K::FirstTimePlay, K::ShowRate, K::StartTimeAfk, K::ShowUnlockSkill1, K::ShowUnlockSkill2,
};
// Int keys read as 0 when absent.
constexpr std::array kZeroKeys{
    K::Coins,
    K::Heart,
    K::X2PuzzleNum,
    K::BoosterHp,
    K::BoosterAtk,
    K::BoosterDef,
    K::BoosterX2Speed,
    K::TimeBoosterHp,
    K::TimeBoosterAtk,
    K::TimeBoosterDef,
    K::TimeBoosterX2Speed,
    K::TimePlayPuzzle,
    K::AdvState,
    K::CurStage,
    K::LastStage,
    K::IsGetRWStage,
    K::ExpAfk,
    K::CoinAfk,
    K::FullAfkRW,
    K::TimePlayIdle,
    K::LevelUpgradleHeroAdv,
    K::LevelExpHeroAdv,
    K::ExpHeroAdv,
    K::Skill1HeroLevel,
    K::Skill2HeroLevel,
    K::StartTutorial,
    K::TutIdleStep1,
    K::TutIdleStep3,
    K::DoneTutIdleStep1,
    K::DoneTutIdleStep2,
    K::DoneTutIdleStep3,
    K::TutIdleComplete,
    K::Sound,
    K::Music,
    K::Vibration,
    K::IndexMainMenu,
};

template <typename Keys>
bool Holds(const Keys& keys, std::string_view key) {
    for (std::string_view k : keys)
        if (k == key) return true;
    return false;
}

}  // namespace

std::optional<std::string> AbsentKeyValue(std::string_view key) {
    for (const auto& [k, value] : kIntDefaults)
        if (k == key) return std::string(value);
    if (key == K::TimeCountDownHeart) return std::string(kCountdownDefault);
    if (Holds(kPresenceKeys, key)) return std::nullopt;
    if (Holds(kZeroKeys, key)) return "0";
    if (Holds(kTextKeys, key)) return "";
    return std::nullopt;  // no key of the game
}

}  // namespace game
