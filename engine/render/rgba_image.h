#pragma once
// A captured frame: 8-bit RGBA pixels, rows top to bottom, no padding.

#include <array>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace engine {

struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // width * height * 4 bytes

    bool Empty() const { return width <= 0 || height <= 0 || pixels.empty(); }
    // The pixel at (x, y) from the top-left; {0, 0, 0, 0} outside the image.
    std::array<uint8_t, 4> At(int x, int y) const;
};

// Writes the image as a PNG file (libpng: already loaded by the font renderer's freetype, so
// screenshots cost no library of their own). False (after logging the path and the reason) when the
// image is empty or the file cannot be written.
bool SaveRgbaPNG(const RgbaImage& image, const std::filesystem::path& path);
// Reads a PNG as 8-bit RGBA, whatever its own colour type and depth. Empty (after logging the
// path and the reason) when the file cannot be read or decoded.
RgbaImage LoadRgbaPNG(const std::filesystem::path& path);

}  // namespace engine
