// The bank's mechanics on small recipes of the test's own: effects made at once, music made
// in the background, lazily or eagerly, names looked up exactly, and clips that outlive it.

#include "engine/audio/clip_bank.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/log/log.h"

namespace engine {
namespace {

std::vector<float> Beep() {
    return synth::RenderTone({.frequency = 880.0f, .gate = 0.02f});
}
std::vector<float> Buzz() {
    return synth::RenderTone({.wave = synth::Wave::Square, .frequency = 110.0f, .gate = 0.05f});
}
void Tune(synth::Sequence& s) {
    for (int beat = 0; beat < 8; ++beat)
        s.AddNote({.wave = synth::Wave::Triangle}, beat, 1, 60 + beat);
}

ClipBankDef Fixture(MusicMode music) {
    return {.music = music,
            .effects = {{"beep", Beep}, {"buzz", Buzz}},
            .tracks = {{"tune", {240.0f, 4, 2}, Tune}, {"tune2", {120.0f, 4, 2}, Tune}}};
}

TEST(ClipBankTest, EffectsAreReadyAtOnceAndMusicIsPendingWithItsLength) {
    ClipBank bank(Fixture(MusicMode::Background));
    EXPECT_EQ(bank.EffectNames(), (std::vector<std::string>{"beep", "buzz"}));
    EXPECT_EQ(bank.MusicNames(), (std::vector<std::string>{"tune", "tune2"}));
    const ClipPtr beep = bank.Find("beep");
    ASSERT_NE(beep, nullptr);
    EXPECT_TRUE(beep->IsReady());
    EXPECT_EQ(beep->name(), "beep");
    EXPECT_EQ(beep->frames(), static_cast<int64_t>(Beep().size()));
    EXPECT_FLOAT_EQ(beep->Sample(100), Beep()[100]);
    const ClipPtr tune = bank.Find("tune");
    ASSERT_NE(tune, nullptr);
    EXPECT_NEAR(tune->LengthSeconds(), 2 * 4 * 60.0 / 240.0, 1e-3);  // known before rendering
    bank.WaitForMusic();
    EXPECT_TRUE(tune->IsReady());
    EXPECT_TRUE(bank.Find("tune2")->IsReady());
}

TEST(ClipBankTest, UnknownNamesReturnNoneAndAreLoggedOnce) {
    ClipBank bank(Fixture(MusicMode::Lazy));
    log::ScopedLogCapture capture;
    EXPECT_EQ(bank.Find("NoSuchClip"), nullptr);
    EXPECT_EQ(bank.Find("NoSuchClip"), nullptr);
    EXPECT_EQ(bank.Find("AnotherMissing"), nullptr);
    EXPECT_EQ(bank.Find("Beep"), nullptr);  // names are exact
    EXPECT_EQ(capture.Count("NoSuchClip"), 1);
    EXPECT_EQ(capture.Count("AnotherMissing"), 1);
}

TEST(ClipBankTest, TwoRecipesOfOneNameAreReported) {
    log::ScopedLogCapture capture;
    ClipBank bank({.effects = {{"beep", Beep}, {"beep", Buzz}}});
    EXPECT_EQ(capture.Count("two clip recipes are named 'beep'"), 1);
}

TEST(ClipBankTest, AnEmptyDefinitionMakesAnEmptyBank) {
    ClipBank bank(ClipBankDef{});
    EXPECT_TRUE(bank.EffectNames().empty());
    bank.WaitForMusic();
    log::ScopedLogCapture capture;
    EXPECT_EQ(bank.Find("beep"), nullptr);
}

TEST(ClipBankModesTest, LazyMusicIsReadyWhenFindReturns) {
    ClipBank bank(Fixture(MusicMode::Lazy));
    const ClipPtr track = bank.Find("tune2");
    ASSERT_NE(track, nullptr);
    EXPECT_TRUE(track->IsReady());
    EXPECT_EQ(bank.Find("tune2"), track);  // rendered once, then shared
}

TEST(ClipBankModesTest, EagerMusicIsReadyWhenTheBankIsMade) {
    ClipBank bank(Fixture(MusicMode::Eager));
    for (const std::string& name : bank.MusicNames())
        EXPECT_TRUE(bank.Find(name)->IsReady()) << name;
}

TEST(ClipBankModesTest, SilentMusicIsReadyAtOnceWithItsTrueLengthAndNoSound) {
    ClipBank silent(Fixture(MusicMode::Silent));
    ClipBank eager(Fixture(MusicMode::Eager));
    for (const std::string& name : eager.MusicNames()) {
        const ClipPtr quiet = silent.Find(name);
        const ClipPtr sound = eager.Find(name);
        ASSERT_NE(quiet, nullptr) << name;
        EXPECT_TRUE(quiet->IsReady()) << name;
        EXPECT_EQ(quiet->frames(), sound->frames()) << name;
        float loudest = 0.0f;
        for (int64_t f = 0; f < quiet->frames(); ++f)
            loudest = std::max(loudest, std::abs(quiet->Sample(f)));
        EXPECT_EQ(loudest, 0.0f) << name;
    }
    // Effects are short and still made in full.
    EXPECT_FLOAT_EQ(silent.Find("beep")->Sample(100), Beep()[100]);
    silent.WaitForMusic();  // nothing left to wait for
}

TEST(ClipBankModesTest, BankGoneMidRenderLeavesHeldClipsSafe) {
    ClipPtr track;
    {
        ClipBank bank(Fixture(MusicMode::Background));
        track = bank.Find("tune2");
    }
    // Either rendered before the bank went or left pending; both are safe to read.
    EXPECT_GT(track->frames(), 0);
    EXPECT_FLOAT_EQ(track->IsReady() ? 0.0f : track->Sample(100), 0.0f);
}

}  // namespace
}  // namespace engine
