// The sound-effect player on a headless engine: which clip each operation plays, on which
// source and how loud (heard in the mix), the sound switch and its two layers of silence, the
// lava loop, the delayed sword and the player's life across scenes.

#include "game/audio/sound_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>

#include <unistd.h>

#include "audio_fixture.h"
#include "engine/log/log.h"
#include "game/core/key_save.h"
#include "game/core/sound_player.h"

namespace game {
namespace {

using testing::AudioWorld;
using testing::DistanceToClip;
using testing::PeakOf;
using testing::SharedBank;

// Distinct source volumes, so the level of what is heard tells the source apart.
const std::vector<float> kSourceVolumes{0.9f, 0.7f, 0.3f};

// Every test gets a world in which SetUp has already woken one player, and reaches it through the
// static instance. A test that needs other fields or stored settings assigns a new AudioWorld to w
// and calls Wake again, because a second player in the same world would be removed as a copy.
struct SoundFixture : ::testing::Test {
    std::unique_ptr<AudioWorld> w = std::make_unique<AudioWorld>();

    void SetUp() override { Wake(); }

    // The batch holds back the wake-up until it goes out of scope, so the player wakes as this
    // function returns and the caller gets it already awake. configure runs after the default
    // volumes are set and may therefore replace them.
    SoundManager* Wake(const std::function<void(SoundManager&)>& configure = {}) {
        engine::World::SpawnBatch batch(w->world());  // fields are set before it wakes
        auto* s = w->world().CreateObject("SoundManager")->AddComponent<SoundManager>();
        s->fxVolumes = kSourceVolumes;
        if (configure) configure(*s);
        return s;
    }
    SoundManager& sound() { return *SoundManager::instance; }
    // This is the store of the current world, so a value written between replacing w and calling
    // Wake is what the new player reads.
    engine::SettingsStore& store() { return w->engine.Store(); }
    // True when the mix now starts with `clip` played on `source` at `scale`.
    ::testing::AssertionResult Hears(const char* clip, size_t source, float scale = 1.0f) {
        // Listening moves playback on, so a check made after another Listen no longer meets the
        // start of the clip. Call this straight after the operation under test.
        std::vector<float> heard = w->Listen();
        engine::ClipPtr expected = SharedBank()->Find(clip);
        // The two factors multiply. PlayLavaWater on source 0 is expected at 0.9 * 0.4 = 0.36,
        // PlayEnemy0_1_2_3Hurt on source 2 at 0.3 * 0.2 = 0.06. A clip on the wrong source thus
        // fails on its level even when its samples are right.
        const float gain = kSourceVolumes[source] * scale;
        const float distance = DistanceToClip(heard, *expected, gain);
        if (distance < 1e-5f) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "expected " << clip << " on source " << source << " at " << scale
               << ", off by up to " << distance << " (peak heard " << PeakOf(heard) << ")";
    }
    // The comparison with zero is exact, because a muted or idle source must add nothing at all to
    // the mix. Like Hears, this uses up the part of the mix it listens to.
    bool Silent() { return PeakOf(w->Listen()) == 0.0f; }
};

// One row serves two tests: the one that checks what is heard, and the one that checks that
// nothing starts while sound is off. Win, lava and the enemy sword have no row, since their clip
// is drawn at random, loops or starts late.
struct OneShotCase {
    const char* operation;
    std::function<void(SoundManager&)> play;
    SoundId id;  // the sound the operation plays
    const char* clip;
    // Index into both audioFX and kSourceVolumes. Source 1 carries the lava loop, so the rows use
    // only 0 and 2, the latter being the adventure source.
    size_t source;
    // Multiplies the volume of the source; 1 leaves it unchanged.
    float scale;
};

std::vector<OneShotCase> OneShotCases() {
    using S = SoundManager;
    // Turns a member function without arguments into a callable on a player. The pointer is
    // captured by value, since the returned lambda outlives this call. An operation that takes an
    // argument, such as PlayClick with a clip, needs a lambda of its own.
    auto op = [](void (S::*f)()) { return [f](S& s) { (s.*f)(); }; };
    return {
        {"PlayClick", op(&S::PlayClick), SoundId::Click, "click", 0, 1.0f},
        {"PlayClick(StartGame)", [](S& s) { s.PlayClick(s.Clip(SoundId::StartGame).clip); },
         SoundId::StartGame, "StartGame", 0, 1},
        {"PlayCoinWin", op(&S::PlayCoinWin), SoundId::CoinWin, "CoinWin", 0, 1},
        {"PlayLose", op(&S::PlayLose), SoundId::Lose, "Lose", 0, 1},
        {"PlayHeroDie", op(&S::PlayHeroDie), SoundId::HeroDie, "HeroDie", 0, 1},
        {"PlayFireTrap", op(&S::PlayFireTrap), SoundId::FireTrap, "FireTrap", 0, 1},
        {"PlayLavaWater", op(&S::PlayLavaWater), SoundId::LavaWater, "LavaWater", 0, 0.4f},
        {"PlayDragLatch", op(&S::PlayDragLatch), SoundId::DragLatch, "DragLatch", 0, 1},
        {"PlayGhim", op(&S::PlayGhim), SoundId::CollGhim, "CollGhim", 0, 1},
        {"PlayEnemyDie", op(&S::PlayEnemyDie), SoundId::EnemyDie, "EnemyDie", 0, 1},
        {"PlayRockDrop", op(&S::PlayRockDrop), SoundId::RockDrop, "RockDrop", 0, 0.5f},
        {"PlayRock", op(&S::PlayRock), SoundId::Rock, "Rock", 0, 0.4f},
        {"PlayBox", op(&S::PlayBox), SoundId::Box, "Box", 0, 1},
        {"PlayPrincessDie", op(&S::PlayPrincessDie), SoundId::PrincessDie, "princessDie", 0, 1},
        {"PlayCharDrop", op(&S::PlayCharDrop), SoundId::CharDrop, "CharDrop", 0, 1},
        {"PlayHeroWin", op(&S::PlayHeroWin), SoundId::HeroWin, "HeroWin", 0, 1},
        {"PlayPrincessWin", op(&S::PlayPrincessWin), SoundId::PrincessWin, "PrincessWin", 0, 1},
        {"PlayOpenChest", op(&S::PlayOpenChest), SoundId::OpenChest, "OpenChest", 0, 1},
        {"PlayLavaDrop", op(&S::PlayLavaDrop), SoundId::LavaDrop, "LavaDrop", 0, 0.4f},
        {"PlayWaterDrop", op(&S::PlayWaterDrop), SoundId::WaterDrop, "WaterDrop", 0, 0.4f},
        {"PlayRope", op(&S::PlayRope), SoundId::Rope, "Rope", 0, 1},
        {"PlayHeroRope", op(&S::PlayHeroRope), SoundId::HeroRope, "HeroRope", 0, 1},
        {"PlayFight", op(&S::PlayFight), SoundId::Fight, "Fight", 2, 1},
        {"PlayBuffAtk", op(&S::PlayBuffAtk), SoundId::BuffAtk, "BuffAtk", 2, 1},
        {"PlayBuffDef", op(&S::PlayBuffDef), SoundId::BuffDef, "BuffDef", 2, 1},
        {"PlayBuffHp", op(&S::PlayBuffHp), SoundId::BuffHp, "BuffHp", 2, 1},
        {"PlayWinAdv", op(&S::PlayWinAdv), SoundId::WinAdv, "WinAdv", 2, 1},
        {"PlayLoseAdv", op(&S::PlayLoseAdv), SoundId::LoseAdv, "LoseAdv", 2, 1},
        {"PlayHeroAdvAtk1", op(&S::PlayHeroAdvAtk1), SoundId::HeroAtk1, "HeroAtk1", 2, 1},
        {"PlayHeroAdvAtk2", op(&S::PlayHeroAdvAtk2), SoundId::HeroAtk2, "HeroAtk2", 2, 1},
        {"PlayHeroAdvAtkCrit", op(&S::PlayHeroAdvAtkCrit), SoundId::HeroAtkCrit, "HeroAtkCrit", 2,
         1},
        {"PlayHeroAdvDie", op(&S::PlayHeroAdvDie), SoundId::HeroAdvDie, "HeroAdvDie", 2, 1},
        {"PlayHeroAdvHurt", op(&S::PlayHeroAdvHurt), SoundId::HeroAdvHurt, "HeroAdvHurt", 2, 1},
        {"PlayEnemy0_1Hit", op(&S::PlayEnemy0_1Hit), SoundId::Enemy0_1Hit, "Enemy0_1Hit", 2, 1},
        {"PlayEnemy0_1_2_3Hurt", op(&S::PlayEnemy0_1_2_3Hurt), SoundId::Enemy0_1_2_3Hurt,
         "Enemy0__1_2_3Hurt", 2, 0.2f},
        {"PlayEnemy2_3Hit", op(&S::PlayEnemy2_3Hit), SoundId::Enemy2_3Hit, "Enemy2_3Hit", 2, 1},
        {"PlayEnemy0_1_2_3Die", op(&S::PlayEnemy0_1_2_3Die), SoundId::Enemy0_1_2_3Die,
         "Enemy0_1_2_3Die", 2, 1},
        {"PlayEnemy4Shoot", op(&S::PlayEnemy4Shoot), SoundId::Enemy4Shoot, "Enemy4Shoot", 2, 1},
        {"PlayEnemy4Die", op(&S::PlayEnemy4Die), SoundId::Enemy4Die, "Enemy4Die", 2, 1},
        {"PlayEnemy5Shoot", op(&S::PlayEnemy5Shoot), SoundId::Enemy5Shoot, "Enemy5Shoot", 2, 1},
        {"PlayEnemy6Hurt", op(&S::PlayEnemy6Hurt), SoundId::Enemy6Hurt, "Enemy6Hurt", 2, 1},
        {"PlayEnemy6Hit", op(&S::PlayEnemy6Hit), SoundId::Enemy6Hit, "Enemy6Hit", 2, 1},
        {"PlayEnemy6Die", op(&S::PlayEnemy6Die), SoundId::Enemy6Die, "Enemy6Die", 2, 1},
        {"PlayEnemy8Atk", op(&S::PlayEnemy8Atk), SoundId::Enemy8Atk, "Enemy8atk", 2, 1},
        {"PlayLevelPowerUp", op(&S::PlayLevelPowerUp), SoundId::Levelup, "Levelup", 2, 1},
        {"PlayChestAfk", op(&S::PlayChestAfk), SoundId::ChestAfk, "ChestAfk", 2, 1},
        {"PlaySkill1", op(&S::PlaySkill1), SoundId::Skill1, "Skill1", 2, 1},
        {"PlaySkill2", op(&S::PlaySkill2), SoundId::Skill2, "Skill2", 2, 1},
        {"PlayUnlockSkill", op(&S::PlayUnlockSkill), SoundId::UnlockSkill, "UnlockSkill", 2, 1},
        {"PlayEvolHero", op(&S::PlayEvolHero), SoundId::EvolHero, "EvolHero", 2, 1},
    };
}

// Each row is played twice, once through its named operation and once through Play with its
// identifier, and both must give the same clip, source and level. This keeps the two ways of
// starting a sound in step.
TEST_F(SoundFixture, EachOperationAndItsIdentifierPlayItsClipOnItsSourceAtItsVolume) {
    for (const OneShotCase& c : OneShotCases()) {
        SCOPED_TRACE(c.operation);
        // One-shots add up in the mix, so what is left of the previous row would spoil the
        // comparison with a single clip.
        sound().StopAllSound();
        c.play(sound());
        EXPECT_TRUE(sound().audioFX[c.source].IsPlaying());
        EXPECT_TRUE(Hears(c.clip, c.source, c.scale));
        sound().StopAllSound();
        sound().Play(c.id);
        EXPECT_TRUE(sound().audioFX[c.source].IsPlaying());
        EXPECT_TRUE(Hears(c.clip, c.source, c.scale)) << "by identifier";
    }
}

TEST_F(SoundFixture, OneShotsOverlapWhatTheSourcePlays) {
    sound().PlayBox();
    // Moves the first box 100 samples on, so that the two copies are out of step and can be told
    // apart in the sum.
    w->Listen(100);
    sound().PlayBox();
    // At i = 0 the mix should hold sample 100 of the first box plus sample 0 of the second, both
    // at the 0.9 of source 0. A restart in place of an overlap would leave only the second term.
    std::vector<float> heard = w->Listen(200);
    engine::ClipPtr box = SharedBank()->Find("Box");
    for (int i = 0; i < 200; ++i)
        ASSERT_NEAR(heard[i], 0.9f * (box->Sample(i + 100) + box->Sample(i)), 1e-5f) << i;
}

// Lava runs on source 1 and the one-shot on source 0, so the test can see that a refused stop
// touches neither and that an accepted one ends the loop alone.
TEST_F(SoundFixture, OnlyALoopingSoundCanBeStopped) {
    sound().PlayLava();
    sound().PlayHeroWin();
    {
        // The capture covers only the refused call, so the message cannot come from the later stop
        // of the lava.
        engine::log::ScopedLogCapture logs;
        sound().Stop(SoundId::HeroWin);
        EXPECT_TRUE(logs.Contains("'HeroWin' is a one-shot"));
    }
    EXPECT_TRUE(sound().audioFX[0].IsPlaying()) << "a refused stop stops nothing";
    EXPECT_TRUE(sound().audioFX[1].IsPlaying());
    sound().Stop(SoundId::Lava);
    EXPECT_FALSE(sound().audioFX[1].IsPlaying());
    EXPECT_TRUE(sound().audioFX[0].IsPlaying());
}

// The third entry is there to prove that it is never drawn, however long the list is.
TEST_F(SoundFixture, WinPlaysOnlyTheFirstTwoEntriesWithEvenOdds) {
    w = std::make_unique<AudioWorld>();
    Wake([](SoundManager& s) { s.Win = {"Win0", "Win1", "click"}; });
    std::map<std::string, int> counts;
    // With even odds each clip is expected 100 times in 200 draws, with a standard deviation of
    // about 7. The limit of 60 lies more than five deviations below that, so chance alone hardly
    // ever fails the test, while clearly uneven odds do.
    for (int i = 0; i < 200; ++i) {
        sound().StopAllSound();
        sound().PlayWin();
        // Names the candidate that matches the mix at 0.9, the volume of source 0. The empty
        // result is ruled out before it is dereferenced.
        auto heard = testing::HeardClip(w->Listen(), {"Win0", "Win1", "click"}, 0.9f);
        ASSERT_TRUE(heard.has_value());
        ++counts[*heard];
    }
    EXPECT_EQ(counts["click"], 0);
    EXPECT_GT(counts["Win0"], 60);
    EXPECT_GT(counts["Win1"], 60);
}

TEST_F(SoundFixture, AnEmptyClipPlaysNothing) {
    w = std::make_unique<AudioWorld>();
    Wake([](SoundManager& s) {
        // An empty name stands for a sound without a clip, and playing it must leave the mix at
        // zero.
        s.Clip(SoundId::Box) = "";
        s.Win = {"Win0"};
    });
    sound().PlayBox();
    EXPECT_TRUE(Silent());
    int heardWin0 = 0;
    // The draw is still between two entries when only one exists, so about 20 of the 40 rounds
    // should be heard. The wide limits below allow for chance but catch a draw that is always
    // silent or always heard.
    for (int i = 0; i < 40; ++i) {  // entry 1 is missing: that draw is silent
        sound().StopAllSound();
        sound().PlayWin();
        std::vector<float> heard = w->Listen();
        if (PeakOf(heard) == 0.0f) continue;
        EXPECT_EQ(testing::HeardClip(heard, {"Win0"}, 0.9f), "Win0");
        ++heardWin0;
    }
    EXPECT_GT(heardWin0, 5);
    EXPECT_LT(heardWin0, 35);
}

// --- the sound switch ---

TEST_F(SoundFixture, SoundIsOnWhenTheSettingWasNeverWritten) {
    EXPECT_FALSE(store().HasKey(KeySave::Sound));
    EXPECT_FALSE(sound().mute);
}

// Switching off works in two layers: `mute` stops new sounds from starting, and the flag on each
// source silences what already runs. This test lifts the second layer to look at the first alone.
TEST_F(SoundFixture, SwitchedOffEveryOperationIsSilentAndStartsNothing) {
    sound().OffSound();
    EXPECT_TRUE(sound().mute);
    // The stored value is inverted: 1 means off and 0 means on, which is why a missing key can
    // read as sound on.
    EXPECT_EQ(store().GetInt(KeySave::Sound), 1);
    sound().UnMuteAllSound();  // only `mute` is left to keep new sounds from starting
    for (const OneShotCase& c : OneShotCases()) {
        SCOPED_TRACE(c.operation);
        c.play(sound());
        EXPECT_FALSE(sound().audioFX[c.source].IsPlaying());
    }
    sound().PlayWin();
    sound().PlayLava();
    sound().PlayEnemySword();
    // One second is longer than the 0.45 s delay of the sword, so a sword that had been scheduled
    // in spite of the switch would have started by now.
    w->engine.StepSeconds(1.0);
    // Counting voices also covers win, lava and sword, which are not among the rows checked above.
    EXPECT_EQ(w->audio.Mixer().ActiveVoices(), 0u);
}

TEST_F(SoundFixture, StoredOffSettingIsReadWhenThePlayerWakes) {
    w = std::make_unique<AudioWorld>();
    // Must be written before Wake, as the player takes the setting over while waking.
    store().SetInt(KeySave::Sound, 5);  // any value but 0 is off
    Wake();
    EXPECT_TRUE(sound().mute);
    sound().PlayClick();
    EXPECT_TRUE(Silent());
    sound().OnSound();
    EXPECT_FALSE(sound().mute);
    // The earlier 5 is not kept: switching on writes 0.
    EXPECT_EQ(store().GetInt(KeySave::Sound), 0);
    sound().PlayClick();
    EXPECT_TRUE(Hears("click", 0));
}

// Each launch builds a new engine on the same data directory, so the only thing that carries the
// switch from one to the next is what was saved there.
TEST_F(SoundFixture, SwitchesAreKeptAcrossALaunch) {
    // The process id keeps test processes that run at the same time out of each other's directory.
    // Leftovers of an earlier run with the same id are removed first, since the first launch
    // expects no stored setting.
    const auto dir =
        std::filesystem::temp_directory_path() / ("latch_sound_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // The assignment builds the new world before it frees the old one. The tests below therefore
    // reset w before each later launch, or two engines would use the directory at once.
    auto launch = [&] {
        w = std::make_unique<AudioWorld>(engine::EngineDef{.dataDir = dir});
        Wake();
    };
    launch();
    EXPECT_FALSE(sound().mute);
    sound().OffSound();
    w.reset();  // the app is killed after the switch; nothing else saves
    launch();
    EXPECT_TRUE(sound().mute);
    sound().OnSound();
    w.reset();
    launch();
    EXPECT_FALSE(sound().mute);
    // The engine goes before its directory is deleted.
    w.reset();
    std::filesystem::remove_all(dir);
}

// --- lava loop ---

TEST_F(SoundFixture, LavaLoopsOnItsSourceUntilStopped) {
    sound().PlayLava();
    engine::AudioSource& lava = sound().audioFX[1];
    ASSERT_TRUE(lava.clip());
    EXPECT_EQ(lava.clip()->name(), "Lava");
    EXPECT_TRUE(lava.loop());
    EXPECT_TRUE(Hears("Lava", 1));
    // Three clip lengths are enough for a sound that plays once to have ended, so still playing
    // here means that it loops.
    w->engine.StepSeconds(3 * lava.clip()->LengthSeconds());
    EXPECT_TRUE(lava.IsPlaying());
    EXPECT_GT(PeakOf(w->Listen()), 0.0f);
    sound().StopLava();
    EXPECT_FALSE(lava.IsPlaying());
    EXPECT_TRUE(Silent());
}

TEST_F(SoundFixture, LavaReplacesWhatItsSourcePlayed) {
    sound().PlayLava();
    w->engine.StepSeconds(0.5);
    const double before = sound().audioFX[1].Time();
    sound().PlayLava();
    // Shows that the loop had really moved on before the second call. Without this, the zero
    // checked next could also come from a source that never advanced.
    EXPECT_GT(before, 0.4);
    EXPECT_EQ(sound().audioFX[1].Time(), 0.0);  // restarted, not layered
    EXPECT_TRUE(Hears("Lava", 1));
}

TEST_F(SoundFixture, SwitchingOffSilencesTheLavaLoopAndOnBringsItBackWhereItIs) {
    sound().PlayLava();
    w->engine.StepSeconds(0.5);
    sound().OffSound();
    engine::AudioSource& lava = sound().audioFX[1];
    EXPECT_TRUE(lava.IsPlaying());  // muted, not stopped
    EXPECT_TRUE(lava.mute());
    EXPECT_TRUE(Silent());
    // Read after the silence check, since listening moves playback on too.
    const double atOff = lava.Time();
    w->engine.StepSeconds(0.5);
    sound().OnSound();
    EXPECT_TRUE(lava.IsPlaying());
    // The muted loop keeps its place in real time, and the expected position wraps at the clip's
    // end. With a clip of 0.8 s, for example, 0.5 + 0.5 = 1.0 would be found at 0.2. The tolerance
    // of 0.02 s is a little more than one frame at 60 per second.
    EXPECT_NEAR(lava.Time(), std::fmod(atOff + 0.5, lava.clip()->LengthSeconds()), 0.02);
    EXPECT_GT(PeakOf(w->Listen()), 0.0f);
}

// A time scale of zero stops game time, yet half a second of stepping still moves the lava by half
// a second. The sword delay below behaves the other way round.
TEST_F(SoundFixture, SoundsGoOnInRealTimeWhileTheGameIsPaused) {
    sound().PlayLava();
    w->world().Clock().SetTimeScale(0.0f);
    w->engine.StepSeconds(0.5);
    EXPECT_NEAR(sound().audioFX[1].Time(), 0.5, 0.02);
}

// --- delayed sword ---

struct SwordTiming {
    // Game seconds that pass in one real second.
    float timeScale;
    // Real seconds until the sword is heard, which is the 0.45 s of game time divided by the time
    // scale: 0.45 / 2 = 0.225.
    double realDelay;
};

class SwordFixture : public SoundFixture, public ::testing::WithParamInterface<SwordTiming> {};

// Steps one frame at a time to find the first one in which source 0 plays, then compares that
// moment with the expected delay on the real-time clock.
TEST_P(SwordFixture, SwordSoundsAfterItsDelayInGameTime) {
    const SwordTiming timing = GetParam();
    w->world().Clock().SetTimeScale(timing.timeScale);
    const double start = w->world().Clock().RealtimeSinceStartup();
    sound().PlayEnemySword();
    double heardAt = -1;
    // 120 frames are two seconds, well beyond either delay. The loop ends at the first frame with
    // sound, so the mix can still be compared from the clip's start.
    for (int frame = 0; frame < 120 && heardAt < 0; ++frame) {
        w->engine.StepFrames(1);
        if (sound().audioFX[0].IsPlaying()) heardAt = w->world().Clock().RealtimeSinceStartup();
    }
    ASSERT_GE(heardAt, 0) << "the sword never sounded";
    EXPECT_GE(heardAt - start, timing.realDelay - 1e-6);
    // The wait can end only on a frame, so up to one frame is added. At double speed 0.225 s is
    // 13.5 frames, the sword starts on frame 14 at about 0.233 s, and the limit is about 0.242 s.
    EXPECT_LT(heardAt - start, timing.realDelay + 1.0 / 60.0 + 1e-6);
    EXPECT_TRUE(Hears("EnemyAttackSword", 0));
}

INSTANTIATE_TEST_SUITE_P(Speeds, SwordFixture,
                         ::testing::Values(SwordTiming{1.0f, 0.45}, SwordTiming{2.0f, 0.225}));

// Two real seconds would be more than enough for the delay if it ran in real time. With game time
// stopped none of it passes.
TEST_F(SoundFixture, SwordWaitsWhileTheGameIsPaused) {
    w->world().Clock().SetTimeScale(0.0f);
    sound().PlayEnemySword();
    w->engine.StepSeconds(2.0);
    EXPECT_FALSE(sound().audioFX[0].IsPlaying());
    w->world().Clock().SetTimeScale(1.0f);
    // The whole 0.45 s is still to come after the pause, and the extra 0.02 s leaves room for the
    // frame on which the wait ends.
    w->engine.StepSeconds(0.47);
    EXPECT_TRUE(sound().audioFX[0].IsPlaying());
}

TEST_F(SoundFixture, TwoSwordsOneTenthApartSoundTwiceEachAfterItsOwnDelay) {
    sound().PlayEnemySword();
    w->engine.StepSeconds(0.1);
    sound().PlayEnemySword();
    const double second = w->world().Clock().Time();
    // Worked back from the game clock, so the first sword is due about 0.35 s and the second about
    // 0.45 s after this point.
    const double first = second - 0.1;
    std::vector<double> starts;
    size_t voices = 0;
    for (int frame = 0; frame < 60; ++frame) {
        w->engine.StepFrames(1);
        const size_t now = w->audio.Mixer().ActiveVoices();
        // A rise in the number of voices marks a start. IsPlaying could not show the second sword,
        // because it is already true while the first one sounds.
        if (now > voices) starts.push_back(w->world().Clock().Time());
        voices = now;
    }
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_NEAR(starts[0], first + 0.45, 1.0 / 60.0 + 1e-6);
    EXPECT_NEAR(starts[1], second + 0.45, 1.0 / 60.0 + 1e-6);
}

// The switch is tested when the sword is ordered, not when it sounds. In the reverse order, with
// sound already off, nothing would be scheduled at all.
TEST_F(SoundFixture, SwordStartedBeforeSwitchingOffStillRunsButIsSilenced) {
    sound().PlayEnemySword();
    sound().OffSound();
    w->engine.StepSeconds(0.5);
    EXPECT_TRUE(sound().audioFX[0].IsPlaying());  // not tested again after the wait ...
    EXPECT_TRUE(Silent());                        // ... but its source is muted
}

// --- adventure source ---

TEST_F(SoundFixture, HiddenAdventurePageSilencesOnlyAdventureSounds) {
    sound().MuteAdvSound();
    sound().PlayFight();
    EXPECT_TRUE(Silent());
    // The muted fight sound still runs on source 2. If it were left there, it could be mixed with
    // the second one once the source is unmuted.
    sound().StopAllSound();
    sound().PlayClick();
    EXPECT_TRUE(Hears("click", 0));
    sound().UnMuteAdvSound();
    sound().PlayFight();
    EXPECT_TRUE(Hears("Fight", 2));
}

// Each source has a single mute flag, shared by the sound switch and the adventure page. Switching
// on clears it everywhere and does not remember that the page had set it.
TEST_F(SoundFixture, SwitchingOnUnmutesTheAdventureSourceEvenWhileItsPageIsHidden) {
    sound().MuteAdvSound();
    sound().OffSound();
    sound().OnSound();
    EXPECT_FALSE(sound().audioFX[2].mute());
    sound().PlayFight();
    EXPECT_TRUE(Hears("Fight", 2));
}

// The reverse case: the page may clear the flag of its source, but `mute` still keeps the new
// sound from starting.
TEST_F(SoundFixture, ShowingTheAdventurePageWhileSwitchedOffClearsTheFlagButPlaysNothing) {
    sound().OffSound();
    sound().UnMuteAdvSound();
    EXPECT_FALSE(sound().audioFX[2].mute());
    sound().PlayFight();
    EXPECT_FALSE(sound().audioFX[2].IsPlaying());
}

// --- life across scenes ---

TEST_F(SoundFixture, OnePlayerSurvivesScenesAndKeepsItsSourceFlags) {
    SoundManager* first = &sound();
    // The scene brings a player of its own on every load. While the first one lives, the newcomer
    // has to give way, or there would be two.
    w->world().RegisterScene("MainMenu", [](engine::World& world) {
        world.CreateObject("SoundManager")->AddComponent<SoundManager>();
    });
    w->world().RegisterScene("GamePlayPuzzle",
                             [](engine::World& world) { world.CreateObject("Level"); });
    sound().MuteAdvSound();  // home page shown
    w->engine.LoadScene("MainMenu");
    w->engine.StepFrames(2);
    EXPECT_EQ(&sound(), first);
    EXPECT_EQ(w->world().FindObjectsOfType<SoundManager>().size(), 1u);
    w->engine.LoadScene("GamePlayPuzzle");
    w->engine.StepFrames(2);
    EXPECT_EQ(&sound(), first);
    // A puzzle enemy's strike uses the adventure source, still muted from the home page.
    sound().PlayEnemy2_3Hit();
    EXPECT_TRUE(sound().audioFX[2].IsPlaying());
    EXPECT_TRUE(Silent());
    sound().PlayEnemySword();  // its sequence lives on the persistent player
    w->engine.LoadScene("MainMenu");
    // Longer than the sword's delay, so the sword, ordered before the scene change, must have
    // started. A sequence tied to the old scene would have ended with it.
    w->engine.StepSeconds(0.5);
    EXPECT_TRUE(sound().audioFX[0].IsPlaying());
}

// The copy goes through its own destruction, which must not clear the static instance or the
// registered service that belong to the first player.
TEST_F(SoundFixture, ARemovedCopyDoesNotEndThePersistentInstance) {
    SoundManager* first = &sound();
    w->world().RegisterScene("MainMenu", [](engine::World& world) {
        world.CreateObject("SoundManager")->AddComponent<SoundManager>();
    });
    w->engine.LoadScene("MainMenu");
    w->engine.StepFrames(1);
    EXPECT_EQ(SoundManager::Instance(w->world()), first);
    // The instance, not the copy, is the World's sound player; once it is gone there is none.
    EXPECT_EQ(w->world().GetServices().Get<SoundPlayer>(), static_cast<SoundPlayer*>(first));
    w->world().Destroy(first->GetObject());
    w->engine.StepFrames(1);
    EXPECT_EQ(w->world().GetServices().Get<SoundPlayer>(), nullptr);
    // With no sound player registered, the helper has to return without doing anything.
    PlaySound(w->world(), SoundId::Click);  // skipped
}

// Without audio the list of sources stays empty, so each operation has to check for a source
// before it uses one.
TEST(SoundWithoutAudio, APlayerInAWorldWithoutAudioIsSilentAndSafe) {
    engine::Engine engine(engine::EngineDef{.storeInMemory = true});
    auto* s = engine.GetWorld().CreateObject("SoundManager")->AddComponent<SoundManager>();
    EXPECT_TRUE(s->audioFX.empty());
    s->PlayClick();
    s->PlayLava();
    s->PlayEnemySword();
    s->OffSound();
    s->MuteAdvSound();
    // The sword was ordered before the switch went off and is not tested again, so its wait runs
    // out here and reaches the empty list of sources.
    engine.StepSeconds(1.0);
    // The switch is stored even though there is no source to mute.
    EXPECT_EQ(engine.Store().GetInt(KeySave::Sound), 1);
}

}  // namespace
}  // namespace game
