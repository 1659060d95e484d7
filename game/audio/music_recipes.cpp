// The music: short chiptune loops built from one arranger. Each track names its key, chords,
// tempo and instruments; the arranger writes bass, arpeggio, melody and drums from them. The
// melody is drawn from a seeded generator per four-bar phrase, and phrases repeat (A A B A),
// which is what makes a generated tune sound composed rather than random.

#include <array>

#include "engine/audio/clip_recipe.h"
#include "engine/audio/effect_kit.h"
#include "game/audio/game_clips.h"

namespace game {

using namespace engine::synth;

// A namespace of its own: the build compiles several source files as one, and the other sound
// files use the same short names.
namespace music_tracks {
namespace {

constexpr int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};
constexpr int kMinor[7] = {0, 2, 3, 5, 7, 8, 10};

struct Style {
    int root = 60;  // midi note of the key
    bool minor = false;
    int chords[8] = {};  // scale degree (0-6) of each bar's chord, cycling
    int chordCount = 4;
    Wave lead = Wave::Triangle;
    float leadDuty = 0.5f;
    bool driving = false;  // eighth-note bass and a full drum kit
    bool hats = false;     // light hats for the calm tracks
    uint32_t seed = 1;
};

int ScaleNote(const Style& style, int degree) {
    const int* scale = style.minor ? kMinor : kMajor;
    int octave = degree >= 0 ? degree / 7 : (degree - 6) / 7;
    return style.root + scale[degree - octave * 7] + 12 * octave;
}

ToneDef Instrument(Wave wave, float duty, float gain, float release) {
    ToneDef tone;
    tone.wave = wave;
    tone.duty = duty;
    tone.gain = gain;
    tone.envelope = {0.006f, 0.08f, 0.6f, release};
    return tone;
}

void AddDrums(Sequence& seq, const Style& style, int bar) {
    ToneDef kick = Blip(Wave::Sine, 150.0f, 0.04f, 0.12f);
    kick.endFrequency = 45.0f;
    kick.sweepTime = 0.1f;
    kick.gain = 0.9f;
    ToneDef snare = Blip(Wave::Noise, 0.0f, 0.03f, 0.12f);
    snare.highPassHz = 900.0f;
    snare.gain = 0.45f;
    ToneDef hat = Blip(Wave::Noise, 0.0f, 0.005f, 0.03f);
    hat.highPassHz = 6000.0f;
    hat.gain = 0.25f;
    const double at = bar * 4.0;
    if (style.driving) {
        seq.AddHit(kick, at);
        seq.AddHit(kick, at + 2.0);
        if (bar % 2 == 1) seq.AddHit(kick, at + 2.5, 0.7f);
        seq.AddHit(snare, at + 1.0);
        seq.AddHit(snare, at + 3.0);
        for (int e = 0; e < 8; ++e) seq.AddHit(hat, at + e * 0.5, e % 2 ? 0.6f : 1.0f);
    } else if (style.hats) {
        for (int q = 0; q < 4; ++q) seq.AddHit(hat, at + q + 0.5, 0.5f);
    }
}

void AddBass(Sequence& seq, const Style& style, int bar, int chordRoot) {
    const ToneDef bass = Instrument(Wave::Triangle, 0.5f, 0.7f, 0.05f);
    const float note = static_cast<float>(ScaleNote(style, chordRoot) - 24);
    const double at = bar * 4.0;
    if (style.driving) {
        for (int e = 0; e < 8; ++e)
            seq.AddNote(bass, at + e * 0.5, 0.5, note + (e % 4 == 3 ? 12 : 0));
    } else {
        seq.AddNote(bass, at, 1.5, note);
        seq.AddNote(bass, at + 2.0, 1.5, note + 7);
    }
}

// A soft chord arpeggio in sixteenths (driving) or eighths (calm): the chiptune stand-in for
// a pad.
void AddArpeggio(Sequence& seq, const Style& style, int bar, int chordRoot) {
    const ToneDef arp = Instrument(Wave::Square, 0.125f, 0.12f, 0.03f);
    const int tones[4] = {chordRoot, chordRoot + 2, chordRoot + 4, chordRoot + 7};
    const double step = style.driving ? 0.25 : 0.5;
    const int steps = static_cast<int>(4.0 / step);
    for (int i = 0; i < steps; ++i) {
        const int pick = (i % 6 < 4) ? i % 4 : 6 - i % 6;  // up and back down
        seq.AddNote(arp, bar * 4.0 + i * step, step,
                    static_cast<float>(ScaleNote(style, tones[pick]) - 12), 0.8f);
    }
}

void AddMelody(Sequence& seq, const Style& style, int bar, int chordRoot) {
    ToneDef lead = Instrument(style.lead, style.leadDuty, 0.32f, 0.1f);
    lead.vibratoHz = 5.0f;
    lead.vibratoSemitones = 0.08f;
    // A A B A over each 16 bars; the generator is seeded by phrase and bar, not by position,
    // so repeated phrases are note-for-note repeats.
    const int phrase = (bar / 4) % 4 == 2 ? 1 : 0;
    const int barInPhrase = bar % 4;
    Random random(style.seed * 7919u + static_cast<uint32_t>(phrase * 31 + barInPhrase + 1));
    // Rhythms in beats; calm tracks lean to longer notes.
    static constexpr double kCalm[3][5] = {{1, 1, 2, 0, 0}, {2, 1, 1, 0, 0}, {1.5, 0.5, 2, 0, 0}};
    static constexpr double kDriving[3][5] = {
        {0.5, 0.5, 1, 1, 1}, {1, 0.5, 0.5, 2, 0}, {0.75, 0.75, 0.5, 1, 1}};
    const double* rhythm = style.driving ? kDriving[random.Below(3)] : kCalm[random.Below(3)];
    int degree = chordRoot + 7 + 2 * random.Below(3);  // start on a chord tone, an octave up
    double beat = 0.0;
    for (int i = 0; i < 5 && rhythm[i] > 0.0 && beat < 4.0; ++i) {
        // The last bar of a phrase breathes: its final note is left out.
        const bool rest = barInPhrase == 3 && beat + rhythm[i] >= 4.0;
        if (!rest)
            seq.AddNote(lead, bar * 4.0 + beat, rhythm[i],
                        static_cast<float>(ScaleNote(style, degree)));
        beat += rhythm[i];
        degree += random.Below(5) - 2;  // stepwise, so the line sings
        if (degree < chordRoot + 4) degree += 2;
        if (degree > chordRoot + 12) degree -= 3;
    }
}

void Arrange(Sequence& seq, const Style& style) {
    for (int bar = 0; bar < seq.Bars(); ++bar) {
        const int chordRoot = style.chords[bar % style.chordCount];
        AddBass(seq, style, bar, chordRoot);
        AddArpeggio(seq, style, bar, chordRoot);
        AddMelody(seq, style, bar, chordRoot);
        AddDrums(seq, style, bar);
    }
}

// Home: unhurried, major, triangle and sine leads.
void Home0(Sequence& s) {
    Arrange(s, {60, false, {0, 5, 3, 4}, 4, Wave::Triangle, 0.5f, false, false, 11});
}
void Home1(Sequence& s) {
    Arrange(s, {65, false, {0, 3, 1, 4}, 4, Wave::Sine, 0.5f, false, false, 12});
}
void Home2(Sequence& s) {
    Arrange(s, {62, false, {0, 4, 5, 3}, 4, Wave::Square, 0.25f, false, false, 13});
}
// Puzzle: calm, light hats to keep thinking time moving.
void Puzzle0(Sequence& s) {
    Arrange(s, {67, false, {0, 3, 0, 4}, 4, Wave::Square, 0.25f, false, true, 21});
}
void Puzzle1(Sequence& s) {
    Arrange(s, {57, true, {0, 5, 2, 6}, 4, Wave::Triangle, 0.5f, false, true, 22});
}
// The track of every fifth level: a longer, minor, slightly tenser loop.
void Puzzle2(Sequence& s) {
    Arrange(s, {62, true, {0, 5, 3, 4, 0, 5, 6, 4}, 8, Wave::Square, 0.125f, false, true, 23});
}
// Adventure: driving, minor, full kit.
void Adventure0(Sequence& s) {
    Arrange(s, {57, true, {0, 5, 2, 6, 0, 5, 3, 4}, 8, Wave::Square, 0.5f, true, true, 31});
}

constexpr std::array kRecipes{
    MusicRecipe{"MusicHome0", {88.0f, 4, 16}, Home0},
    MusicRecipe{"MusicHome1", {84.0f, 4, 16}, Home1},
    MusicRecipe{"MusicHome2", {92.0f, 4, 16}, Home2},
    MusicRecipe{"MusicPuzzle0", {100.0f, 4, 16}, Puzzle0},
    MusicRecipe{"MusicPuzzle1", {96.0f, 4, 16}, Puzzle1},
    MusicRecipe{"MusicPuzzle2", {104.0f, 4, 24}, Puzzle2},
    MusicRecipe{"MusicAdventure0", {140.0f, 4, 32}, Adventure0},
};

}  // namespace
}  // namespace music_tracks

std::span<const MusicRecipe> MusicRecipes() {
    return music_tracks::kRecipes;
}

}  // namespace game
