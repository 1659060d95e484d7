// The cheapest windowed frame SDL2 allows, to weigh the game's frame against: a 540 x 960
// window, a renderer made the way the game makes its own (accelerated when there is a driver,
// vsync), and N frames of clear-and-present paced like the game's loop (vsync, capped at 60 a
// second by a sleep to the frame's deadline). No game code is linked.
//
//   bare_frame [--frames N]      (default 600)
//
// Prints the renderer's name and the processor time per frame; bench/window_frame/measure.sh
// runs it beside the game.

#include <SDL.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

double ProcessorSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    int frames = 600;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
            frames = std::atoi(argv[++i]);
        } else {
            std::fprintf(stderr, "usage: %s [--frames N]\n", argv[0]);
            return 2;
        }
    }
    if (frames <= 0) {
        std::fprintf(stderr, "bare_frame: --frames needs a positive count\n");
        return 2;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bare_frame: SDL_Init: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("bare frame", SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, 540, 960, SDL_WINDOW_SHOWN);
    if (!window) {
        std::fprintf(stderr, "bare_frame: SDL_CreateWindow: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer)
        renderer =
            SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) {
        std::fprintf(stderr, "bare_frame: SDL_CreateRenderer: %s\n", SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_Quit();
        return 1;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);

    using Clock = std::chrono::steady_clock;
    const auto period =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60));
    const double startCpu = ProcessorSeconds();
    const auto start = Clock::now();
    auto next = start;
    for (int frame = 0; frame < frames; ++frame) {
        std::this_thread::sleep_until(next);
        next += period;
        if (next < Clock::now()) next = Clock::now() + period;  // fell behind: a new grid
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
        }
        SDL_SetRenderDrawColor(renderer, 20, 24, 40, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
    }
    const double cpu = ProcessorSeconds() - startCpu;
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
    std::printf("bare_frame: renderer %s, %d frames in %.2f s: %.3f ms of processor time a frame\n",
                info.name ? info.name : "?", frames, wall, cpu * 1000 / frames);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
