/*
 * Renders tones, filtered signals and loops into float buffers and judges them by measurement
 * rather than against stored samples. PitchHz counts zero crossings, Rms gives loudness, and the
 * loop tests compare the last sample with the first. Held supplies the plain tone the tests start
 * from, so a changed reading comes from the one property a test then alters. No state is shared
 * between tests.
 */
#include "engine/audio/synth.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/sequence.h"

namespace engine::synth {
namespace {

// Upward zero crossings per second over [from, to) seconds: the pitch of a periodic wave.
double PitchHz(const std::vector<float>& s, double from, double to) {
    // The range must lie inside the clip, as nothing checks it here. The loop starts at a + 1
    // because each step looks back one sample. At 441 Hz, 0.1 to 0.9 s holds about 353 crossings,
    // and one more or less moves the result by 1.25 Hz.
    const size_t a = static_cast<size_t>(from * kSampleRate);
    const size_t b = static_cast<size_t>(to * kSampleRate);
    int crossings = 0;
    for (size_t i = a + 1; i < b; ++i) crossings += (s[i - 1] < 0.0f && s[i] >= 0.0f) ? 1 : 0;
    return crossings / (to - from);
}

// A full-scale sine gives about 0.707 and a full-scale square 1. The max with 1 makes an empty
// clip return 0 instead of dividing by zero.
double Rms(const std::vector<float>& s) {
    double sum = 0.0;
    for (float v : s) sum += v * v;
    return std::sqrt(sum / std::max<size_t>(s.size(), 1));
}

// With no attack, decay or release and a sustain of 1, the level is 1 for the whole gate, so the
// samples show the bare wave.
ToneDef Held(Wave wave, float hz, float gate) {
    ToneDef tone;
    tone.wave = wave;
    tone.frequency = hz;
    tone.gate = gate;
    tone.envelope = {0.0f, 0.0f, 1.0f, 0.0f};
    tone.gain = 1.0f;
    return tone;
}

TEST(EnvelopeTest, FollowsAttackDecaySustainRelease) {
    const Envelope e{0.1f, 0.1f, 0.5f, 0.2f};
    struct Case {
        float t, gate, level;
    };
    // Half-way through the decay from 1 to 0.5 the level is 0.75. The gate closes at 1.0, so 1.1
    // is half-way through the 0.2 s release: 0.25. Time before the start is silent.
    const Case cases[] = {
        {-0.1f, 1.0f, 0.0f},
        {0.05f, 1.0f, 0.5f},
        {0.1f, 1.0f, 1.0f},
        {0.15f, 1.0f, 0.75f},
        {0.5f, 1.0f, 0.5f},
        {1.1f, 1.0f, 0.25f},
        {1.2f, 1.0f, 0.0f},
        {5.0f, 1.0f, 0.0f},
        // A gate closing mid-attack releases from where the level was, with no jump.
        {0.05f, 0.05f, 0.5f},
        {0.15f, 0.05f, 0.25f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(e.Level(c.t, c.gate), c.level, 1e-5f) << "t " << c.t << " gate " << c.gate;
    }
}

TEST(ToneTest, EveryWaveSoundsAtItsPitchAndSweepsReachTheirEnd) {
    // Noise is left out because it has no pitch to count.
    for (Wave wave : {Wave::Sine, Wave::Square, Wave::Triangle, Wave::Saw}) {
        SCOPED_TRACE(static_cast<int>(wave));
        ToneDef tone = Held(wave, 441.0f, 1.0f);
        const auto held = RenderTone(tone);
        EXPECT_NEAR(PitchHz(held, 0.1, 0.9), 441.0, 3.0);
        tone.endFrequency = 882.0f;
        tone.sweepTime = 0.5f;
        const auto swept = RenderTone(tone);
        // The pitch already climbs inside this window, so the expected value sits a little above
        // 441. One crossing in 0.05 s counts for 20 Hz, hence the wide tolerance.
        EXPECT_NEAR(PitchHz(swept, 0.0, 0.05), 450.0, 25.0);
        EXPECT_NEAR(PitchHz(swept, 0.6, 0.95), 882.0, 5.0);  // holds the end pitch
    }
}

TEST(ToneTest, SquareDutyAndNoiseSeedsShapeTheSound) {
    ToneDef square = Held(Wave::Square, 100.0f, 0.5f);
    square.duty = 0.25f;
    const auto pulse = RenderTone(square);
    const auto high = std::count_if(pulse.begin(), pulse.end(), [](float s) { return s > 0; });
    EXPECT_NEAR(static_cast<double>(high) / pulse.size(), 0.25, 0.01);

    ToneDef noise = Held(Wave::Noise, 0.0f, 0.1f);
    const auto a = RenderTone(noise);
    EXPECT_EQ(RenderTone(noise), a);  // same seed, same sound, every launch
    noise.seed = 2;
    EXPECT_NE(RenderTone(noise), a);
    // Guards against a noise wave that differs by seed but is nearly silent.
    EXPECT_GT(Rms(a), 0.4);
}

TEST(FilterTest, OnePoleFiltersPassTheirSideOfTheCutoff) {
    struct Case {
        float hz;
        bool lowPass;
        double minGain, maxGain;
    };
    // The test frequencies lie far from the 500 Hz cutoff on both sides. An ideal one-pole
    // low-pass keeps about 0.995 of 50 Hz and 0.06 of 8000 Hz, so the bounds leave room for the
    // filter's start-up and its discrete form.
    const Case cases[] = {
        {50.0f, true, 0.95, 1.01},
        {8000.0f, true, 0.0, 0.15},
        {50.0f, false, 0.0, 0.15},
        {8000.0f, false, 0.95, 1.01},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.hz << (c.lowPass ? " low-pass" : " high-pass"));
        auto signal = RenderTone(Held(Wave::Sine, c.hz, 0.5f));
        const double before = Rms(signal);
        if (c.lowPass) {
            LowPass(signal, 500.0f);
        } else {
            HighPass(signal, 500.0f);
        }
        const double gain = Rms(signal) / before;
        EXPECT_GE(gain, c.minGain);
        EXPECT_LE(gain, c.maxGain);
    }
}

TEST(LoopTest, NoteRingingPastTheEndOfASequenceWrapsToItsStart) {
    Sequence sequence({120.0f, 4, 1});  // one bar: two seconds
    ToneDef sine = Held(Wave::Sine, 440.0f, 0.1f);
    // At 120 beats a minute the note starts at 1.75 s and ends at 2.25 s, so its last quarter
    // second lands at the start of the loop.
    sequence.AddNote(sine, 3.5, 1.0, 69.0f);  // the last half beat and half a beat beyond
    const auto loop = sequence.Render(0.5f);
    ASSERT_EQ(loop.size(), static_cast<size_t>(2 * kSampleRate));
    EXPECT_GT(Rms({loop.begin(), loop.begin() + kSampleRate / 10}), 0.2);  // the tail, wrapped
    // Across the seam the sine just goes on: a step no bigger than a sine's step.
    const float maxStep = 2.0f * 3.1416f * 440.0f / kSampleRate * 0.5f;
    // A sine changes fastest at its zero crossing, by 2 pi f / rate times its amplitude per
    // sample. A larger step at the seam would be a click.
    EXPECT_LE(std::fabs(loop.front() - loop.back()), maxStep * 1.01f);
}

TEST(LoopTest, CloseLoopJoinsTheLastSampleToTheFirst) {
    // A sine with a fractional number of periods: played as a loop it would click.
    std::vector<float> raw = RenderTone(Held(Wave::Sine, 103.3f, 1.2f));
    const int64_t loopFrames = kSampleRate;
    // After 103.3 periods the sine stands near 0.95 while it began near 0. Without this gap the
    // check after CloseLoop would prove nothing.
    ASSERT_GT(std::fabs(raw[loopFrames - 1] - raw[0]), 0.3f);
    // The 1.2 s tone leaves 0.2 s beyond the loop point, more than the 0.1 s passed here. The
    // buffer is changed in place and cut to the loop length.
    CloseLoop(raw, loopFrames, kSampleRate / 10);
    ASSERT_EQ(raw.size(), static_cast<size_t>(loopFrames));
    const float maxStep = 2.0f * 3.1416f * 103.3f / kSampleRate;
    EXPECT_LE(std::fabs(raw.back() - raw.front()), maxStep);
}

}  // namespace
}  // namespace engine::synth
