#include "engine/audio/clip_bank.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>

#include "engine/log/log.h"

namespace engine {
namespace {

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

const char* const kMusic[] = {"MusicHome0",   "MusicHome1",   "MusicHome2",     "MusicPuzzle0",
                              "MusicPuzzle1", "MusicPuzzle2", "MusicAdventure0"};

double Rms(const AudioClip& clip) {
    double sum = 0.0;
    for (int64_t i = 0; i < clip.frames(); ++i) sum += clip.Sample(i) * clip.Sample(i);
    return std::sqrt(sum / std::max<int64_t>(clip.frames(), 1));
}

// One bank for the suite: music renders in the background while the effect tests run.
class ClipBankTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { bank_ = new ClipBank(); }
    static void TearDownTestSuite() {
        delete bank_;
        bank_ = nullptr;
    }
    static ClipBank* bank_;
};
ClipBank* ClipBankTest::bank_ = nullptr;

TEST_F(ClipBankTest, EveryEffectIsThereAudibleAndShort) {
    for (const char* name : kEffects) {
        SCOPED_TRACE(name);
        const ClipPtr clip = bank_->Find(name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name(), name);
        ASSERT_TRUE(clip->IsReady());  // effects are all made at start-up
        EXPECT_GE(clip->LengthSeconds(), 0.005);
        EXPECT_LE(clip->LengthSeconds(), 5.0);
        EXPECT_GT(Rms(*clip), 0.01);
        float peak = 0.0f;
        for (int64_t i = 0; i < clip->frames(); ++i)
            peak = std::max(peak, std::fabs(clip->Sample(i)));
        EXPECT_GT(peak, 0.3f);
        EXPECT_LE(peak, 1.0f);
    }
    EXPECT_EQ(ClipBank::EffectNames().size(), std::size(kEffects));
}

TEST_F(ClipBankTest, EffectsAreDistinct) {
    // Two names rendering the same sound would mean a recipe wired to the wrong name.
    std::map<std::pair<int64_t, float>, std::string> seen;
    for (const char* name : kEffects) {
        const ClipPtr clip = bank_->Find(name);
        ASSERT_NE(clip, nullptr) << name;
        const auto key = std::make_pair(clip->frames(), clip->Sample(clip->frames() / 3));
        const auto [it, fresh] = seen.emplace(key, name);
        EXPECT_TRUE(fresh) << name << " sounds exactly like " << it->second;
    }
}

TEST_F(ClipBankTest, MusicTracksAreLongLoopsThatBecomeReady) {
    for (const char* name : kMusic) {
        SCOPED_TRACE(name);
        const ClipPtr clip = bank_->Find(name);
        ASSERT_NE(clip, nullptr);
        // 16 to 32 bars of 4 beats at 60 to 180 beats a minute; known before rendering.
        EXPECT_GE(clip->LengthSeconds(), 16 * 4 * 60.0 / 180.0);
        EXPECT_LE(clip->LengthSeconds(), 32 * 4 * 60.0 / 60.0);
        clip->WaitUntilReady();
        EXPECT_GT(Rms(*clip), 0.02);
    }
    EXPECT_EQ(ClipBank::MusicNames().size(), std::size(kMusic));
}

TEST_F(ClipBankTest, LoopingClipsHaveNoSeam) {
    std::vector<std::string> loops = ClipBank::MusicNames();
    loops.push_back("Lava");
    for (const std::string& name : loops) {
        SCOPED_TRACE(name);
        const ClipPtr clip = bank_->Find(name);
        ASSERT_NE(clip, nullptr);
        clip->WaitUntilReady();
        const float seam = std::fabs(clip->Sample(clip->frames() - 1) - clip->Sample(0));
        EXPECT_LT(seam, 0.05f);
    }
    // The rumble is smooth, so any click stands out: the seam must be no bigger a step than
    // the biggest one inside the loop.
    const ClipPtr lava = bank_->Find("Lava");
    float inner = 0.0f;
    for (int64_t i = 1; i < lava->frames(); ++i) {
        inner = std::max(inner, std::fabs(lava->Sample(i) - lava->Sample(i - 1)));
    }
    EXPECT_LE(std::fabs(lava->Sample(lava->frames() - 1) - lava->Sample(0)), inner);
    EXPECT_GT(lava->LengthSeconds(), 1.0);
}

TEST_F(ClipBankTest, UnknownNamesReturnNoneAndAreLoggedOnce) {
    log::ScopedLogCapture capture;
    EXPECT_EQ(bank_->Find("NoSuchClip"), nullptr);
    EXPECT_EQ(bank_->Find("NoSuchClip"), nullptr);
    EXPECT_EQ(bank_->Find("AnotherMissing"), nullptr);
    EXPECT_EQ(bank_->Find("win0"), nullptr);  // names are exact
    EXPECT_EQ(capture.Count("NoSuchClip"), 1);
    EXPECT_EQ(capture.Count("AnotherMissing"), 1);
}

TEST(ClipBankModesTest, LazyMusicIsReadyWhenFindReturns) {
    ClipBank bank({MusicMode::Lazy});
    const ClipPtr track = bank.Find("MusicPuzzle1");
    ASSERT_NE(track, nullptr);
    EXPECT_TRUE(track->IsReady());
    EXPECT_EQ(bank.Find("MusicPuzzle1"), track);  // rendered once, then shared
}

TEST(ClipBankModesTest, BankGoneMidRenderLeavesHeldClipsSafe) {
    ClipPtr track;
    {
        ClipBank bank;
        track = bank.Find("MusicAdventure0");
    }
    // Either rendered before the bank went or left pending; both are safe to read.
    EXPECT_GT(track->frames(), 0);
    EXPECT_FLOAT_EQ(track->IsReady() ? 0.0f : track->Sample(100), 0.0f);
}

}  // namespace
}  // namespace engine
