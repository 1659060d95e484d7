#include "engine/window/frame_loop.h"

#include <algorithm>
#include <thread>

#include "engine/core/world.h"
#include "engine/log/log.h"

namespace engine {
namespace {

constexpr int kPausedWaitMs = 100;

}  // namespace

FrameLoop::FrameLoop(World& world, Window& window, FrameLoopDef def)
    : world_(world),
      window_(window),
      def_(def),
      pacer_(def.targetFrameRate.value_or(world.Clock().TargetFrameRate())),
      start_(std::chrono::steady_clock::now()) {
    if (def.targetFrameRate) world_.Clock().SetTargetFrameRate(*def.targetFrameRate);
    window_.SetPauseHandler([this](bool paused) { world_.SetApplicationPaused(paused); });
    Renderer* renderer = &window_.GetRenderer();
    pass_.SetTextMeasure([renderer](std::string_view text, float size) {
        return renderer->MeasureText(text, size);
    });
}

FrameLoop::~FrameLoop() {
    window_.SetPauseHandler({});
}

double FrameLoop::Now() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

bool FrameLoop::Finished() const {
    return def_.maxFrames > 0 && frames_ + pausedFrames_ >= def_.maxFrames;
}

int FrameLoop::PausedWaitMs() const {
    // A counted run idles one frame time per paused frame; otherwise the loop only needs to
    // notice the resume.
    if (def_.maxFrames <= 0) return kPausedWaitMs;
    const int rate = pacer_.TargetFrameRate() > 0 ? pacer_.TargetFrameRate() : 60;
    return std::max(1, 1000 / rate);
}

bool FrameLoop::RunFrame() {
    if (window_.CloseRequested() || Finished()) return false;
    window_.PollEvents(window_.Paused() ? PausedWaitMs() : 0);
    if (window_.CloseRequested()) return false;
    if (window_.Paused()) {
        if (def_.maxFrames > 0) ++pausedFrames_;
        return true;
    }

    const int target = std::max(0, world_.Clock().TargetFrameRate());
    if (target != pacer_.TargetFrameRate()) pacer_.SetTargetFrameRate(target);
    const double wait = pacer_.SecondsToWait(Now());
    // A sleep to the deadline: Linux wakes a sleeper on a high-resolution timer, tens of
    // microseconds late, so spinning through the last stretch would only burn a core (about a
    // millisecond of processor time a frame) for no evener frames.
    if (wait > 0)
        std::this_thread::sleep_until(
            std::chrono::steady_clock::now() +
            std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                std::chrono::duration<double>(wait)));
    const double now = Now();
    pacer_.FrameStarted(now);
    // The first frame counts as one frame at the target rate, not the start-up time.
    const double dt = frames_ == 0
                          ? 1.0 / (pacer_.TargetFrameRate() > 0 ? pacer_.TargetFrameRate() : 60)
                          : now - lastFrame_;
    lastInterval_ = frames_ == 0 ? 0 : now - lastFrame_;
    lastFrame_ = now;

    world_.Step(dt);
    pass_.Build(world_, frame_);
    Renderer& renderer = window_.GetRenderer();
    renderer.Render(frame_);
    lastWork_ = Now() - now;
    renderer.Present();
    if (frames_ == 0) {
        firstPresent_ = Now();
        // The steady clock's own reading too: a launch timer outside the process (the launch
        // bench) measures from before the exec, which the loop's start cannot see.
        const double steady =
            std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
                .count();
        log::Info("Window: first frame presented {:.1f} ms after start (at steady {:.6f} s)",
                  firstPresent_ * 1000, steady);
    }
    ++frames_;
    return true;
}

int FrameLoop::Run() {
    while (RunFrame()) {
    }
    return frames_;
}

}  // namespace engine
