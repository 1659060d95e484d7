// Adventure battle, booster, progression and skill sounds.

#include <array>

#include "engine/audio/clip_recipe.h"
#include "engine/audio/effect_kit.h"
#include "game/audio/game_clips.h"

namespace game {

using namespace engine::synth;

// A namespace of its own: the build compiles several source files as one, and the other sound
// files use the same short names.
namespace battle_sounds {
namespace {

// The 440 Hz and 0.1 s are only starting values: the voices made here are played through Arpeggio,
// which is given its own notes and lengths. Voices other than square pass 0.5 as the duty.
ToneDef Voice(Wave wave, float duty, float release, float gain = 0.35f) {
    ToneDef tone = Blip(wave, 440.0f, 0.1f, release);
    tone.duty = duty;
    tone.envelope.sustain = 0.7f;
    tone.gain = gain;
    return tone;
}

// The pitch glides from `fromHz` to `toHz`, upwards or downwards: BuffAtk climbs from 200 to 800,
// HeroAdvDie drops from 500 to 60. Callers may still change the returned tone, for instance its
// duty or low-pass, before adding it.
ToneDef Sweep(Wave wave, float fromHz, float toHz, float gate, float release, float gain) {
    ToneDef tone = Blip(wave, fromHz, gate, release);
    tone.endFrequency = toHz;
    tone.envelope.sustain = 0.8f;
    tone.gain = gain;
    return tone;
}

// A blade blow: swish, thud and a metallic ring, pitched per attacker.
std::vector<float> Blade(float thudHz, float metalHz, float swish, uint32_t seed) {
    // The thud and the ring start together at 80% of the swish time, so they land on its tail: a
    // swish of 0.1 puts them at 0.08 s. Two seeds are used, `seed` and `seed + 1`, so callers
    // leave a gap: HeroAtk1 takes 91 and 92, HeroAtk2 starts at 93.
    return Fx()
        .Mix(Whoosh(500.0f, 2800.0f, swish, seed), 0.0, 0.5f)
        .Mix(Thud(thudHz, 0.18f), swish * 0.8, 0.8f)
        .Mix(Metal(metalHz, 0.25f, seed + 1), swish * 0.8, 0.6f)
        .Finish(0.85f);
}

std::vector<float> Fight() {
    ToneDef horn = Voice(Wave::Saw, 0.5f, 0.2f, 0.3f);
    horn.lowPassHz = 2000.0f;
    horn.vibratoHz = 5.5f;
    horn.vibratoSemitones = 0.15f;
    // Two notes 0.18 s apart fill the time up to 0.36 s, where the long top note and the second
    // thud come in together.
    return Fx()
        .Arpeggio(horn, {60, 67}, 0.18, 0.15)
        .Arpeggio(horn, {72}, 0.0, 0.4, 0.36)
        .Mix(Thud(90.0f, 0.3f), 0.0, 0.6f)
        .Mix(Thud(90.0f, 0.3f), 0.36, 0.6f)
        .Finish();
}

std::vector<float> BuffAtk() {
    // The ping, at about 1319 Hz, sounds at 0.3 s, just as the rising sweep's gate closes and its
    // release begins.
    return Fx()
        .Add(Sweep(Wave::Saw, 200.0f, 800.0f, 0.3f, 0.1f, 0.35f))
        .Mix(Ping(MidiToHz(88), 0.25f), 0.3, 0.6f)
        .Finish();
}

std::vector<float> BuffDef() {
    // A step of 0.0 starts the three notes together, as a chord, 0.05 s after the metal.
    return Fx()
        .Mix(Metal(420.0f, 0.6f, 81))
        .Arpeggio(Voice(Wave::Square, 0.5f, 0.3f, 0.15f), {55, 62, 67}, 0.0, 0.3, 0.05)
        .Finish();
}

std::vector<float> BuffHp() {
    ToneDef soft = Voice(Wave::Sine, 0.5f, 0.3f, 0.4f);
    soft.vibratoHz = 6.0f;
    soft.vibratoSemitones = 0.1f;
    // Each note is held for 0.2 s but the next follows after 0.08 s, so the notes overlap and
    // blend.
    return Fx().Arpeggio(soft, {72, 76, 79, 84}, 0.08, 0.2).Finish();
}

std::vector<float> WinAdv() {
    Fx fx;
    // The six quick notes start between 0 and 0.40 s, then the held top note, the low note and the
    // last drum meet at 0.5 s. The bass notes step by 0.16 s, which puts them on the first three
    // drum beats. Moving the ending means changing all three places.
    fx.Arpeggio(Voice(Wave::Square, 0.5f, 0.06f), {60, 64, 67, 72, 76, 79}, 0.08, 0.07);
    fx.Arpeggio(Voice(Wave::Square, 0.25f, 0.5f), {84}, 0.0, 0.5, 0.5);
    fx.Arpeggio(Voice(Wave::Triangle, 0.5f, 0.5f, 0.5f), {48, 55, 60}, 0.16, 0.15);
    fx.Arpeggio(Voice(Wave::Triangle, 0.5f, 0.5f, 0.5f), {48}, 0.0, 0.5, 0.5);
    for (double at : {0.0, 0.16, 0.32, 0.5}) fx.Mix(Thud(100.0f, 0.15f), at, 0.4f);
    return fx.Finish();
}

std::vector<float> LoseAdv() {
    ToneDef low = Voice(Wave::Saw, 0.5f, 0.3f, 0.3f);
    low.lowPassHz = 1200.0f;
    low.vibratoHz = 4.0f;
    low.vibratoSemitones = 0.2f;
    // Three falling notes at 0.28 s each lead to 0.84 s, the start of both the long last note and
    // the thud.
    return Fx()
        .Arpeggio(low, {72, 68, 65}, 0.28, 0.25)
        .Arpeggio(low, {62}, 0.0, 0.6, 0.84)
        .Mix(Thud(70.0f, 0.5f), 0.84, 0.5f)
        .Finish();
}

std::vector<float> HeroAtk1() {
    return Blade(170.0f, 1500.0f, 0.1f, 91);
}
std::vector<float> HeroAtk2() {
    return Blade(150.0f, 1900.0f, 0.12f, 93);
}

std::vector<float> HeroAtkCrit() {
    ToneDef crack = Blip(Wave::Noise, 0.0f, 0.02f, 0.12f);
    crack.highPassHz = 1500.0f;
    // The blade goes in as a finished clip, already through its own Finish. The extra ring and the
    // crack start at 0.08 s because that is when this blade strikes (0.8 times its swish of 0.1);
    // a different swish needs both times changed.
    return Fx()
        .Mix(Blade(130.0f, 1100.0f, 0.1f, 95))
        .Mix(Metal(2300.0f, 0.35f, 96), 0.08, 0.7f)
        .Add(crack, 0.08)
        .Finish(0.9f);
}

std::vector<float> HeroAdvDie() {
    // The body's thud comes at 0.55 s, slightly before the falling tone's 0.6 s gate closes, so
    // the two run into each other.
    return Fx()
        .Add(Sweep(Wave::Saw, 500.0f, 60.0f, 0.6f, 0.2f, 0.35f))
        .Mix(Thud(100.0f, 0.35f), 0.55, 0.9f)
        .Finish();
}

std::vector<float> HeroAdvHurt() {
    ToneDef grunt = Sweep(Wave::Square, 220.0f, 150.0f, 0.1f, 0.06f, 0.3f);
    grunt.duty = 0.2f;
    grunt.lowPassHz = 1800.0f;
    return Fx().Add(grunt).Mix(Thud(200.0f, 0.12f), 0.0, 0.5f).Finish();
}

std::vector<float> Enemy0_1Hit() {
    return Thud(200.0f, 0.2f, 1200.0f);
}

// Listed in the table as "Enemy0__1_2_3Hurt". C++ reserves identifiers with two underscores in a
// row, so the function has a different name from its recipe.
std::vector<float> EnemyHurt() {
    ToneDef squeak = Sweep(Wave::Square, 700.0f, 500.0f, 0.06f, 0.04f, 0.3f);
    squeak.duty = 0.25f;
    return Fx().Add(squeak).Mix(Tick(1000.0f, 0.004f), 0.0, 0.3f).Finish(0.7f);
}

std::vector<float> Enemy2_3Hit() {
    return Blade(190.0f, 900.0f, 0.08f, 101);
}

std::vector<float> Enemy0_1_2_3Die() {
    ToneDef poof = Blip(Wave::Noise, 3000.0f, 0.1f, 0.3f);
    poof.endFrequency = 300.0f;
    poof.lowPassHz = 2500.0f;
    poof.gain = 0.6f;
    return Fx().Add(poof).Add(Sweep(Wave::Triangle, 500.0f, 120.0f, 0.3f, 0.1f, 0.5f)).Finish();
}

std::vector<float> Enemy4Shoot() {
    return Whoosh(400.0f, 2500.0f, 0.22f, 111);
}

std::vector<float> Enemy4Die() {
    ToneDef warble = Sweep(Wave::Square, 600.0f, 150.0f, 0.35f, 0.1f, 0.3f);
    // At 18 swings a second, the 0.35 s gate holds about six of them, each wide enough at 1.5
    // semitones to be heard as a wobble.
    warble.vibratoHz = 18.0f;
    warble.vibratoSemitones = 1.5f;
    warble.duty = 0.3f;
    return Fx().Add(warble).Finish();
}

std::vector<float> Enemy5Shoot() {
    ToneDef twang = Blip(Wave::Triangle, 260.0f, 0.02f, 0.2f);
    twang.endFrequency = 180.0f;
    // The slide lasts longer than the 0.02 s gate, so the pitch is still dropping while the note
    // dies away.
    twang.sweepTime = 0.05f;
    twang.envelope.sustain = 1.0f;
    return Fx()
        .Mix(Tick(3000.0f, 0.003f))
        .Add(twang)
        .Mix(Whoosh(1500.0f, 3000.0f, 0.15f, 121), 0.03, 0.3f)
        .Finish();
}

std::vector<float> Enemy6Hurt() {
    ToneDef grunt = Sweep(Wave::Saw, 110.0f, 80.0f, 0.15f, 0.08f, 0.4f);
    grunt.lowPassHz = 800.0f;
    return Fx().Add(grunt).Finish();
}

std::vector<float> Enemy6Hit() {
    return Fx().Mix(Thud(80.0f, 0.4f, 300.0f)).Finish(0.95f);
}

std::vector<float> Enemy6Die() {
    ToneDef roar = Sweep(Wave::Saw, 200.0f, 40.0f, 0.9f, 0.3f, 0.35f);
    roar.vibratoHz = 7.0f;
    roar.vibratoSemitones = 0.7f;
    roar.lowPassHz = 1000.0f;
    ToneDef rumble = Blip(Wave::Noise, 0.0f, 0.8f, 0.3f);
    rumble.lowPassHz = 200.0f;
    rumble.gain = 1.2f;
    // The rumble enters at 0.2 s and its 0.8 s gate runs to 1.0 s, past the roar's 0.9 s. The thud
    // at 0.8 s therefore falls while both are sounding.
    return Fx().Add(roar).Add(rumble, 0.2).Mix(Thud(70.0f, 0.4f), 0.8, 0.8f).Finish();
}

std::vector<float> Enemy8atk() {
    Fx fx;
    // The zaps start at 0, 0.09 and 0.18 s with duties of 0.5, 0.38 and 0.26. Each lasts 0.1 s
    // with its release, so neighbours just touch. The duty formula would turn negative from the
    // sixth zap on.
    for (int i = 0; i < 3; ++i) {
        ToneDef zap = Sweep(Wave::Square, 1500.0f, 200.0f, 0.07f, 0.03f, 0.3f);
        zap.duty = 0.5f - 0.12f * i;
        fx.Add(zap, i * 0.09);
    }
    return fx.Finish();
}

std::vector<float> Levelup() {
    // Six notes at 0.06 s each end at 0.36 s, where the last and highest note takes over.
    return Fx()
        .Arpeggio(Voice(Wave::Square, 0.25f, 0.05f), {72, 76, 79, 84, 88, 91}, 0.06, 0.05)
        .Arpeggio(Voice(Wave::Square, 0.125f, 0.3f), {96}, 0.0, 0.15, 0.36)
        .Finish();
}

std::vector<float> ChestAfk() {
    Fx fx;
    // The seed is fixed, so the irregular timing and loudness come out the same each time the clip
    // is rendered. An extra draw would change the pings after it.
    Random random(131);
    const float notes[] = {83, 88, 86, 91, 88, 95, 91, 100};
    // The bound must match the length of `notes`. The random delay stays within 0.02 s, well under
    // the 0.07 s step, so the pings keep their order.
    for (int i = 0; i < 8; ++i) {
        fx.Mix(Ping(MidiToHz(notes[i]), 0.15f), i * 0.07 + random.Range(0.0f, 0.02f),
               random.Range(0.4f, 0.7f));
    }
    return fx.Finish();
}

std::vector<float> Skill1() {
    // The metal rings at 0.3 s, when the sweep's gate closes and the whoosh is almost over.
    return Fx()
        .Mix(Whoosh(800.0f, 6000.0f, 0.35f, 141))
        .Add(Sweep(Wave::Saw, 300.0f, 1500.0f, 0.3f, 0.15f, 0.25f))
        .Mix(Metal(1700.0f, 0.3f, 142), 0.3, 0.5f)
        .Finish();
}

std::vector<float> Skill2() {
    ToneDef blast = Blip(Wave::Noise, 0.0f, 0.15f, 0.6f);
    blast.lowPassHz = 600.0f;
    blast.gain = 1.2f;
    // The blast and the deep thud share the start time of 0.15 s, so they are heard as one
    // explosion cutting into the end of the 0.2 s whoosh.
    return Fx()
        .Mix(Whoosh(200.0f, 1200.0f, 0.2f, 151), 0.0, 0.5f)
        .Add(blast, 0.15)
        .Mix(Thud(60.0f, 0.6f, 250.0f), 0.15)
        .Finish(0.9f);
}

std::vector<float> UnlockSkill() {
    ToneDef chime = Voice(Wave::Sine, 0.5f, 0.5f, 0.4f);
    chime.vibratoHz = 5.0f;
    chime.vibratoSemitones = 0.15f;
    Fx fx;
    fx.Arpeggio(chime, {79, 83, 86, 91, 95}, 0.1, 0.1);
    // Carries on where the five chimes leave off (5 times 0.1 s): notes 98, 100 and 102 at 0.5,
    // 0.6 and 0.7 s.
    for (int i = 0; i < 3; ++i) fx.Mix(Ping(MidiToHz(98.0f + i * 2), 0.3f), 0.5 + i * 0.1, 0.4f);
    return fx.Finish();
}

std::vector<float> EvolHero() {
    Fx fx;
    fx.Add(Sweep(Wave::Saw, 100.0f, 800.0f, 1.0f, 0.2f, 0.2f));
    fx.Mix(Whoosh(300.0f, 5000.0f, 1.0f, 161), 0.0, 0.4f);
    // The run starts at 0.6 s, under the sweep, and its seventh note begins at 1.14 s and is held
    // to 1.22 s. The closing chord and thud follow at 1.25 s, once the sweep's 1.0 s gate and 0.2
    // s release have passed.
    fx.Arpeggio(Voice(Wave::Square, 0.25f, 0.06f), {60, 64, 67, 72, 76, 79, 84}, 0.09, 0.08, 0.6);
    fx.Arpeggio(Voice(Wave::Square, 0.5f, 0.6f, 0.25f), {72, 76, 79, 84}, 0.0, 0.5, 1.25);
    fx.Mix(Thud(80.0f, 0.5f), 1.25, 0.6f);
    return fx.Finish();
}

// Each row pairs a name with a function, so listing a recipe renders nothing. The array's size is
// deduced: a new sound needs its function above and one row here.
constexpr std::array kRecipes{
    EffectRecipe{"Fight", Fight},
    EffectRecipe{"BuffAtk", BuffAtk},
    EffectRecipe{"BuffDef", BuffDef},
    EffectRecipe{"BuffHp", BuffHp},
    EffectRecipe{"WinAdv", WinAdv},
    EffectRecipe{"LoseAdv", LoseAdv},
    EffectRecipe{"HeroAtk1", HeroAtk1},
    EffectRecipe{"HeroAtk2", HeroAtk2},
    EffectRecipe{"HeroAtkCrit", HeroAtkCrit},
    EffectRecipe{"HeroAdvDie", HeroAdvDie},
    EffectRecipe{"HeroAdvHurt", HeroAdvHurt},
    EffectRecipe{"Enemy0_1Hit", Enemy0_1Hit},
    EffectRecipe{"Enemy0__1_2_3Hurt", EnemyHurt},
    EffectRecipe{"Enemy2_3Hit", Enemy2_3Hit},
    EffectRecipe{"Enemy0_1_2_3Die", Enemy0_1_2_3Die},
    EffectRecipe{"Enemy4Shoot", Enemy4Shoot},
    EffectRecipe{"Enemy4Die", Enemy4Die},
    EffectRecipe{"Enemy5Shoot", Enemy5Shoot},
    EffectRecipe{"Enemy6Hurt", Enemy6Hurt},
    EffectRecipe{"Enemy6Hit", Enemy6Hit},
    EffectRecipe{"Enemy6Die", Enemy6Die},
    EffectRecipe{"Enemy8atk", Enemy8atk},
    EffectRecipe{"Levelup", Levelup},
    EffectRecipe{"ChestAfk", ChestAfk},
    EffectRecipe{"Skill1", Skill1},
    EffectRecipe{"Skill2", Skill2},
    EffectRecipe{"UnlockSkill", UnlockSkill},
    EffectRecipe{"EvolHero", EvolHero},
};

}  // namespace
}  // namespace battle_sounds

// The span points at a constant with static storage, so it stays valid for the whole run and
// callers may keep it.
std::span<const EffectRecipe> BattleEffectRecipes() {
    return battle_sounds::kRecipes;
}

}  // namespace game
