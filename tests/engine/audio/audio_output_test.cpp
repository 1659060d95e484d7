#include "engine/audio/audio_output.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/audio/audio_source.h"
#include "engine/log/log.h"
#include "mixer_test_util.h"

namespace engine {
namespace {

using testing::ConstantClip;

constexpr double kFrame = 1.0 / 60.0;

class NullOutputTest : public ::testing::Test {
  protected:
    // Runs the frame loop for `seconds` of virtual time in 60 Hz steps.
    void Run(double seconds) {
        for (double t = 0.0; t + 1e-9 < seconds; t += kFrame) output_.Update(kFrame);
    }
    NullAudioOutput output_;
    AudioSource source_{output_.mixer()};
};

TEST_F(NullOutputTest, DelayedPlayStartsAfterTheDelay) {
    source_.SetClip(ConstantClip(0.5f, kSampleRate));  // one second
    source_.PlayDelayed(0.3);
    output_.Update(0.29);
    EXPECT_TRUE(source_.IsPlaying());  // waiting counts as playing
    EXPECT_DOUBLE_EQ(source_.Time(), 0.0);
    output_.Update(0.02);
    EXPECT_NEAR(source_.Time(), 0.01, 1.0 / kSampleRate);
    output_.Update(0.985);
    EXPECT_TRUE(source_.IsPlaying());
    output_.Update(0.01);
    EXPECT_FALSE(source_.IsPlaying());  // 0.3 s of delay plus the one-second clip
}

TEST_F(NullOutputTest, PositionsDoNotDependOnHowTimeIsCutUp) {
    NullAudioOutput other;
    AudioSource twin(other.mixer());
    for (AudioSource* s : {&source_, &twin}) {
        s->SetClip(ConstantClip(0.5f, 10 * kSampleRate));
        s->PlayDelayed(0.3);
    }
    Run(1.0);           // sixty frames
    other.Update(1.0);  // one long step
    EXPECT_NEAR(source_.Time(), 0.7, 2.0 / kSampleRate);
    EXPECT_NEAR(twin.Time(), 0.7, 1.0 / kSampleRate);
}

TEST_F(NullOutputTest, PauseHoldsADelayAndStopCancelsIt) {
    source_.SetClip(ConstantClip(0.5f, kSampleRate));
    source_.PlayDelayed(0.5);
    output_.Update(0.4);
    source_.Pause();
    output_.Update(5.0);
    source_.UnPause();
    output_.Update(0.2);
    EXPECT_NEAR(source_.Time(), 0.1, 1.0 / kSampleRate);  // 0.1 s of delay was left

    source_.PlayDelayed(0.5);
    source_.Stop();
    output_.Update(1.0);
    EXPECT_FALSE(source_.IsPlaying());
    EXPECT_EQ(output_.mixer().ActiveVoices(), 0u);
}

TEST_F(NullOutputTest, ClipsEndOnTimeAndLoopsNever) {
    AudioSource looped(output_.mixer());
    looped.SetClip(ConstantClip(0.5f, kSampleRate / 2));
    looped.SetLoop(true);
    looped.Play();
    source_.PlayOneShot(ConstantClip(0.5f, kSampleRate / 2));
    output_.Update(0.49);
    EXPECT_TRUE(source_.IsPlaying());
    output_.Update(0.02);
    EXPECT_FALSE(source_.IsPlaying());
    Run(100.0);
    output_.Update(3600.0);  // an hour in the background in one step
    EXPECT_TRUE(looped.IsPlaying());
    EXPECT_LT(looped.Time(), 0.5);
}

TEST_F(NullOutputTest, BadFrameTimesMoveNothing) {
    source_.SetClip(ConstantClip(0.5f, kSampleRate));
    source_.Play();
    output_.Update(-1.0);
    output_.Update(std::nan(""));
    output_.Update(std::numeric_limits<double>::infinity());
    EXPECT_DOUBLE_EQ(source_.Time(), 0.0);
}

TEST(OpenAudioOutputTest, WithoutADeviceFallsBackSilentlyWithOneLine) {
    {
        log::ScopedLogCapture capture;
        auto output = OpenAudioOutput({.device = false});
        EXPECT_EQ(output->Name(), "null");
        EXPECT_TRUE(capture.Lines().empty());  // asked for no device: nothing to report
    }
    log::ScopedLogCapture capture;
    auto output = OpenAudioOutput({.device = true, .driver = "no-such-driver"});
    EXPECT_EQ(output->Name(), "null");
    EXPECT_FALSE(output->IsAudible());
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_NE(capture.Lines()[0].text.find("playing silently"), std::string::npos);
}

// The device path end to end on SDL's dummy driver: the callback mixes on SDL's thread while
// this one edits sources, so clips must still end and nothing may race (run under sanitizers).
TEST(SdlAudioOutputTest, DummyDevicePlaysClipsToTheirEnd) {
    auto output = OpenAudioOutput({.device = true, .driver = "dummy"});
    if (!output->IsAudible()) GTEST_SKIP() << "SDL's dummy audio driver is not available";
    AudioSource source(output->mixer());
    source.SetClip(ConstantClip(0.2f, kSampleRate / 20));
    source.Play();
    for (int i = 0; i < 20; ++i) source.PlayOneShot(ConstantClip(0.01f, kSampleRate / 50));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (source.IsPlaying() && std::chrono::steady_clock::now() < deadline) {
        source.SetVolume(source.volume() > 0.5f ? 0.4f : 0.9f);
        output->Update(0.001);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_FALSE(source.IsPlaying());
}

}  // namespace
}  // namespace engine
