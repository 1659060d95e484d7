#pragma once
// Reads a PNG back (through SDL_image) for checks on what a screenshot holds.

#include <SDL.h>
#include <SDL_image.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "engine/math/vec.h"

namespace engine::test {

struct Png {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;

    std::array<int, 3> At(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return {-999, -999, -999};
        const size_t i = (static_cast<size_t>(y) * width + x) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }
    bool Is(int x, int y, Color c, int tolerance = 8) const {
        const std::array<int, 3> p = At(x, y);
        return std::abs(p[0] - c.R8()) <= tolerance && std::abs(p[1] - c.G8()) <= tolerance &&
               std::abs(p[2] - c.B8()) <= tolerance;
    }
    // Pixels of columns [x0, x1) and rows [y0, y1) that are `c`.
    int Count(int x0, int x1, int y0, int y1, Color c, int tolerance = 8) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += Is(x, y, c, tolerance);
        return n;
    }
};

inline Png LoadPng(const std::filesystem::path& path) {
    Png png;
    SDL_Surface* loaded = IMG_Load(path.string().c_str());
    if (!loaded) return png;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return png;
    png.width = rgba->w;
    png.height = rgba->h;
    png.rgba.resize(static_cast<size_t>(rgba->w) * rgba->h * 4);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(png.rgba.data() + static_cast<size_t>(y) * rgba->w * 4,
                    static_cast<uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    SDL_FreeSurface(rgba);
    return png;
}

}  // namespace engine::test
