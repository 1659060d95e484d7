// The game's particle presets: each plays, draws and ends (looping ones only once stopped),
// and the table hands every identifier the preset of its name.

#include "game/content/particle_presets.h"

#include <gtest/gtest.h>

#include "engine/log/log.h"
#include "engine/particles/particle_effect.h"

namespace game {
namespace {

using engine::Color;
using engine::ParticleEffectDef;

// Runs every preset of the table at 60 steps a second: 0.2 s before drawing, then 5 s more. A
// looping preset must still play after those 5.2 s and gets another 5 s to end once it is stopped.
TEST(ParticlePresets, EachPlaysDrawsAndEnds) {
    for (const engine::ParticlePresetEntry& entry : GameParticlePresets()) {
        const ParticleEffectDef def = entry.make(Color::FromHex(0x46C35A));
        // Opened before the effect is built, so that anything logged about the definition during
        // construction counts as a failure.
        engine::log::ScopedLogCapture capture;
        engine::ParticleEffect e(def, 11);
        EXPECT_TRUE(capture.Lines().empty()) << def.name << ": " << capture.Lines()[0].text;
        e.SetPosition({1, 2});
        e.Play();
        for (int i = 0; i < 12; ++i) e.Update(1.0f / 60);
        engine::DrawList list;
        e.Draw(list, e.Position(), 0, 0);
        EXPECT_FALSE(list.Shapes().empty()) << def.name;
        if (def.looping) {
            for (int i = 0; i < 300; ++i) e.Update(1.0f / 60);
            EXPECT_TRUE(e.IsPlaying()) << def.name << " should keep looping";
            e.Stop();
        }
        // For a one-shot this is the limit on its life: a preset lasting longer than about 5.2 s
        // in all would fail here.
        for (int i = 0; i < 300; ++i) e.Update(1.0f / 60);
        EXPECT_FALSE(e.IsPlaying()) << def.name;
    }
}

TEST(ParticlePresets, EachIdentifierMakesThePresetOfItsName) {
    struct Case {
        ParticlePreset preset;
        const char* name;
        // The definition's own name, which is spelled differently from the name in the table.
        const char* effect;
        // Whether the colour handed to make shows up in the colours over life, or the preset keeps
        // its own.
        bool tinted;
    };
    const Case cases[] = {
        {ParticlePreset::Hit, "Hit", "hit", true},
        {ParticlePreset::Flame, "Flame", "flame", false},
        {ParticlePreset::Sparks, "Sparks", "sparks", false},
        {ParticlePreset::Burst, "Burst", "burst", true},
        {ParticlePreset::CoinBurst, "CoinBurst", "coin burst", false},
        {ParticlePreset::SmokeHiss, "SmokeHiss", "smoke hiss", false},
        {ParticlePreset::Aura, "Aura", "aura", true},
        {ParticlePreset::BuffRise, "BuffRise", "buff rise", true},
    };
    const engine::ParticlePresetTable table(GameParticlePresets());
    // A preset added to the table needs a row here too, or this count no longer agrees.
    ASSERT_EQ(table.Entries().size(), std::size(cases));
    const Color tint = Color::FromHex(0x123456);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const engine::ParticlePresetEntry* entry = table.Find(PresetId(c.preset));
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->name, c.name);
        const ParticleEffectDef def = entry->make(tint);
        EXPECT_EQ(def.name, c.effect);
        // One key with the tint's red and green is enough. Blue and alpha are not compared.
        const bool usesTint = std::any_of(
            def.colorOverLife.begin(), def.colorOverLife.end(),
            [&](const engine::ColorKey& k) { return k.color.r == tint.r && k.color.g == tint.g; });
        EXPECT_EQ(usesTint, c.tinted);
    }
}

}  // namespace
}  // namespace game
