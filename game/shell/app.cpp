/*
 * Finds the data directory, builds an engine on it and steps it for a fixed number of frames. The
 * exit status is 2 when the directory cannot be resolved and 0 once the frames have run.
 */
#include "game/shell/app.h"

#include <cstdio>

#include "engine/log/log.h"
#include "engine/platform_dir/data_dir.h"
#include "engine/runtime/engine.h"

namespace game {

int RunApp(const CommandLine& options) {
    auto dataDir = engine::ResolveDataDirectory(options.dataDir);
    if (!dataDir) {
        std::fprintf(stderr, "latchlands: %s\n", dataDir.error.c_str());
        return 2;
    }
    engine::Engine engine(engine::EngineDef{.dataDir = dataDir.path});
    // Settings that had to be moved aside are only reported; the run goes on.
    if (engine.MovedAsideStore())
        std::fprintf(stderr, "latchlands: the saved settings could not be read; moved to %s\n",
                     engine.MovedAsideStore()->string().c_str());

    // The window is not wired in yet: run the headless engine for the frames asked.
    int frames = options.frames.value_or(60);
    // The default of 60 replaces only a missing option, so an explicit 0 stays 0.
    std::printf("latchlands: running headless for %d frames (data in %s)\n", frames,
                dataDir.path.string().c_str());
    engine.StepFrames(frames);
    return 0;
}

}  // namespace game
