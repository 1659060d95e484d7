// The music player on a headless engine: the track each place plays, the delayed start, the
// cross-fades in game time, ducking at the end of a level, the music switch and its
// persistence, the hooks other parts call it through, and its life across scenes.

#include "game/audio/music_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include <unistd.h>

#include "audio_fixture.h"
#include "engine/services/ad_service.h"
#include "game/audio/audio_components.h"
#include "game/core/key_save.h"
#include "game/core/music_player.h"

namespace game {
namespace {

using testing::AudioWorld;
using testing::PeakOf;

// The length of one engine step at 60 frames a second; the tolerances below are written as
// multiples of it.
constexpr double kFrame = 1.0 / 60.0;

struct MusicFixture : ::testing::Test {
    std::unique_ptr<AudioWorld> w = std::make_unique<AudioWorld>();

    void SetUp() override { Wake(); }

    // Adds the player to a plain object, without a template. The player reads the music setting
    // and looks up services as it wakes, so a test that cares about either must set them up first.
    void Wake() { w->world().CreateObject("MusicManager")->AddComponent<MusicManager>(); }
    // Starts a new engine but no player: call Wake before using music() again. With the default
    // definition the store is in memory, so nothing carries over from the old engine.
    void Relaunch(engine::EngineDef def = {.storeInMemory = true, .virtualNow = testing::Noon()}) {
        w.reset();  // the store file is held until the old engine is gone
        w = std::make_unique<AudioWorld>(std::move(def));
    }
    MusicManager& music() { return *MusicManager::instance; }
    engine::AudioSource& source(size_t i) { return music().audioBG[i]; }
    // Gives an empty string for a source that has not been given a clip, which is how the tests
    // see that no track was chosen.
    std::string Track(size_t i) { return source(i).clip() ? source(i).clip()->name() : ""; }
    void Seconds(double s) { w->engine.StepSeconds(s); }
    engine::SettingsStore& store() { return w->engine.Store(); }
};

// --- which track ---

TEST_F(MusicFixture, EachPlaceStartsItsTrackLoopingOnItsOwnSource) {
    std::set<std::string> home;
    // The track is picked at random, so the test draws often. With three equally likely tracks,
    // the chance that 60 draws miss one is below one in a billion.
    for (int i = 0; i < 60; ++i) {
        music().PlayMainMusic();
        home.insert(Track(MusicManager::kHome));
    }
    EXPECT_EQ(home, (std::set<std::string>{"MusicHome0", "MusicHome1", "MusicHome2"}));
    EXPECT_TRUE(source(MusicManager::kHome).loop());
    EXPECT_TRUE(source(MusicManager::kHome).IsPlaying());

    music().PlayAdvMusic();
    EXPECT_EQ(Track(MusicManager::kAdventure), "MusicAdventure0");
    EXPECT_TRUE(source(MusicManager::kAdventure).loop());
}

struct PuzzleTrackCase {
    int level;
    std::set<std::string> tracks;
};

TEST_F(MusicFixture, EveryFifthLevelPlaysTheThirdPuzzleTrackAndOthersOneOfTheFirstTwo) {
    const PuzzleTrackCase cases[] = {
        {10, {"MusicPuzzle2"}},
        {5, {"MusicPuzzle2"}},
        {11, {"MusicPuzzle0", "MusicPuzzle1"}},
        {14, {"MusicPuzzle0", "MusicPuzzle1"}},
    };
    for (const PuzzleTrackCase& c : cases) {
        SCOPED_TRACE(c.level);
        std::set<std::string> seen;
        for (int i = 0; i < 40; ++i) {
            // The player is given the level's remainder by 5, not the level: 10 and 5 both become
            // 0, which selects the third track, while 11 gives 1 and 14 gives 4.
            music().PlayPuzzleMusic(c.level % 5);
            seen.insert(Track(MusicManager::kPuzzle));
        }
        EXPECT_EQ(seen, c.tracks);
    }
}

TEST_F(MusicFixture, TrackStartsAfterItsDelayInRealTime) {
    struct Case {
        void (MusicManager::*play)();
        size_t source;
        double delay;
    };
    for (Case c : {Case{&MusicManager::PlayMainMusic, MusicManager::kHome, 0.3},
                   Case{&MusicManager::PlayAdvMusic, MusicManager::kAdventure, 0.2}}) {
        w->world().Clock().SetTimeScale(0.0f);  // real time: even a paused game counts it down
        (music().*c.play)();
        // Stops two frames short of the delay, then steps four frames, ending two frames past it.
        // The track must have played for just those two, so a start that is early or late by more
        // than a millisecond fails.
        Seconds(c.delay - 2 * kFrame);
        EXPECT_EQ(source(c.source).Time(), 0.0);
        Seconds(4 * kFrame);
        EXPECT_NEAR(source(c.source).Time(), 2 * kFrame, 1e-3);
        w->world().Clock().SetTimeScale(1.0f);
    }
}

TEST_F(MusicFixture, OpeningTheAdventurePageAgainRestartsItsTrack) {
    music().PlayAdvMusic();
    Seconds(2.0);
    const double playedFor = source(MusicManager::kAdventure).Time();
    // About 1.8 s are expected here, 2.0 less the 0.2 s start delay.
    EXPECT_GT(playedFor, 1.7);
    music().PlayAdvMusic();
    Seconds(0.5);
    // The restarted track waits its 0.2 s again, so 0.5 s later it stands at 0.3 s; had it simply
    // gone on, it would be past 2 s.
    EXPECT_NEAR(source(MusicManager::kAdventure).Time(), 0.3, 0.02);
}

// --- fades ---

TEST_F(MusicFixture, NewPlaceFadesInAndTheOthersFadeOutAndStop) {
    music().PlayMainMusic();
    Seconds(2.0);
    EXPECT_NEAR(source(MusicManager::kHome).volume(), 1.0f, 1e-6);

    music().PlayAdvMusic();
    const double start = w->world().Clock().RealtimeSinceStartup();
    // Steps to a moment counted from the switch, not from the last check, so the single frame
    // below and any rounding of earlier waits do not add up.
    auto until = [&](double since) {
        Seconds(start + since - w->world().Clock().RealtimeSinceStartup());
    };
    const float homeBefore = source(MusicManager::kHome).volume();
    w->engine.StepFrames(1);
    EXPECT_LT(source(MusicManager::kHome).volume(), homeBefore);
    until(0.25);
    // The old track fades out over half a second: half volume at 0.25 s, and stopped by 0.55 s.
    EXPECT_NEAR(source(MusicManager::kHome).volume(), 0.5f, 0.05f);
    EXPECT_TRUE(source(MusicManager::kHome).IsPlaying());
    until(0.55);
    EXPECT_FALSE(source(MusicManager::kHome).IsPlaying());

    // Adventure: to 0.85 over 1.275 s, overshooting by at most a frame's share.
    until(1.2);
    EXPECT_LT(source(MusicManager::kAdventure).volume(), 0.85f);
    until(1.35);
    const float settled = source(MusicManager::kAdventure).volume();
    EXPECT_GE(settled, 0.85f);
    // The fade rises by 1 / 1.5 a second, so one frame adds about 0.011 and the volume can end at
    // about 0.861 at most.
    EXPECT_LE(settled, 0.85f + kFrame / 1.5 + 1e-4);
    until(3.0);
    // The small overshoot is kept, not corrected: once the fade has ended the volume must stay
    // exactly as it was.
    EXPECT_EQ(source(MusicManager::kAdventure).volume(), settled);
}

TEST_F(MusicFixture, FadeInRisesOverItsTimeFromTheFrameAfterTheCall) {
    music().PlayMainMusic();
    engine::AudioSource& home = source(MusicManager::kHome);
    // A value that stands out, to show that starting a fade leaves the volume alone until the next
    // frame.
    home.SetVolume(0.42f);
    music().FadeSoundOn(MusicManager::kHome, 1.5f, 0.0f, 1.0f);
    EXPECT_EQ(home.volume(), 0.42f);  // not yet written
    w->engine.StepFrames(1);
    EXPECT_NEAR(home.volume(), kFrame / 1.5, 1e-5);
    Seconds(0.75);
    // 0.75 s of a 1.5 s fade is half the way, plus the one frame already stepped: about 0.511.
    EXPECT_NEAR(home.volume(), 0.5 + kFrame / 1.5, 0.02);
}

struct FadeSpeedCase {
    float timeScale;
    double realSeconds;  // until the home music is at full volume
};

class FadeSpeed : public MusicFixture, public ::testing::WithParamInterface<FadeSpeedCase> {};

// The fade needs 1.5 s of game time, which passes in 0.75 real seconds at double speed. The volume
// is checked 0.1 s before that point and 0.02 s after it.
TEST_P(FadeSpeed, FadesRunInScaledGameTime) {
    w->world().Clock().SetTimeScale(GetParam().timeScale);
    music().PlayMainMusic();
    Seconds(GetParam().realSeconds - 0.1);
    EXPECT_LT(source(MusicManager::kHome).volume(), 1.0f);
    Seconds(0.12);
    EXPECT_GE(source(MusicManager::kHome).volume(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Speeds, FadeSpeed,
                         ::testing::Values(FadeSpeedCase{1.0f, 1.5}, FadeSpeedCase{2.0f, 0.75}));

TEST_F(MusicFixture, FadesStandStillWhileTheGameIsPaused) {
    music().PlayMainMusic();
    Seconds(0.5);
    // Unlike the start delay, which counts real time, the fade has to stop where it is when the
    // time scale is zero.
    const float at = source(MusicManager::kHome).volume();
    w->world().Clock().SetTimeScale(0.0f);
    Seconds(3.0);
    EXPECT_EQ(source(MusicManager::kHome).volume(), at);
    EXPECT_TRUE(source(MusicManager::kHome).IsPlaying());  // the track itself goes on
}

TEST_F(MusicFixture, QuickReturnHomeKeepsTheNewHomeTrackPlaying) {
    // The adventure switch fades the home source out; a return within that fade must not
    // let the old fade stop the home track that was just started again.
    music().PlayMainMusic();
    Seconds(2.0);
    music().PlayAdvMusic();
    // Leaves the half-second fade-out of the home source with about 0.3 s to run when the player
    // returns.
    Seconds(0.2);
    music().PlayMainMusic();
    Seconds(3.0);
    EXPECT_TRUE(source(MusicManager::kHome).IsPlaying());
    EXPECT_GE(source(MusicManager::kHome).volume(), 1.0f);
    EXPECT_FALSE(source(MusicManager::kAdventure).IsPlaying());
}

TEST_F(MusicFixture, FadesGoOnAcrossSceneChanges) {
    w->world().RegisterScene("GamePlayPuzzle", [](engine::World&) {});
    music().PlayPuzzleMusic(1);
    Seconds(0.5);
    w->engine.LoadScene("GamePlayPuzzle");
    // With the 0.5 s before the load this makes 1.7 s, enough for the 1.5 s fade only if the scene
    // change neither stopped nor restarted it.
    Seconds(1.2);
    EXPECT_GE(source(MusicManager::kPuzzle).volume(), 1.0f);
}

// --- ducking ---

TEST_F(MusicFixture, EndOfLevelDucksThePuzzleMusicToATenth) {
    music().PlayPuzzleMusic(3);
    Seconds(2.0);
    music().OnEndLevel();
    w->engine.StepFrames(1);
    // The duck starts from silence and climbs to 0.1, instead of sinking from full volume, so
    // after one frame the level is still close to zero.
    EXPECT_LT(source(MusicManager::kPuzzle).volume(), 0.02f);  // drops at once
    Seconds(0.2);
    const float ducked = source(MusicManager::kPuzzle).volume();
    EXPECT_GE(ducked, 0.1f);
    EXPECT_LE(ducked, 0.1f + kFrame + 1e-4);
    Seconds(5.0);
    // Nothing raises the music again by itself; it stays ducked until the next level starts it.
    EXPECT_EQ(source(MusicManager::kPuzzle).volume(), ducked);
    EXPECT_TRUE(source(MusicManager::kPuzzle).IsPlaying());

    music().PlayPuzzleMusic(4);  // the next level brings it back
    Seconds(2.0);
    EXPECT_GE(source(MusicManager::kPuzzle).volume(), 1.0f);
}

TEST_F(MusicFixture, EndOfLevelEarlyInTheFadeInStillHoldsTheDuck) {
    music().PlayPuzzleMusic(3);
    // The fade-in is only a third done. If the duck did not replace it, it would go on raising the
    // volume to 1 after the level had ended.
    Seconds(0.5);
    music().OnEndLevel();
    Seconds(3.0);
    EXPECT_LE(source(MusicManager::kPuzzle).volume(), 0.1f + kFrame + 1e-4);
}

TEST_F(MusicFixture, DuckingIgnoresTheMusicSwitch) {
    music().PlayPuzzleMusic(3);
    Seconds(2.0);
    // The source is paused from here on, but its volume must still come down, so that the music
    // does not return at full level.
    music().OffMusic();
    music().OnEndLevel();
    Seconds(0.5);
    EXPECT_LE(source(MusicManager::kPuzzle).volume(), 0.1f + kFrame + 1e-4);
}

// --- the music switch ---

TEST_F(MusicFixture, MusicIsOnWhenTheSettingWasNeverWritten) {
    // The stored value is 1 for off and 0 for on, so a missing key has to mean the same as 0.
    EXPECT_FALSE(store().HasKey(KeySave::Music));
    EXPECT_FALSE(music().mute);
}

TEST_F(MusicFixture, SwitchingOffPausesAndOnResumesOnlyWhatWasPlaying) {
    music().PlayMainMusic();
    Seconds(2.0);
    music().OffMusic();
    EXPECT_TRUE(music().mute);
    EXPECT_EQ(store().GetInt(KeySave::Music), 1);
    EXPECT_TRUE(source(MusicManager::kHome).IsPaused());
    const double at = source(MusicManager::kHome).Time();
    Seconds(1.0);
    EXPECT_EQ(source(MusicManager::kHome).Time(), at);

    music().PlayAdvMusic();  // changing place while off starts nothing
    Seconds(1.0);
    EXPECT_EQ(Track(MusicManager::kAdventure), "");
    EXPECT_EQ(source(MusicManager::kHome).Time(), at);

    // Muting the sources is separate from the music switch; switching on has to undo both, or the
    // track would run on unheard.
    music().MuteAllMusic();
    music().OnMusic();
    EXPECT_FALSE(music().mute);
    EXPECT_EQ(store().GetInt(KeySave::Music), 0);
    EXPECT_FALSE(source(MusicManager::kHome).mute());
    EXPECT_TRUE(source(MusicManager::kHome).IsPlaying());
    EXPECT_FALSE(source(MusicManager::kAdventure).IsPlaying());
    Seconds(0.5);
    EXPECT_NEAR(source(MusicManager::kHome).Time(), at + 0.5, 0.02);
    // Listens to the mix itself, since a source can report that it is playing and still give no
    // sound.
    EXPECT_GT(PeakOf(w->Listen()), 0.0f);
}

TEST_F(MusicFixture, OffAtLaunchLeavesTheGameSilentUntilTheNextChangeOfPlace) {
    Relaunch();
    // Written between Relaunch and Wake, because the player takes its switch from the store as it
    // wakes.
    store().SetInt(KeySave::Music, 1);
    Wake();
    EXPECT_TRUE(music().mute);
    music().PlayMainMusic();
    // Switching on resumes paused tracks only. PlayMainMusic started nothing while the switch was
    // off, so there is nothing to resume.
    music().OnMusic();
    Seconds(1.0);
    for (size_t i = 0; i < 3; ++i) EXPECT_FALSE(source(i).IsPlaying()) << i;
    music().PlayAdvMusic();
    Seconds(0.5);
    EXPECT_TRUE(source(MusicManager::kAdventure).IsPlaying());
}

TEST_F(MusicFixture, SwitchIsKeptAcrossALaunch) {
    // The process id keeps test processes running at the same time out of each other's folder; a
    // folder left by an earlier run is removed first.
    const auto dir =
        std::filesystem::temp_directory_path() / ("latch_music_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    Relaunch(engine::EngineDef{.dataDir = dir});
    Wake();
    music().OffMusic();
    Relaunch(engine::EngineDef{.dataDir = dir});
    Wake();
    EXPECT_TRUE(music().mute);
    music().OnMusic();
    Relaunch(engine::EngineDef{.dataDir = dir});
    Wake();
    EXPECT_FALSE(music().mute);
    // The engine has to go before its folder is removed, as it holds the store file open.
    w.reset();
    std::filesystem::remove_all(dir);
}

// --- hooks ---

// An advert service that only remembers the music hook.
class HookOnlyAds final : public engine::AdService {
  public:
    MusicPauseHook hook;
    bool IsRewardedVideoAvailable() const override { return false; }
    bool ShowRewardedVideo(RewardCallback) override { return false; }
    bool IsShowingRewardedVideo() const override { return false; }
    void RequestInterstitial() override {}
    int InterstitialCounter() const override { return 0; }
    void SetInterstitialCounter(int) override {}
    bool IsShowingInterstitial() const override { return false; }
    void ShowBanner() override {}
    void HideBanner() override {}
    bool IsBannerVisible() const override { return false; }
    void SetAdsAvailable(bool) override {}
    bool AdsAvailable() const override { return true; }
    // Keeps the player's hook so that the test can play the advert's part: true when an advert
    // opens, false when it closes.
    void SetMusicPauseHook(MusicPauseHook h) override { hook = std::move(h); }
    void DrawOverlay(engine::DrawList&) const override {}
    bool TapAt(engine::Vec2) override { return false; }
};

TEST_F(MusicFixture, WakingMakesTheWorldsMusicPlayerAndFillsTheAdvertHook) {
    Relaunch();
    HookOnlyAds ads;
    // The service must be in place before Wake, since the player hands over its hook while waking.
    w->world().GetServices().Set<engine::AdService>(&ads);
    EXPECT_EQ(w->world().GetServices().Get<MusicPlayer>(), nullptr);
    Wake();
    MusicPlayer* player = w->world().GetServices().Get<MusicPlayer>();
    ASSERT_EQ(player, static_cast<MusicPlayer*>(&music()));
    ASSERT_TRUE(ads.hook);

    player->PlayPuzzleMusic(0);
    EXPECT_EQ(Track(MusicManager::kPuzzle), "MusicPuzzle2");
    Seconds(2.0);
    ads.hook(true);  // an interstitial shows
    EXPECT_TRUE(source(MusicManager::kPuzzle).IsPaused());
    ads.hook(false);
    EXPECT_TRUE(source(MusicManager::kPuzzle).IsPlaying());

    music().OffMusic();  // switched off: the advert closing leaves it off
    ads.hook(true);
    ads.hook(false);
    EXPECT_TRUE(source(MusicManager::kPuzzle).IsPaused());

    w->world().Destroy(music().GetObject());
    w->engine.StepFrames(1);
    // The destroyed player is no longer the World's: a call to it is skipped.
    EXPECT_EQ(w->world().GetServices().Get<MusicPlayer>(), nullptr);
    PlayMusic(w->world(), "OnEndLevel");
    // The advert service still holds the hook after the player is gone, so a late call must do no
    // harm.
    ads.hook(false);
    // ads is a local and ends before the engine does, so the World must not keep a pointer to it.
    w->world().GetServices().Set<engine::AdService>(nullptr);
}

TEST_F(MusicFixture, NamedOperationsRunAndUnknownNamesAreRefused) {
    EXPECT_TRUE(music().Call("PlayAdvMusic"));
    EXPECT_EQ(Track(MusicManager::kAdventure), "MusicAdventure0");
    EXPECT_FALSE(music().Call("PlayLoudMusic"));
}

// --- life across scenes ---

TEST_F(MusicFixture, OnePlayerSurvivesScenesAndALaterCopyRemovesItself) {
    MusicManager* first = &music();
    // Each load of this scene makes another player. The copy must notice the living one and remove
    // itself, leaving the first in place with its track still playing.
    w->world().RegisterScene("MainMenu", [](engine::World& world) {
        world.CreateObject("MusicManager")->AddComponent<MusicManager>();
    });
    music().PlayMainMusic();
    w->engine.LoadScene("MainMenu");
    Seconds(1.0);
    EXPECT_EQ(&music(), first);
    EXPECT_EQ(w->world().FindObjectsOfType<MusicManager>().size(), 1u);
    EXPECT_TRUE(source(MusicManager::kHome).IsPlaying());
    EXPECT_EQ(MusicManager::Instance(w->world()), first);
}

}  // namespace
}  // namespace game
