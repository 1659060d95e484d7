/*
 * Checks the text of the constants that name saved values and scene tags. Pairs of expected name
 * and actual value are walked in a loop that compares the two texts and puts the value in a set,
 * so a wrong text and a repeated one both fail. The save keys get their expected text from the
 * identifier itself through a macro, while the tags have theirs written by hand. A last test
 * compares a tag with equal text held in another buffer.
 */
#include "game/core/key_save.h"
#include "game/core/key_tag.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace game {
namespace {

// A key's value is its constant's name: spelling the name twice here catches a constant whose
// text drifted from its name (the store would silently read a different key).
#define LATCH_KEY(name) \
    { #name, KeySave::name }

// Both members are views and own no characters, so whatever they point at must outlive the table.
// String literals do, as they last for the whole program.
struct Named {
    std::string_view name;
    std::string_view value;
};

// The list is kept by hand: a KeySave constant is checked only if it has a line here, so add one
// with each new key.
const std::vector<Named> kKeys = {
    LATCH_KEY(FirstTimePlay),
    LATCH_KEY(Coins),
    LATCH_KEY(Heart),
    LATCH_KEY(TimeCountDownHeart),
    LATCH_KEY(LastTimePlay),
    LATCH_KEY(X2PuzzleNum),
    LATCH_KEY(BoosterHp),
    LATCH_KEY(BoosterAtk),
    LATCH_KEY(BoosterDef),
    LATCH_KEY(BoosterX2Speed),
    LATCH_KEY(TimeBoosterHp),
    LATCH_KEY(TimeBoosterAtk),
    LATCH_KEY(TimeBoosterDef),
    LATCH_KEY(TimeBoosterX2Speed),
    LATCH_KEY(TimeStartBoosterHp),
    LATCH_KEY(TimeStartBoosterAtk),
    LATCH_KEY(TimeStartBoosterDef),
    LATCH_KEY(TimeStartBoosterX2Speed),
    LATCH_KEY(CurrentLevel),
    LATCH_KEY(LoseNum),
    LATCH_KEY(ShowRate),
    LATCH_KEY(TimePlayPuzzle),
    LATCH_KEY(TimeStartPuzzle),
    LATCH_KEY(AdvState),
    LATCH_KEY(CurStage),
    LATCH_KEY(LastStage),
    LATCH_KEY(IsGetRWStage),
    LATCH_KEY(TimeStartFightBG),
    LATCH_KEY(StartTimeAfk),
    LATCH_KEY(StartTimeAfkLastLevel),
    LATCH_KEY(ExpAfk),
    LATCH_KEY(CoinAfk),
    LATCH_KEY(FullAfkRW),
    LATCH_KEY(TimePlayIdle),
    LATCH_KEY(TimeStartIdle),
    LATCH_KEY(LevelUpgradleHeroAdv),
    LATCH_KEY(LevelExpHeroAdv),
    LATCH_KEY(ExpHeroAdv),
    LATCH_KEY(Skill1HeroLevel),
    LATCH_KEY(Skill2HeroLevel),
    LATCH_KEY(ShowUnlockSkill1),
    LATCH_KEY(ShowUnlockSkill2),
    LATCH_KEY(CurSkinHero),
    LATCH_KEY(StartTutorial),
    LATCH_KEY(TutIdleStep1),
    LATCH_KEY(TutIdleStep3),
    LATCH_KEY(DoneTutIdleStep1),
    LATCH_KEY(DoneTutIdleStep2),
    LATCH_KEY(DoneTutIdleStep3),
    LATCH_KEY(TutIdleComplete),
    LATCH_KEY(Sound),
    LATCH_KEY(Music),
    LATCH_KEY(Vibration),
    LATCH_KEY(IndexMainMenu),
};

#undef LATCH_KEY

// The checks are EXPECT, not ASSERT, so one run reports all the wrong keys instead of stopping at
// the first.
TEST(KeySave, EveryKeyIsItsOwnNameAndDistinct) {
    std::set<std::string_view> seen;
    for (const Named& key : kKeys) {
        EXPECT_EQ(key.value, key.name);
        // insert() gives false in second when the set already holds equal characters, wherever
        // they are stored. If the name check above passes and this one fails, the table lists the
        // same constant twice.
        EXPECT_TRUE(seen.insert(key.value).second) << "duplicate key " << key.value;
    }
}

// Tags are not all their own names (HeroTag is "Hero"), so the texts are spelled out.
TEST(KeyTag, TagsHaveTheirSceneTextsAndAreDistinct) {
    // The left text is what a scene must contain for the tag to match. Changing a constant's text
    // therefore fails here until this side is changed too.
    const std::vector<Named> tags = {
        {"Untagged", KeyTag::Untagged},   {"Hero", KeyTag::HeroTag},
        {"GoldChest", KeyTag::GoldChest}, {"WallChangeDirect", KeyTag::WallChangeDirect},
        {"Platform", KeyTag::Platform},   {"FallDie", KeyTag::FallDie},
        {"Pile", KeyTag::Pile},           {"RockNoHurt", KeyTag::RockNoHurt},
        {"RockHurt", KeyTag::RockHurt},   {"Metaball_liquid", KeyTag::Metaball_liquid},
        {"Ghim", KeyTag::Ghim},           {"LavaRock", KeyTag::LavaRock},
        {"Rope", KeyTag::Rope},           {"Creep", KeyTag::Creep},
        {"Coin", KeyTag::Coin},           {"Box", KeyTag::Box},
        {"Latch", KeyTag::Latch},         {"Enemy", KeyTag::Enemy},
        {"Fire", KeyTag::Fire},           {"Princess", KeyTag::Princess},
        {"CheckLose", KeyTag::CheckLose}, {"LaneEnemy", KeyTag::LaneEnemy},
    };
    std::set<std::string_view> seen;
    for (const Named& tag : tags) {
        EXPECT_EQ(tag.value, tag.name);
        EXPECT_TRUE(seen.insert(tag.value).second) << "duplicate tag " << tag.value;
    }
}

TEST(KeyTag, ComparesByTextNotByAddress) {
    // A tag read from a scene file lives in its own buffer.
    const std::string fromScene = std::string("He") + "ro";
    // The string was joined at run time, so its characters lie apart from the constant's.
    // Comparing pointers would give false here.
    EXPECT_TRUE(fromScene == KeyTag::HeroTag);
    // The unequal case shows that the comparison does not simply accept everything.
    EXPECT_FALSE(fromScene == KeyTag::Untagged);
}

}  // namespace
}  // namespace game
