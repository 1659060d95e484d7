/*
 * Turns the command line into one run of the game and its exit code. RunApp finds the data
 * directory and fills in the game definition, then hands it to the script runner or starts a Game
 * itself and goes on to a screenshot, a headless run or the window, in that order of precedence.
 * The code is 2 when the data directory cannot be resolved and 1 when the start, the window or the
 * screenshot fails; a script's result is passed through.
 */
#include "game/app/app.h"

#include <cstdio>

#include "engine/input/pointer_input.h"
#include "engine/log/log.h"
#include "engine/platform_dir/data_dir.h"
#include "engine/time/calendar_clock.h"
#include "engine/window/frame_loop.h"
#include "engine/window/screenshot.h"
#include "engine/window/window.h"
#include "game/app/frame_stats.h"
#include "game/app/game.h"
#include "game/app/game_input.h"
#include "game/app/window_input.h"
#include "game/shell/escape_key.h"

namespace game {
namespace {

constexpr int kTargetFrameRate = 60;
constexpr int kHeadlessFrames = 60;

int RunWindowed(Game& game, const CommandLine& options) {
    auto window = engine::Window::Create(engine::WindowDef{});
    if (!window) {
        std::fprintf(stderr,
                     "latchlands: no display to open the window on; run with --headless, or "
                     "under a virtual display: xvfb-run scripts/play.sh\n");
        return 1;
    }
    WindowInputBridge input(*game.Input().pointer);
    input.onEscape = [&game] { HandleEscape(game.GetWorld()); };
    // The window keeps a plain pointer to the bridge, which is a local of this function, so it has
    // to be taken back before returning.
    window->SetInputSink(&input);
    engine::FrameLoop loop(game.GetWorld(), *window,
                           engine::FrameLoopDef{.targetFrameRate = kTargetFrameRate,
                                                .maxFrames = options.frames.value_or(0)});
    FrameStats stats;
    while (loop.RunFrame()) {
        // A pass of the loop that presented no new frame adds no sample, so the timings count
        // presented frames only.
        if (loop.FramesPresented() > stats.Count())
            stats.Add(loop.LastFrameWorkSeconds(), loop.LastFrameIntervalSeconds());
    }
    // Locals are destroyed in reverse order, so the bridge goes before the window; clearing the
    // sink keeps the window from holding a dead pointer.
    window->SetInputSink(nullptr);
    if (options.frameStats) std::printf("%s\n", stats.Summary().c_str());
    return 0;
}

}  // namespace

// The frame count option has a different default in each mode: 1 for a screenshot, 60 for a
// headless run and 0 passed to the window's loop.
int RunApp(const CommandLine& options, const ScriptFileRunner& runScript) {
    auto dataDir = engine::ResolveDataDirectory(options.dataDir);
    if (!dataDir) {
        std::fprintf(stderr, "latchlands: %s\n", dataDir.error.c_str());
        return 2;
    }
    engine::EngineDef engineDef{.dataDir = dataDir.path};
    GameDef def{.engine = engineDef,
                .startLevel = options.level,
                .levelFile = options.levelFile
                                 ? std::optional<std::filesystem::path>(*options.levelFile)
                                 : std::nullopt,
                .dev = options.dev,
                // Tools, tests and screenshots stay silent.
                .audioDevice =
                    !options.headless && !options.mute && !options.screenshot && !options.script};
    if (options.script) {
        // A script moves the calendar itself (time away), from today.
        def.engine.virtualNow = engine::SystemCalendarClock().Now();
        // Returns before a Game is built here: the runner gets the definition, and a screenshot or
        // headless option given along with a script has no further effect in this function.
        return runScript(def, *options.script);
    }
    Game game(def);
    // Only a notice: the run goes on after the unreadable settings have been moved aside.
    if (game.GetEngine().MovedAsideStore())
        std::fprintf(stderr, "latchlands: the saved settings could not be read; moved to %s\n",
                     game.GetEngine().MovedAsideStore()->string().c_str());
    // Comes before the choice of mode, so a level that cannot be played ends a screenshot or
    // headless run with 1 as well.
    if (!game.Start()) {
        std::fprintf(stderr,
                     "latchlands: the level asked for cannot be played, or the first scene "
                     "did not load (see the log)\n");
        return 1;
    }

    // A screenshot needs no display, with or without --headless.
    if (options.screenshot) {
        const engine::ScreenshotDef shot{.path = *options.screenshot,
                                         .frames = options.frames.value_or(1)};
        return engine::RenderScreenshot(game.GetWorld(), shot) ? 0 : 1;
    }
    if (options.headless) {
        const int frames = options.frames.value_or(kHeadlessFrames);
        std::printf("latchlands: running headless for %d frames (data in %s)\n", frames,
                    dataDir.path.string().c_str());
        game.GetEngine().StepFrames(frames);
        return 0;
    }
    return RunWindowed(game, options);
}

}  // namespace game
