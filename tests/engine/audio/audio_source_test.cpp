/*
 * Checks an AudioSource by what comes out of its mixer: a test plays clips of known sample values,
 * pulls an exact number of frames and compares them. No device or clock is involved; playback
 * moves only when a test pulls, so frame counts stand for time. RampClip holds (n + 1) / 1000 at
 * frame n, which makes a sample tell its position, while ConstantClip gives levels that can be
 * added up by hand.
 */
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include "engine/log/log.h"
#include "mixer_test_util.h"

namespace engine {
namespace {

using testing::ConstantClip;
using testing::PullLeft;
using testing::RampClip;

class AudioSourceTest : public ::testing::Test {
  protected:
    // Declared before source_, which is built on it and must be destroyed first.
    AudioMixer mixer_;
    AudioSource source_{mixer_};
};

TEST_F(AudioSourceTest, OneShotsOverlapAndNothingIsStopped) {
    source_.SetClip(ConstantClip(0.1f, 1000));
    source_.Play();
    source_.PlayOneShot(ConstantClip(0.25f, 100));
    source_.PlayOneShot(ConstantClip(0.25f, 200), 0.5f);
    // The one-shots last 100 and 200 frames and the clip 1000, so 300 frames pass both ends.
    const auto out = PullLeft(mixer_, 300);
    EXPECT_FLOAT_EQ(out[0], 0.1f + 0.25f + 0.125f);  // all three at once
    EXPECT_FLOAT_EQ(out[150], 0.1f + 0.125f);        // the first one-shot has ended
    EXPECT_FLOAT_EQ(out[250], 0.1f);                 // the main clip goes on alone
    EXPECT_TRUE(source_.IsPlaying());
}

TEST_F(AudioSourceTest, VolumeAndMuteApplyAtOnceToEverything) {
    struct Case {
        float volume;
        bool mute;
        float expected;  // main 0.2 plus a one-shot 0.4 at scale 0.5
    };
    const Case cases[] = {{1.0f, false, 0.4f},
                          {0.5f, false, 0.2f},
                          {1.0f, true, 0.0f},
                          {0.0f, false, 0.0f},
                          {3.0f, false, 0.4f} /* clamped to 1 */,
                          {-1.0f, false, 0.0f} /* clamped to 0 */};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "volume " << c.volume << " mute " << c.mute);
        AudioSource source(mixer_);
        source.SetClip(ConstantClip(0.2f, 1000));
        source.Play();
        source.PlayOneShot(ConstantClip(0.4f, 1000), 0.5f);
        EXPECT_FLOAT_EQ(PullLeft(mixer_, 10)[9], 0.4f);  // before: full volume
        source.SetVolume(c.volume);
        source.SetMute(c.mute);
        // Sample 0 is the one checked, so the new level must hold from the very next frame, with
        // no fade.
        EXPECT_FLOAT_EQ(PullLeft(mixer_, 10)[0], c.expected);
        source.Stop();
    }
}

TEST_F(AudioSourceTest, MutedSourceKeepsMovingAndIsHeardAgainWhereItWouldBe) {
    source_.SetClip(RampClip(1000));
    source_.SetLoop(true);
    source_.Play();
    PullLeft(mixer_, 100);
    source_.SetMute(true);
    // Muted frames still count: 100 heard plus 200 silent put the ramp at frame 300.
    EXPECT_FLOAT_EQ(PullLeft(mixer_, 200)[199], 0.0f);
    source_.SetMute(false);
    EXPECT_FLOAT_EQ(PullLeft(mixer_, 1)[0], 301.0f / 1000.0f);  // frame 300, not frame 100
}

TEST_F(AudioSourceTest, PauseHoldsThePositionAndUnPauseGoesOn) {
    source_.SetClip(RampClip(1000));
    source_.Play();
    source_.PlayOneShot(ConstantClip(0.5f, 200));
    PullLeft(mixer_, 100);
    source_.Pause();
    EXPECT_FALSE(source_.IsPlaying());
    EXPECT_TRUE(source_.IsPaused());
    // Paused frames do not count, so the 500 pulled here leave both voices at frame 100.
    EXPECT_FLOAT_EQ(PullLeft(mixer_, 500)[499], 0.0f);
    source_.UnPause();
    const auto out = PullLeft(mixer_, 150);
    EXPECT_FLOAT_EQ(out[0], 101.0f / 1000.0f + 0.5f);  // both resume at frame 100
    EXPECT_FLOAT_EQ(out[120], 221.0f / 1000.0f);       // the one-shot ended at its frame 200
    // The time is that of the main clip: 100 frames before the pause and 150 after it.
    EXPECT_NEAR(source_.Time(), 250.0 / kSampleRate, 1e-9);
}

TEST_F(AudioSourceTest, StopEndsTheClipAndEveryOneShot) {
    source_.SetClip(ConstantClip(0.1f, 1000));
    source_.SetLoop(true);
    source_.Play();
    source_.PlayOneShot(ConstantClip(0.2f, 1000));
    source_.PlayOneShot(ConstantClip(0.3f, 1000));
    source_.Stop();
    EXPECT_FALSE(source_.IsPlaying());
    EXPECT_EQ(mixer_.ActiveVoices(), 0u);
    EXPECT_FLOAT_EQ(PullLeft(mixer_, 10)[0], 0.0f);
}

TEST_F(AudioSourceTest, IsPlayingEndsOnTheFrameTheClipEnds) {
    // Both ways of playing: the assigned clip and a lone one-shot.
    for (bool oneShot : {false, true}) {
        SCOPED_TRACE(oneShot ? "one-shot" : "clip");
        AudioSource source(mixer_);
        const ClipPtr clip = ConstantClip(0.5f, 100);
        if (oneShot) {
            source.PlayOneShot(clip);
        } else {
            source.SetClip(clip);
            source.Play();
        }
        // Pulling one frame less than the clip holds shows that IsPlaying does not turn false
        // early.
        const auto out = PullLeft(mixer_, 99);
        EXPECT_FLOAT_EQ(out[98], 0.5f);
        EXPECT_TRUE(source.IsPlaying());
        const auto tail = PullLeft(mixer_, 2);
        EXPECT_FLOAT_EQ(tail[0], 0.5f);  // the 100th frame is still played
        EXPECT_FLOAT_EQ(tail[1], 0.0f);
        EXPECT_FALSE(source.IsPlaying());
    }
}

TEST_F(AudioSourceTest, LoopWrapsFrameExactAndNeverEnds) {
    constexpr int kFrames = 37;  // odd, so wraps fall inside mix buffers
    source_.SetClip(RampClip(kFrames));
    source_.SetLoop(true);
    source_.Play();
    std::vector<float> heard;
    // Uneven blocks, 180 frames in all: the wraps at 37, 111 and 148 fall inside a block, the one
    // at 74 between two.
    for (int block : {10, 64, 5, 100, 1}) {
        const auto out = PullLeft(mixer_, block);
        heard.insert(heard.end(), out.begin(), out.end());
    }
    for (size_t i = 0; i < heard.size(); ++i) {
        // Frame 36 reads 0.037 and frame 37 is back at 0.001, so a frame dropped or doubled at a
        // wrap shows up.
        ASSERT_FLOAT_EQ(heard[i], static_cast<float>(i % kFrames + 1) / 1000.0f) << "frame " << i;
    }
    EXPECT_TRUE(source_.IsPlaying());
    // Turning the loop off lets the current pass finish and then ends.
    source_.SetLoop(false);
    // 180 frames are four passes and 32 frames of the fifth; the 5 that remain fit within these
    // 37.
    PullLeft(mixer_, kFrames);
    EXPECT_FALSE(source_.IsPlaying());
}

TEST_F(AudioSourceTest, PlayRestartsAndAnotherClipStopsTheOldOne) {
    source_.SetClip(RampClip(1000));
    source_.Play();
    PullLeft(mixer_, 500);
    source_.Play();
    EXPECT_FLOAT_EQ(PullLeft(mixer_, 1)[0], 1.0f / 1000.0f);
    source_.SetClip(ConstantClip(0.3f, 1000));
    // Assigning a clip stops the old one but does not start the new one; that takes Play.
    EXPECT_FALSE(source_.IsPlaying());
    source_.SetClip(nullptr);
    source_.Play();  // nothing assigned: nothing plays, nothing breaks
    EXPECT_FALSE(source_.IsPlaying());
    source_.PlayOneShot(nullptr);
    EXPECT_EQ(mixer_.ActiveVoices(), 0u);
}

TEST_F(AudioSourceTest, StereoAndSixteenBitClipsMixLikeFloatMono) {
    source_.PlayOneShot(AudioClip::FromFloat("stereo", {0.25f, -0.5f, 0.25f, -0.5f}, 2));
    source_.PlayOneShot(AudioClip::FromPcm16("pcm", ToPcm16({0.5f, 0.5f})));
    std::vector<float> stereo(4);
    // Two frames, left and right interleaved. Left is 0.25 + 0.5 = 0.75 and right is -0.5 + 0.5 =
    // 0, as the mono clip goes to both sides. The tolerance below allows for 16-bit rounding.
    mixer_.Mix(stereo.data(), 2);
    EXPECT_NEAR(stereo[0], 0.75f, 1e-4f);
    EXPECT_NEAR(stereo[1], 0.0f, 1e-4f);
}

TEST_F(AudioSourceTest, LoudSumsAreClampedNotWrapped) {
    for (int i = 0; i < 5; ++i) source_.PlayOneShot(ConstantClip(0.5f, 10));
    EXPECT_FLOAT_EQ(PullLeft(mixer_, 1)[0], 1.0f);
    for (int i = 0; i < 5; ++i) source_.PlayOneShot(ConstantClip(-0.5f, 10));
    // The first five have 9 frames left and still sum to 2.5, so -2.5 more gives 0. Clamping the
    // first set to 1 before adding the second would end at -1.
    EXPECT_FLOAT_EQ(PullLeft(mixer_, 1)[0], 0.0f);  // the two sets cancel before the clamp
}

TEST_F(AudioSourceTest, TooManyOneShotsDropTheOldestWithOneWarning) {
    log::ScopedLogCapture capture;
    // Nothing is pulled meanwhile, so no one-shot ends by itself and each of the last 20 has to
    // push one out.
    for (size_t i = 0; i < AudioMixer::kMaxOneShotsPerSource + 20; ++i) {
        source_.PlayOneShot(ConstantClip(0.01f, 1000 + static_cast<int>(i)));
    }
    EXPECT_EQ(mixer_.ActiveVoices(), AudioMixer::kMaxOneShotsPerSource);
    EXPECT_EQ(capture.Count("replaces the oldest"), 1);  // a flood of drops is noted once
}

TEST_F(AudioSourceTest, BadNumbersAreRefusedAndLogged) {
    log::ScopedLogCapture capture;
    source_.SetVolume(0.5f);
    source_.SetVolume(std::nanf(""));
    EXPECT_FLOAT_EQ(source_.volume(), 0.5f);
    source_.PlayOneShot(ConstantClip(0.5f, 10, "nan-shot"), std::nanf(""));
    EXPECT_EQ(mixer_.ActiveVoices(), 0u);
    EXPECT_TRUE(capture.Contains("nan-shot"));
    EXPECT_EQ(capture.Count("not a number"), 2);
}

TEST_F(AudioSourceTest, PendingClipWaitsSilentAtItsStartUntilItsSamplesArrive) {
    auto pending = AudioClip::Pending("later", 4);
    source_.SetClip(pending);
    source_.Play();
    // 100 frames are far more than the clip's 4, so it would have ended if the wait counted as
    // playing time.
    EXPECT_FLOAT_EQ(PullLeft(mixer_, 100)[0], 0.0f);
    EXPECT_TRUE(source_.IsPlaying());
    pending->FillFloat({0.1f, 0.2f, 0.3f, 0.4f});
    // One frame more than the clip holds, so that its end is reached.
    const auto out = PullLeft(mixer_, 5);
    EXPECT_FLOAT_EQ(out[0], 0.1f);  // from its first frame, not 100 frames in
    EXPECT_FLOAT_EQ(out[3], 0.4f);
    EXPECT_FALSE(source_.IsPlaying());
}

TEST_F(AudioSourceTest, DestroyedAndMovedSourcesLeaveNothingBehind) {
    {
        AudioSource temporary(mixer_);
        temporary.PlayOneShot(ConstantClip(0.5f, 1000));
        // The playing one-shot goes with the move: there is still one voice, now owned by `moved`,
        // and it leaves the mixer when `moved` goes at the end of the block.
        AudioSource moved(std::move(temporary));
        temporary.Play();  // a moved-from source does nothing, safely
        EXPECT_FALSE(temporary.IsPlaying());
        EXPECT_TRUE(moved.IsPlaying());
        EXPECT_EQ(mixer_.ActiveVoices(), 1u);
    }
    EXPECT_EQ(mixer_.ActiveVoices(), 0u);
}

}  // namespace
}  // namespace engine
