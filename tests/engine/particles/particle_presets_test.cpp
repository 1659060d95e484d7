/*
 * Plays every listed preset through its whole run: built without a log message, drawing something
 * after 0.2 s, and ending. Looping presets must still play after five more seconds and are then
 * stopped, since they would not end by themselves; the last five seconds let remaining particles
 * die.
 */
#include "engine/particles/particle_presets.h"

#include <gtest/gtest.h>

#include "engine/log/log.h"
#include "engine/particles/particle_effect.h"

namespace engine {
namespace {

TEST(ParticlePresets, EachPlaysDrawsAndEnds) {
    const ParticleEffectDef defs[] = {
        particle_presets::Hit(Color::FromHex(0xD9463B)),
        particle_presets::Flame(),
        particle_presets::Sparks(),
        particle_presets::Burst(Color{1, 1, 1, 1}),
        particle_presets::CoinBurst(),
        particle_presets::SmokeHiss(),
        particle_presets::Aura(Color::FromHex(0x46C35A)),
    };
    for (const ParticleEffectDef& def : defs) {
        log::ScopedLogCapture capture;
        ParticleEffect e(def, 11);
        // The message is evaluated on failure alone, so Lines()[0] is not touched when the log is
        // empty.
        EXPECT_TRUE(capture.Lines().empty()) << def.name << ": " << capture.Lines()[0].text;
        e.SetPosition({1, 2});
        e.Play();
        for (int i = 0; i < 12; ++i) e.Update(1.0f / 60);
        DrawList list;
        e.Draw(list, e.Position(), 0, 0);
        EXPECT_FALSE(list.Shapes().empty()) << def.name;
        if (def.looping) {
            for (int i = 0; i < 300; ++i) e.Update(1.0f / 60);
            EXPECT_TRUE(e.IsPlaying()) << def.name << " should keep looping";
            e.Stop();
        }
        for (int i = 0; i < 300; ++i) e.Update(1.0f / 60);
        EXPECT_FALSE(e.IsPlaying()) << def.name;
    }
}

}  // namespace
}  // namespace engine
