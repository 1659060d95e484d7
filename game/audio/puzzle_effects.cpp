// Interface and puzzle-level sounds.

#include <array>

#include "engine/audio/clip_recipe.h"
#include "engine/audio/effect_kit.h"
#include "game/audio/game_clips.h"

namespace game {

using namespace engine::synth;

// A namespace of its own: the build compiles several source files as one, and the other sound
// files use the same short names.
namespace puzzle_sounds {
namespace {

// Base tone of the melodic effects. Its 440 Hz and 0.1 s rarely reach the ear: Arpeggio brings its
// own notes and note length, and HeroDie and EnemyDie overwrite frequency and gate before adding
// the tone.
ToneDef Lead(Wave wave, float duty, float release) {
    ToneDef tone = Blip(wave, 440.0f, 0.1f, release);
    tone.duty = duty;
    tone.envelope.sustain = 0.7f;
    tone.gain = 0.35f;
    return tone;
}

std::vector<float> Click() {
    return Tick(1800.0f, 0.008f);
}

// Arpeggio takes the step between note starts, the length of a note and the start of the run, in
// seconds: the tick sounds first, then the notes begin at 0.03, 0.09, 0.15 and 0.21.
std::vector<float> StartGame() {
    return Fx()
        .Mix(Tick(2200.0f, 0.008f))
        .Arpeggio(Lead(Wave::Square, 0.25f, 0.05f), {72, 76, 79, 84}, 0.06, 0.05, 0.03)
        .Finish();
}

// Each voice's second run begins where its first leaves off: five notes 0.1 s apart fill 0.5 s, as
// do two bass notes 0.25 s apart, so {79, 84} and the closing 48 both start at 0.5. A change to a
// step or a note count means moving those starts too.
std::vector<float> Win0() {
    ToneDef bass = Lead(Wave::Triangle, 0.5f, 0.3f);
    bass.gain = 0.5f;
    return Fx()
        .Arpeggio(Lead(Wave::Square, 0.5f, 0.08f), {60, 64, 67, 72, 76}, 0.1, 0.08)
        .Arpeggio(Lead(Wave::Square, 0.25f, 0.5f), {79, 84}, 0.12, 0.35, 0.5)
        .Arpeggio(bass, {48, 55}, 0.25, 0.2)
        .Arpeggio(bass, {48}, 0.0, 0.6, 0.5)
        .Finish();
}

// The opening run takes 4 x 0.09 = 0.36 s, which is where both the trill and the chord start. A
// step of 0 makes 55, 62 and 67 sound together as that chord.
std::vector<float> Win1() {
    ToneDef trill = Lead(Wave::Square, 0.125f, 0.03f);
    return Fx()
        .Arpeggio(Lead(Wave::Square, 0.25f, 0.06f), {67, 71, 74, 79}, 0.09, 0.07)
        .Arpeggio(trill, {83, 86, 83, 86, 83, 86}, 0.05, 0.04, 0.36)
        .Arpeggio(Lead(Wave::Triangle, 0.5f, 0.5f), {55, 62, 67}, 0.0, 0.5, 0.36)
        .Finish();
}

std::vector<float> CoinWin() {
    return Fx().Mix(Ping(MidiToHz(83), 0.08f)).Mix(Ping(MidiToHz(88), 0.3f), 0.07).Finish();
}

std::vector<float> Lose() {
    ToneDef sad = Lead(Wave::Triangle, 0.5f, 0.2f);
    sad.vibratoHz = 5.0f;
    sad.vibratoSemitones = 0.25f;
    ToneDef under = Lead(Wave::Square, 0.25f, 0.2f);
    under.gain = 0.15f;
    // Three 0.3 s steps take the lead to 0.9 s, where the long 64 begins. The quieter voice keeps
    // the same step, so its fourth note, 52, also lands at 0.9.
    return Fx()
        .Arpeggio(sad, {67, 66, 65}, 0.3, 0.25)
        .Arpeggio(sad, {64}, 0.0, 0.5, 0.9)
        .Arpeggio(under, {55, 54, 53, 52}, 0.3, 0.25)
        .Finish();
}

std::vector<float> HeroDie() {
    ToneDef fall = Lead(Wave::Square, 0.5f, 0.2f);
    fall.frequency = 600.0f;
    fall.endFrequency = 80.0f;
    fall.gate = 0.5f;
    fall.vibratoHz = 12.0f;
    fall.vibratoSemitones = 0.8f;
    // The thud enters at 0.45 s, just before the fall from 600 to 80 Hz reaches the end of its 0.5
    // s gate, so it sounds like the landing.
    return Fx().Add(fall).Mix(Thud(120.0f, 0.3f), 0.45, 0.8f).Finish();
}

std::vector<float> FireTrap() {
    ToneDef roar = Blip(Wave::Noise, 200.0f, 0.3f, 0.3f);
    roar.lowPassHz = 400.0f;
    roar.gain = 0.8f;
    return Fx().Mix(Whoosh(800.0f, 5000.0f, 0.5f, 21)).Add(roar, 0.05).Finish();
}

std::vector<float> LavaWater() {
    Fx fx;
    fx.Mix(Hiss(1.0f, 2500.0f, 31));
    // Crackles of the cooling stone over the steam.
    Random random(32);
    for (int i = 0; i < 10; ++i)
        fx.Mix(Tick(random.Range(1500.0f, 3000.0f), 0.003f), random.Range(0.05f, 0.8f),
               random.Range(0.2f, 0.5f));
    return fx.Finish(0.7f);
}

// A low rumble that loops: filtered noise and a wobbling drone, with a slow bubble now and
// then; rendered a little longer and closed into a seamless loop.
std::vector<float> Lava() {
    // The buffer holds 4.5 s: CloseLoop needs the 4 s of the loop and the extra 0.5 s for its
    // fade, so every layer that sounds throughout must fill both.
    const double loopSeconds = 4.0;
    const double fadeSeconds = 0.5;
    std::vector<float> buffer(static_cast<size_t>(SecondsToFrames(loopSeconds + fadeSeconds)),
                              0.0f);
    ToneDef rumble;
    rumble.wave = Wave::Noise;
    rumble.frequency = 0.0f;
    rumble.gate = static_cast<float>(loopSeconds + fadeSeconds);
    // A flat envelope with a gate of the full 4.5 s keeps the level steady to the end of the
    // buffer; a rise or fall here would be heard at each turn of the loop.
    rumble.envelope = {0.0f, 0.0f, 1.0f, 0.0f};
    rumble.lowPassHz = 120.0f;
    rumble.gain = 3.0f;
    rumble.seed = 41;
    AddTone(rumble, buffer, 0);
    // The drone starts as a copy of the rumble to keep its length and envelope, so whatever must
    // differ is set again, the 120 Hz low-pass included.
    ToneDef drone = rumble;
    drone.wave = Wave::Sine;
    drone.frequency = 46.0f;
    drone.vibratoHz = 0.5f;  // two wobbles per loop, so the loop seam meets the same phase
    drone.vibratoSemitones = 0.6f;
    drone.lowPassHz = 0.0f;
    drone.gain = 0.25f;
    AddTone(drone, buffer, 0);
    Random random(42);
    for (int i = 0; i < 5; ++i) {
        ToneDef blop = Blip(Wave::Sine, random.Range(70.0f, 110.0f), 0.06f, 0.12f);
        blop.endFrequency = blop.frequency * 1.8f;
        blop.gain = 0.2f;
        // Each bubble starts up to 0.2 s after 0.3 + 0.75 i: the first between 0.3 and 0.5 s, the
        // last (i = 4) between 3.3 and 3.5 s, which leaves it time to die away inside the 4 s
        // loop.
        AddTone(blop, buffer, SecondsToFrames(0.3 + i * 0.75 + random.Range(0.0f, 0.2f)));
    }
    CloseLoop(buffer, SecondsToFrames(loopSeconds), SecondsToFrames(fadeSeconds));
    // Comes last because closing the loop can change the peak level.
    Normalize(buffer, 0.6f);
    return buffer;
}

std::vector<float> LavaDrop() {
    ToneDef blop = Blip(Wave::Sine, 220.0f, 0.08f, 0.15f);
    blop.endFrequency = 90.0f;
    ToneDef thick = Blip(Wave::Noise, 0.0f, 0.03f, 0.1f);
    thick.lowPassHz = 500.0f;
    thick.gain = 0.6f;
    return Fx().Add(blop).Add(thick).Finish();
}

std::vector<float> WaterDrop() {
    ToneDef splash = Blip(Wave::Noise, 0.0f, 0.03f, 0.15f);
    splash.highPassHz = 800.0f;
    splash.lowPassHz = 6000.0f;
    splash.seed = 51;
    Fx fx;
    fx.Add(splash);
    const float bubbles[] = {520.0f, 760.0f, 610.0f, 900.0f};
    double at = 0.02;
    for (float hz : bubbles) {
        fx.Mix(Bubble(hz, 0.045f), at, 0.7f);
        at += 0.05;
    }
    return fx.Finish();
}

std::vector<float> DragLatch() {
    ToneDef scrape = Blip(Wave::Noise, 2500.0f, 0.2f, 0.08f);
    scrape.endFrequency = 4500.0f;
    scrape.highPassHz = 1200.0f;
    scrape.gain = 0.5f;
    ToneDef slide = Blip(Wave::Square, 300.0f, 0.2f, 0.05f);
    slide.endFrequency = 520.0f;
    slide.duty = 0.2f;
    slide.gain = 0.2f;
    return Fx().Add(scrape).Add(slide).Mix(Tick(1400.0f, 0.006f), 0.25).Finish();
}

std::vector<float> CollGhim() {
    ToneDef bonk = Blip(Wave::Square, MidiToHz(52), 0.05f, 0.03f);
    bonk.lowPassHz = 1500.0f;
    // The same tone added twice, 0.1 s apart, gives a double knock, so an edit to `bonk` changes
    // both hits.
    return Fx().Add(bonk).Add(bonk, 0.1).Finish(0.7f);
}

std::vector<float> EnemyDie() {
    ToneDef fall = Lead(Wave::Square, 0.25f, 0.1f);
    fall.frequency = 400.0f;
    fall.endFrequency = 100.0f;
    fall.gate = 0.35f;
    return Fx().Mix(Thud(140.0f, 0.2f)).Add(fall, 0.05).Finish();
}

// Thud and metal share the start 0.12 s to form one impact inside the swing, so move them
// together. Played through SoundManager, the impact comes about 0.57 s after the call, as
// kSwordDelay adds 0.45.
std::vector<float> EnemyAttackSword() {
    return Fx()
        .Mix(Whoosh(600.0f, 3000.0f, 0.15f, 61), 0.0, 0.6f)
        .Mix(Thud(180.0f, 0.15f), 0.12, 0.7f)
        .Mix(Metal(1250.0f, 0.3f, 62), 0.12, 0.8f)
        .Finish();
}

std::vector<float> RockDrop() {
    return Thud(110.0f, 0.4f, 400.0f);
}

std::vector<float> Rock() {
    return Fx().Mix(Thud(300.0f, 0.1f, 1500.0f)).Mix(Tick(900.0f, 0.004f), 0.0, 0.3f).Finish();
}

std::vector<float> Box() {
    ToneDef wood = Blip(Wave::Triangle, 220.0f, 0.03f, 0.12f);
    wood.endFrequency = 180.0f;
    ToneDef resonance = Blip(Wave::Sine, 540.0f, 0.02f, 0.08f);
    resonance.gain = 0.3f;
    ToneDef knock = Blip(Wave::Noise, 0.0f, 0.01f, 0.04f);
    knock.lowPassHz = 2500.0f;
    knock.highPassHz = 300.0f;
    return Fx().Add(wood).Add(resonance).Add(knock).Finish();
}

std::vector<float> PrincessDie() {
    ToneDef voice = Lead(Wave::Sine, 0.5f, 0.25f);
    voice.vibratoHz = 6.0f;
    voice.vibratoSemitones = 0.3f;
    voice.gain = 0.5f;
    ToneDef shadow = Lead(Wave::Triangle, 0.5f, 0.25f);
    shadow.gain = 0.2f;
    // The shadow runs exactly 12 semitones, an octave, under the voice (76 over 64, 74 over 62 and
    // so on) with the same step and length, so the two lists must change together.
    return Fx()
        .Arpeggio(voice, {76, 74, 72, 69}, 0.22, 0.2)
        .Arpeggio(shadow, {64, 62, 60, 57}, 0.22, 0.2)
        .Finish();
}

std::vector<float> CharDrop() {
    return Thud(160.0f, 0.25f, 600.0f);
}

std::vector<float> HeroWin() {
    return Fx()
        .Arpeggio(Lead(Wave::Square, 0.125f, 0.06f), {72, 79}, 0.09, 0.07)
        .Arpeggio(Lead(Wave::Square, 0.125f, 0.3f), {84}, 0.0, 0.2, 0.18)
        .Arpeggio(Lead(Wave::Triangle, 0.5f, 0.3f), {48, 55, 60}, 0.09, 0.15)
        .Finish();
}

std::vector<float> PrincessWin() {
    ToneDef sparkle = Lead(Wave::Sine, 0.5f, 0.4f);
    Fx fx;
    fx.Arpeggio(sparkle, {88, 91, 95, 100}, 0.08, 0.05);
    fx.Mix(Ping(MidiToHz(100), 0.5f), 0.35, 0.5f);
    return fx.Arpeggio(Lead(Wave::Triangle, 0.5f, 0.4f), {64, 71}, 0.16, 0.4).Finish();
}

std::vector<float> OpenChest() {
    ToneDef creak = Blip(Wave::Saw, 90.0f, 0.3f, 0.1f);
    creak.endFrequency = 150.0f;
    creak.vibratoHz = 30.0f;
    creak.vibratoSemitones = 1.0f;
    creak.lowPassHz = 1200.0f;
    creak.gain = 0.4f;
    Fx fx;
    fx.Add(creak);
    // The notes begin at 0.35 s, after the creak's 0.3 s, and the last starts at 0.35 + 3 x 0.06 =
    // 0.53, just ahead of the ping at 0.6.
    fx.Arpeggio(Lead(Wave::Square, 0.25f, 0.2f), {79, 84, 88, 91}, 0.06, 0.05, 0.35);
    fx.Mix(Ping(MidiToHz(96), 0.4f), 0.6, 0.5f);
    return fx.Finish();
}

std::vector<float> Rope() {
    ToneDef grab = Blip(Wave::Noise, 0.0f, 0.02f, 0.06f);
    grab.lowPassHz = 1800.0f;
    ToneDef creak = Blip(Wave::Triangle, 200.0f, 0.04f, 0.05f);
    creak.endFrequency = 160.0f;
    creak.gain = 0.4f;
    return Fx().Add(grab).Add(creak, 0.01).Finish(0.7f);
}

std::vector<float> HeroRope() {
    return Fx()
        .Mix(Whoosh(300.0f, 1400.0f, 0.25f, 71))
        .Mix(Whoosh(1400.0f, 500.0f, 0.2f, 72), 0.2)
        .Finish(0.7f);
}

// These strings are the clip names that the sound table and the `Win` list refer to, so they must
// match letter for letter, small initials as in "click" and "princessDie" included. The entries
// hold functions, so listing a sound here renders nothing by itself.
constexpr std::array kRecipes{
    EffectRecipe{"click", Click},
    EffectRecipe{"StartGame", StartGame},
    EffectRecipe{"Win0", Win0},
    EffectRecipe{"Win1", Win1},
    EffectRecipe{"CoinWin", CoinWin},
    EffectRecipe{"Lose", Lose},
    EffectRecipe{"HeroDie", HeroDie},
    EffectRecipe{"FireTrap", FireTrap},
    EffectRecipe{"LavaWater", LavaWater},
    EffectRecipe{"Lava", Lava},
    EffectRecipe{"LavaDrop", LavaDrop},
    EffectRecipe{"WaterDrop", WaterDrop},
    EffectRecipe{"DragLatch", DragLatch},
    EffectRecipe{"CollGhim", CollGhim},
    EffectRecipe{"EnemyDie", EnemyDie},
    EffectRecipe{"EnemyAttackSword", EnemyAttackSword},
    EffectRecipe{"RockDrop", RockDrop},
    EffectRecipe{"Rock", Rock},
    EffectRecipe{"Box", Box},
    EffectRecipe{"princessDie", PrincessDie},
    EffectRecipe{"CharDrop", CharDrop},
    EffectRecipe{"HeroWin", HeroWin},
    EffectRecipe{"PrincessWin", PrincessWin},
    EffectRecipe{"OpenChest", OpenChest},
    EffectRecipe{"Rope", Rope},
    EffectRecipe{"HeroRope", HeroRope},
};

}  // namespace
}  // namespace puzzle_sounds

std::span<const EffectRecipe> PuzzleEffectRecipes() {
    return puzzle_sounds::kRecipes;
}

}  // namespace game
