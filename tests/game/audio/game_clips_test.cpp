// The game's clips as the bank renders them: every name the players ask for is there, each
// effect short, audible and unlike the others, each track a long loop, and loops seamless.

#include "game/audio/game_clips.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>

#include "game/audio/sound_manager.h"
#include "game/audio/sound_table.h"

namespace game {
namespace {

using engine::AudioClip;
using engine::ClipBank;
using engine::ClipPtr;

// The clip names the game's sound and music players ask for.
const char* const kEffects[] = {"click",
                                "Win0",
                                "Win1",
                                "CoinWin",
                                "Lose",
                                "HeroDie",
                                "FireTrap",
                                "LavaWater",
                                "Lava",
                                "LavaDrop",
                                "WaterDrop",
                                "DragLatch",
                                "EnemyDie",
                                "EnemyAttackSword",
                                "StartGame",
                                "RockDrop",
                                "Rock",
                                "CollGhim",
                                "Box",
                                "princessDie",
                                "CharDrop",
                                "HeroWin",
                                "PrincessWin",
                                "OpenChest",
                                "Rope",
                                "HeroRope",
                                "Fight",
                                "BuffAtk",
                                "BuffDef",
                                "BuffHp",
                                "WinAdv",
                                "LoseAdv",
                                "HeroAtk1",
                                "HeroAtk2",
                                "HeroAtkCrit",
                                "HeroAdvDie",
                                "HeroAdvHurt",
                                "Enemy0_1Hit",
                                "Enemy0__1_2_3Hurt",
                                "Enemy2_3Hit",
                                "Enemy0_1_2_3Die",
                                "Enemy4Shoot",
                                "Enemy4Die",
                                "Enemy5Shoot",
                                "Enemy6Hurt",
                                "Enemy6Hit",
                                "Enemy6Die",
                                "Levelup",
                                "ChestAfk",
                                "Skill1",
                                "Skill2",
                                "Enemy8atk",
                                "UnlockSkill",
                                "EvolHero"};

// The count is compared with the bank's own list below, so a track added to the bank needs a line
// here too.
const char* const kMusic[] = {"MusicHome0",   "MusicHome1",   "MusicHome2",     "MusicPuzzle0",
                              "MusicPuzzle1", "MusicPuzzle2", "MusicAdventure0"};

// Root mean square of the samples, a measure of loudness over the whole clip. The divisor is at
// least 1, so a clip with no frames gives 0 instead of dividing by zero.
double Rms(const AudioClip& clip) {
    double sum = 0.0;
    for (int64_t i = 0; i < clip.frames(); ++i) sum += clip.Sample(i) * clip.Sample(i);
    return std::sqrt(sum / std::max<int64_t>(clip.frames(), 1));
}

// One bank for the suite: music renders in the background while the effect tests run.
class GameClipsTest : public ::testing::Test {
  protected:
    // Made once before the first test of the suite and deleted after the last, so the tests share
    // the rendered clips and must not depend on the order they run in.
    static void SetUpTestSuite() { bank_ = new ClipBank(GameClipBankDef()); }
    static void TearDownTestSuite() {
        delete bank_;
        bank_ = nullptr;
    }
    static ClipBank* bank_;
};
ClipBank* GameClipsTest::bank_ = nullptr;

TEST_F(GameClipsTest, EveryEffectIsThereAudibleAndShort) {
    for (const char* name : kEffects) {
        SCOPED_TRACE(name);
        const ClipPtr clip = bank_->Find(name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name(), name);
        ASSERT_TRUE(clip->IsReady());  // effects are all made at start-up
        EXPECT_GE(clip->LengthSeconds(), 0.005);
        EXPECT_LE(clip->LengthSeconds(), 5.0);
        // The average level and the peak are checked separately: a single loud click in a silent
        // clip could pass the peak check but not this one.
        EXPECT_GT(Rms(*clip), 0.01);
        float peak = 0.0f;
        for (int64_t i = 0; i < clip->frames(); ++i)
            peak = std::max(peak, std::fabs(clip->Sample(i)));
        EXPECT_GT(peak, 0.3f);
        // Samples are scaled to the range -1 to 1, so a higher peak would be clipped on output.
        EXPECT_LE(peak, 1.0f);
    }
    // The loop finds missing clips; the count finds the opposite, an effect in the bank that has
    // no line in kEffects.
    EXPECT_EQ(bank_->EffectNames().size(), std::size(kEffects));
}

TEST_F(GameClipsTest, EverySoundIdentifierHasAnAudibleClipOfSaneLength) {
    std::vector<std::string> names;
    // Goes from the sound table to clip names, so a new identifier is covered without a change
    // here, unlike the fixed list above.
    for (const SoundEntry& e : SoundTable()) {
        if (e.style == SoundStyle::Pick) {  // the win sound plays from its own list
            // The range is a member of a temporary player, and binding it keeps that player alive
            // until the loop ends.
            for (const NamedClip& c : SoundManager().Win) names.push_back(c.name);
        } else {
            // The identifier's number is the index into DefaultClips, so that list has to stay in
            // the order of the identifiers.
            names.push_back(SoundManager::DefaultClips()[static_cast<size_t>(e.id)].name);
        }
    }
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const ClipPtr clip = bank_->Find(name);
        ASSERT_NE(clip, nullptr);
        ASSERT_TRUE(clip->IsReady());
        EXPECT_GE(clip->LengthSeconds(), 0.005);
        EXPECT_LE(clip->LengthSeconds(), 5.0);
        EXPECT_GT(Rms(*clip), 0.01);
    }
}

TEST_F(GameClipsTest, EffectsAreDistinct) {
    // Two names rendering the same sound would mean a recipe wired to the wrong name.
    std::map<std::pair<int64_t, float>, std::string> seen;
    for (const char* name : kEffects) {
        const ClipPtr clip = bank_->Find(name);
        ASSERT_NE(clip, nullptr) << name;
        // Compares a cheap fingerprint instead of whole clips: the frame count and the sample a
        // third of the way in, such as sample 100 of 300. Clips of equal length still count as
        // different when that one sample differs.
        const auto key = std::make_pair(clip->frames(), clip->Sample(clip->frames() / 3));
        // emplace leaves an existing entry alone, so on a clash it points at the name that was
        // there first and the message can give both.
        const auto [it, fresh] = seen.emplace(key, name);
        EXPECT_TRUE(fresh) << name << " sounds exactly like " << it->second;
    }
}

TEST_F(GameClipsTest, MusicTracksAreLongLoopsThatBecomeReady) {
    for (const char* name : kMusic) {
        SCOPED_TRACE(name);
        const ClipPtr clip = bank_->Find(name);
        ASSERT_NE(clip, nullptr);
        // 16 to 32 bars of 4 beats at 60 to 180 beats a minute; known before rendering.
        EXPECT_GE(clip->LengthSeconds(), 16 * 4 * 60.0 / 180.0);
        // The shortest allowed track is 64 beats at 180 a minute, about 21.3 s; the longest is 128
        // beats at 60 a minute, 128 s.
        EXPECT_LE(clip->LengthSeconds(), 32 * 4 * 60.0 / 60.0);
        // The length is there at once but the samples are not: this bank renders music in the
        // background, so the loudness can be measured only after the wait.
        clip->WaitUntilReady();
        EXPECT_GT(Rms(*clip), 0.02);
    }
    EXPECT_EQ(bank_->MusicNames().size(), std::size(kMusic));
}

TEST_F(GameClipsTest, LoopingClipsHaveNoSeam) {
    // Starts from the bank's own list of tracks, so new music is checked too, and adds the one
    // effect tested here as a loop.
    std::vector<std::string> loops = bank_->MusicNames();
    loops.push_back("Lava");
    for (const std::string& name : loops) {
        SCOPED_TRACE(name);
        const ClipPtr clip = bank_->Find(name);
        ASSERT_NE(clip, nullptr);
        clip->WaitUntilReady();
        // A looping source plays the first sample right after the last, so the step between these
        // two is what would be heard as a click.
        const float seam = std::fabs(clip->Sample(clip->frames() - 1) - clip->Sample(0));
        EXPECT_LT(seam, 0.05f);
    }
    // The rumble is smooth, so any click stands out: the seam must be no bigger a step than
    // the biggest one inside the loop.
    const ClipPtr lava = bank_->Find("Lava");
    // Finds the largest step between neighbouring samples. This sets a limit fitted to the clip
    // itself, which can be much tighter than the fixed 0.05 above.
    float inner = 0.0f;
    for (int64_t i = 1; i < lava->frames(); ++i) {
        inner = std::max(inner, std::fabs(lava->Sample(i) - lava->Sample(i - 1)));
    }
    EXPECT_LE(std::fabs(lava->Sample(lava->frames() - 1) - lava->Sample(0)), inner);
    EXPECT_GT(lava->LengthSeconds(), 1.0);
}

TEST_F(GameClipsTest, ClipNamesAreKnownExactly) {
    // Names must match in full and in case. Win2 and MusicAdventure1 continue a real series by
    // one, so a check on the prefix alone would wrongly accept them.
    for (const char* name : {"click", "Win1", "Enemy0__1_2_3Hurt", "MusicAdventure0"})
        EXPECT_TRUE(IsGameClipName(name)) << name;
    for (const char* name : {"", "Click", "Win2", "MusicAdventure1", "PlayClick"})
        EXPECT_FALSE(IsGameClipName(name)) << name;
}

}  // namespace
}  // namespace game
