// The bank's mechanics on small recipes of the test's own: effects made at once, music made
// in the background, lazily or eagerly, names looked up exactly, clips that outlive it, and
// the cache folder that keeps what one launch rendered for the next.

#include "engine/audio/clip_bank.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "engine/log/log.h"

namespace engine {
namespace {

// The recipes give the same samples at each call, which lets a test call one directly and compare
// the result with the bank's clip.
std::vector<float> Beep() {
    return synth::RenderTone({.frequency = 880.0f, .gate = 0.02f});
}
std::vector<float> Buzz() {
    return synth::RenderTone({.wave = synth::Wave::Square, .frequency = 110.0f, .gate = 0.05f});
}
// One note on each of eight beats, pitches 60 to 67, which fills the 4 * 2 beats of the tracks
// that use it.
void Tune(synth::Sequence& s) {
    for (int beat = 0; beat < 8; ++beat)
        s.AddNote({.wave = synth::Wave::Triangle}, beat, 1, 60 + beat);
}

// No cache folder is set, so effects can be compared as floats rather than within a 16-bit step.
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
    // 8 beats at 240 a minute take 2 seconds.
    EXPECT_NEAR(tune->LengthSeconds(), 2 * 4 * 60.0 / 240.0, 1e-3);  // known before rendering
    bank.WaitForMusic();
    EXPECT_TRUE(tune->IsReady());
    EXPECT_TRUE(bank.Find("tune2")->IsReady());
}

TEST(ClipBankTest, UnknownNamesReturnNoneAndAreLoggedOnce) {
    ClipBank bank(Fixture(MusicMode::Lazy));
    // Set up after the bank, so that the counts cover the lookups alone.
    log::ScopedLogCapture capture;
    EXPECT_EQ(bank.Find("NoSuchClip"), nullptr);
    EXPECT_EQ(bank.Find("NoSuchClip"), nullptr);
    EXPECT_EQ(bank.Find("AnotherMissing"), nullptr);
    EXPECT_EQ(bank.Find("Beep"), nullptr);  // names are exact
    EXPECT_EQ(capture.Count("NoSuchClip"), 1);
    EXPECT_EQ(capture.Count("AnotherMissing"), 1);
}

TEST(ClipBankTest, TwoRecipesOfOneNameAreReported) {
    // Must exist before the bank, as the clash is reported while the bank is being made.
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

// The eager bank serves as the measure: a silent track must have the same number of frames, so
// that playback ends or loops where the real one would.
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
        // In Background mode the lookup may return a clip that is still pending; holding the
        // pointer keeps it alive after the bank.
        track = bank.Find("tune2");
    }
    // Either rendered before the bank went or left pending; both are safe to read.
    EXPECT_GT(track->frames(), 0);
    // A rendered clip may hold a sound here, so its value is not checked; a pending one must read
    // as 0.
    EXPECT_FLOAT_EQ(track->IsReady() ? 0.0f : track->Sample(100), 0.0f);
}

// --- the cache folder: what a launch made, the next one reads ---

// A cached bank holds its effects as 16-bit samples.
constexpr float kPcm16Step = 1.0f / 32767.0f;

// These count the calls of the recipes, which is how the tests tell a rendering from a read of the
// cache. They are atomic because a recipe may run on the bank's background thread.
std::atomic<int> tuneRenders{0};
std::atomic<int> beepRenders{0};
std::atomic<bool> slowComposed{false};

// Only the bank calls this one; the tests compare against plain Beep, which leaves the count
// alone.
std::vector<float> CountedBeep() {
    ++beepRenders;
    return Beep();
}
void CountedTune(synth::Sequence& s) {
    ++tuneRenders;
    Tune(s);
}
// Minutes of rendering: long notes, a couple of hundred thousand of them. A bank that waited
// for it on the way out would sit in its destructor for those minutes.
void SlowTune(synth::Sequence& s) {
    slowComposed = true;
    // Start beats wrap at 32, the length of the track, so the notes pile up on one another instead
    // of running on.
    for (int note = 0; note < 200000; ++note)
        s.AddNote({.wave = synth::Wave::Saw}, note % 32, 8, 40.0f + static_cast<float>(note % 30));
}

// Copies frames() values, which is the whole of a one-channel clip; a clip that is missing,
// pending or not 16-bit gives an empty result.
std::vector<int16_t> SamplesOf(const ClipPtr& clip) {
    if (!clip || !clip->IsReady() || !clip->IsPcm16()) return {};
    return {clip->Pcm16Data(), clip->Pcm16Data() + clip->frames()};
}

class ClipBankCacheTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A folder of its own: another build may run this test at the same time.
        std::string pattern =
            (std::filesystem::temp_directory_path() / "latch-clip-cache-XXXXXX").string();
        // mkdtemp writes the chosen name over the X's in the string itself, so `pattern` is the
        // real path afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        tuneRenders = 0;
        beepRenders = 0;
        slowComposed = false;
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // Banks made with the same two versions share what the folder holds; a test passes other
    // numbers to act as a changed synthesiser or changed recipes.
    ClipBankDef Def(MusicMode music = MusicMode::Lazy, uint32_t synthVersion = 7,
                    uint32_t recipesVersion = 3) const {
        return {
            .music = music,
            .effects = {{"beep", CountedBeep}, {"buzz", Buzz}},
            .tracks = {{"tune", {240.0f, 4, 2}, CountedTune}, {"slow", {60.0f, 4, 8}, SlowTune}},
            .cacheDir = dir_,
            .synthVersion = synthVersion,
            .recipesVersion = recipesVersion};
    }
    // The tune as a first launch renders it (and caches it).
    std::vector<int16_t> FirstLaunchTune() const {
        // The bank is gone on return, so what a later bank reuses comes from the folder, not from
        // memory.
        ClipBank bank(Def());
        return SamplesOf(bank.Find("tune"));
    }

    std::filesystem::path dir_;
};

TEST_F(ClipBankCacheTest, WhatOneLaunchRendersTheNextReadsFromTheCache) {
    const std::vector<int16_t> rendered = FirstLaunchTune();
    // SamplesOf gives an empty result for an unusable clip, and two empty results would compare
    // equal below and prove nothing.
    ASSERT_FALSE(rendered.empty());
    EXPECT_EQ(tuneRenders, 1);
    EXPECT_EQ(beepRenders, 1);
    EXPECT_TRUE(std::filesystem::is_regular_file(dir_ / "tune.clip"));
    EXPECT_FALSE(std::filesystem::exists(dir_ / "slow.clip")) << "nobody asked for it";

    for (MusicMode mode : {MusicMode::Lazy, MusicMode::Background}) {
        ClipBank bank(Def(mode));
        const ClipPtr tune = bank.Find("tune");
        // A Background lookup may return before the clip is filled; after a Lazy one there is
        // nothing left to wait for.
        tune->WaitUntilReady();
        EXPECT_EQ(SamplesOf(tune), rendered);
        EXPECT_NEAR(bank.Find("beep")->Sample(100), Beep()[100], kPcm16Step);
        EXPECT_NEAR(bank.Find("buzz")->Sample(200), Buzz()[200], kPcm16Step);
    }
    EXPECT_EQ(tuneRenders, 1) << "the cached tune is not rendered again";
    EXPECT_EQ(beepRenders, 1) << "nor are the cached effects";
}

TEST_F(ClipBankCacheTest, AnotherSynthesiserOrRecipesVersionRendersAgain) {
    const std::vector<int16_t> rendered = FirstLaunchTune();
    struct Case {
        uint32_t synth, recipes;
    };
    int renders = 1;
    // Each case changes one number against what the folder then holds: 7/3 becomes 8/3, and that
    // becomes 8/4.
    for (const Case c : {Case{8, 3}, Case{8, 4}}) {
        {
            log::ScopedLogCapture capture;
            ClipBank bank(Def(MusicMode::Lazy, c.synth, c.recipes));
            EXPECT_EQ(SamplesOf(bank.Find("tune")), rendered);
            // The outdated file costs exactly one rendering, so the count goes to 2, then 3.
            EXPECT_EQ(tuneRenders, ++renders) << c.synth << "/" << c.recipes;
            EXPECT_TRUE(capture.Contains((dir_ / "tune.clip").string()));
            EXPECT_TRUE(capture.Contains(
                fmt::format("this is synthesiser {} with recipes {}", c.synth, c.recipes)));
        }
        ClipBank again(Def(MusicMode::Lazy, c.synth, c.recipes));
        again.Find("tune");
        EXPECT_EQ(tuneRenders, renders) << "cached again under the new version";
    }
    // One for the first launch and one for each version change; the banks named `again` took the
    // effects from the cache.
    EXPECT_EQ(beepRenders, 3);
}

TEST_F(ClipBankCacheTest, ADamagedCacheFileIsLoggedAndMadeAgainNeverPlayed) {
    const std::vector<int16_t> rendered = FirstLaunchTune();
    const std::filesystem::path file = dir_ / "tune.clip";
    const std::filesystem::path effects = dir_ / "effects.clip";
    auto flipLastByte = [](const std::filesystem::path& path) {
        std::fstream io(path, std::ios::in | std::ios::out | std::ios::binary);
        io.seekg(-1, std::ios::end);
        const char last = static_cast<char>(io.get());
        // Reading moved the position past the last byte, so this returns to it; a stream also
        // needs a seek between reading and writing.
        io.seekp(-1, std::ios::end);
        // XOR with a value other than 0 is sure to change the byte.
        io.put(static_cast<char>(last ^ 0x5a));
    };
    struct Case {
        const char* damage;
        std::function<void(const std::filesystem::path&)> apply;
    };
    const Case cases[] = {
        {"a flipped sample byte", flipLastByte},
        {"cut short",
         [](const std::filesystem::path& path) {
             std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);
         }},
        {"cut inside the header",
         [](const std::filesystem::path& path) { std::filesystem::resize_file(path, 14); }},
        {"bytes after the samples",
         [](const std::filesystem::path& path) {
             std::ofstream(path, std::ios::app | std::ios::binary) << "more";
         }},
        {"not a cache file",
         [](const std::filesystem::path& path) { std::ofstream(path) << "noise noise noise"; }},
    };
    int renders = tuneRenders;
    int beeps = beepRenders;
    for (const Case& c : cases) {
        // Both files are whole at this point, written by the first launch or by the round before,
        // so a round meets only its own damage.
        c.apply(file);
        c.apply(effects);
        {
            log::ScopedLogCapture capture;
            ClipBank bank(Def());
            EXPECT_EQ(SamplesOf(bank.Find("tune")), rendered) << c.damage;
            EXPECT_NEAR(bank.Find("beep")->Sample(100), Beep()[100], kPcm16Step) << c.damage;
            EXPECT_EQ(tuneRenders, ++renders) << c.damage;
            EXPECT_EQ(beepRenders, ++beeps) << c.damage;
            EXPECT_TRUE(capture.Contains(file.string() + " is damaged")) << c.damage;
            EXPECT_TRUE(capture.Contains(effects.string() + " is damaged")) << c.damage;
        }
        // One more launch, with no new damage, must find both files usable: neither count moves.
        ClipBank repaired(Def());
        repaired.Find("tune");
        EXPECT_EQ(tuneRenders, renders) << c.damage << ": the file was written again";
        EXPECT_EQ(beepRenders, beeps) << c.damage;
    }
}

TEST_F(ClipBankCacheTest, LeavingDuringARenderDoesNotWaitForIt) {
    ClipPtr slow;
    {
        ClipBank bank(Def(MusicMode::Background));
        // Waits until the recipe has been entered, so the bank is destroyed with the slow track
        // under way rather than still queued.
        slow = bank.Find("slow");
        while (!slowComposed) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The held clip stays pending after the bank is gone and reads as silence.
    EXPECT_FALSE(slow->IsReady());
    EXPECT_FLOAT_EQ(slow->Sample(1000), 0.0f);
    // A rendering broken off must leave neither its cache file nor a temporary one behind.
    EXPECT_FALSE(std::filesystem::exists(dir_ / "slow.clip"));
    for (const auto& entry : std::filesystem::directory_iterator(dir_))
        EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << entry.path();
}

}  // namespace
}  // namespace engine
