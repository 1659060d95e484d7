// The whole game, headless, playing a fuzzed level file for 30 frames: any file either plays or
// is refused at start with a message, never a crash. The games share one bank of clips with
// silent music, as the tools' games do: rendering the clips again for every input took most of
// each run (seconds per input in the sanitizer build), and the level is what is fuzzed here.

#include "engine/log/log.h"
#include "fuzz/fuzz_input.h"
#include "game/app/game.h"
#include "game/audio/game_clips.h"

#ifndef LATCH_SOURCE_DIR
#error "LATCH_SOURCE_DIR names the checkout whose assets the game plays with"
#endif

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const auto clips =
        std::make_shared<engine::ClipBank>(game::GameClipBankDef(engine::MusicMode::Silent));
    engine::log::ScopedLogCapture quiet;
    game::GameDef def;
    def.engine.storeInMemory = true;
    def.engine.virtualNow = engine::ParseDateTime("2026-12-23T09:00:00+00:00");
    def.engine.assetsDir = std::filesystem::path(LATCH_SOURCE_DIR) / "assets";
    def.startLevel = 1;
    def.audioClips = clips;
    def.levelFile = fuzz::WriteScratch("level.json", fuzz::AsText(data, size));
    game::Game game(def);
    if (game.Start()) game.GetEngine().StepFrames(30);
    return 0;
}
