#pragma once
// Reads a PNG back for checks on what a screenshot holds.

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/math/vec.h"
#include "engine/render/rgba_image.h"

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
    const RgbaImage image = LoadRgbaPNG(path);
    return Png{image.width, image.height, image.pixels};
}

}  // namespace engine::test
