#pragma once
// A pixel canvas for the tools' charts (the level curve, the progression plot): filled
// rectangles, thick lines and labels in a 3 x 5 pixel font of digits, '%' and the capitals the
// labels use, so a chart needs no font file.

#include <array>
#include <cstdint>
#include <string>

#include "engine/render/rgba_image.h"

namespace plot {

using Rgba = std::array<uint8_t, 4>;

struct PlotCanvas {
    engine::RgbaImage image;

    // A canvas of that size, filled with `background`.
    PlotCanvas(int width, int height, Rgba background);

    // The rectangle [x0, x1) x [y0, y1), clipped to the canvas.
    void Fill(int x0, int y0, int x1, int y1, Rgba c);
    // A line `width` pixels thick, stepped along its longer axis.
    void Line(int x0, int y0, int x1, int y1, int width, Rgba c);
    // `text` with its top left at (x, y), each font cell `scale` pixels; a character the font
    // lacks leaves a space.
    void Text(const std::string& text, int x, int y, int scale, Rgba c);
    static int TextWidth(const std::string& text, int scale);
};

}  // namespace plot
