/*
 * Draws into an RGBA byte buffer through one primitive. The constructor allocates the pixels and
 * paints the background, and Line and Text both break down into calls of Fill, which alone clips
 * and writes. Coordinates may therefore run off the canvas in these calls; the part outside is
 * dropped. Colours replace what is there, alpha included, without blending, so a later call covers
 * an earlier one.
 */
#include "tools/plot/plot_canvas.h"

#include <algorithm>
#include <cstdlib>

namespace plot {
namespace {

// Rows of three cells, top to bottom; nullptr for a character the font lacks.
const char* Glyph(char ch) {
    // Indexed by the digit's value, so the entries must stay in the order 0 to 9.
    static const std::array<const char*, 10> digits = {
        "111101101101111", "010110010010111", "111001111100111", "111001111001111",
        "101101111001001", "111100111001111", "111100111101111", "111001001001001",
        "111101111101111", "111101111001111"};
    if (ch >= '0' && ch <= '9') return digits[static_cast<size_t>(ch - '0')];
    switch (ch) {
        case '%':
            return "101001010100101";
        case 'A':
            return "010101111101101";
        case 'C':
            return "111100100100111";
        case 'D':
            return "110101101101110";
        case 'E':
            return "111100111100111";
        case 'G':
            return "111100101101111";
        case 'H':
            return "101101111101101";
        case 'I':
            return "111010010010111";
        case 'L':
            return "100100100100111";
        case 'P':
            return "111101111100100";
        case 'R':
            return "110101110101101";
        case 'S':
            return "111100111001111";
        case 'T':
            return "111010010010010";
        case 'U':
            return "101101101101111";
        case 'V':
            return "101101101101010";
        case 'X':
            return "101101010101101";
        case 'Y':
            return "101101010010010";
        // Lower-case letters end here too, so a caller has to pass capitals for them to show.
        default:
            return nullptr;
    }
}

}  // namespace

PlotCanvas::PlotCanvas(int width, int height, Rgba background) {
    image.width = width;
    image.height = height;
    image.pixels.assign(static_cast<size_t>(width) * height * 4, 0);
    Fill(0, 0, width, height, background);
}

void PlotCanvas::Fill(int x0, int y0, int x1, int y1, Rgba c) {
    // After clamping, a rectangle wholly outside has its start at or past its end and the loops do
    // nothing. From x -5 to 3, columns 0 to 2 are written.
    x0 = std::max(x0, 0), y0 = std::max(y0, 0);
    x1 = std::min(x1, image.width), y1 = std::min(y1, image.height);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            std::copy(c.begin(), c.end(),
                      &image.pixels[(static_cast<size_t>(y) * image.width + x) * 4]);
}

void PlotCanvas::Line(int x0, int y0, int x1, int y1, int width, Rgba c) {
    // One step per pixel of the longer axis leaves no gaps. A line of zero length has 0 steps: the
    // loop still runs once and draws a single square, and the tests on `steps` avoid the division
    // by zero.
    const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
    for (int i = 0; i <= steps; ++i) {
        const int x = steps ? x0 + (x1 - x0) * i / steps : x0;
        const int y = steps ? y0 + (y1 - y0) * i / steps : y0;
        Fill(x - width / 2, y - width / 2, x - width / 2 + width, y - width / 2 + width, c);
    }
}

void PlotCanvas::Text(const std::string& text, int x, int y, int scale, Rgba c) {
    for (char ch : text) {
        if (const char* glyph = Glyph(ch))
            for (int row = 0; row < 5; ++row)
                for (int col = 0; col < 3; ++col)
                    if (glyph[row * 3 + col] == '1')
                        Fill(x + col * scale, y + row * scale, x + (col + 1) * scale,
                             y + (row + 1) * scale, c);
        // Three cells of glyph and one of gap, also for a character without a glyph.
        x += 4 * scale;
    }
}

int PlotCanvas::TextWidth(const std::string& text, int scale) {
    // The gap after the last character is taken off: "DAY" at scale 3 is 3 * 4 * 3 - 3 = 33
    // pixels. An empty text gives -scale.
    return static_cast<int>(text.size()) * 4 * scale - scale;
}

}  // namespace plot
