#include "tools/progress/progress_plot.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>

#include "engine/log/log.h"
#include "engine/render/rgba_image.h"

namespace progress {
namespace {

using Rgba = std::array<uint8_t, 4>;

struct PlotCanvas {
    engine::RgbaImage image;

    void Fill(int x0, int y0, int x1, int y1, Rgba c) {
        x0 = std::max(x0, 0), y0 = std::max(y0, 0);
        x1 = std::min(x1, image.width), y1 = std::min(y1, image.height);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                std::copy(c.begin(), c.end(), &image.pixels[(y * image.width + x) * 4]);
    }
    // A line `width` pixels thick, stepped along its longer axis.
    void Line(int x0, int y0, int x1, int y1, int width, Rgba c) {
        const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
        for (int i = 0; i <= steps; ++i) {
            const int x = steps ? x0 + (x1 - x0) * i / steps : x0;
            const int y = steps ? y0 + (y1 - y0) * i / steps : y0;
            Fill(x - width / 2, y - width / 2, x - width / 2 + width, y - width / 2 + width, c);
        }
    }
    // Digits and the capitals the labels use, from a 3 x 5 grid, each cell `scale` pixels;
    // (x, y) is the top left. Other characters leave a space.
    static const char* Glyph(char ch) {
        static const std::array<const char*, 10> digits = {
            "111101101101111", "010110010010111", "111001111100111", "111001111001111",
            "101101111001001", "111100111001111", "111100111101111", "111001001001001",
            "111101111101111", "111101111001111"};
        if (ch >= '0' && ch <= '9') return digits[static_cast<size_t>(ch - '0')];
        switch (ch) {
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
            default:
                return nullptr;
        }
    }
    void Number(const std::string& text, int x, int y, int scale, Rgba c) {
        for (char ch : text) {
            if (const char* glyph = Glyph(ch))
                for (int row = 0; row < 5; ++row)
                    for (int col = 0; col < 3; ++col)
                        if (glyph[row * 3 + col] == '1')
                            Fill(x + col * scale, y + row * scale, x + (col + 1) * scale,
                                 y + (row + 1) * scale, c);
            x += 4 * scale;
        }
    }
    static int NumberWidth(const std::string& text, int scale) {
        return static_cast<int>(text.size()) * 4 * scale - scale;
    }
};

}  // namespace

bool DrawProgressPng(const std::vector<ProgressResult>& results,
                     const std::filesystem::path& path) {
    int days = 0;
    for (const ProgressResult& r : results) days = std::max(days, static_cast<int>(r.days.size()));
    if (days == 0) {
        engine::log::Error("progress: no days to draw into {}", path.string());
        return false;
    }
    struct Panel {
        std::function<int(const DayReport&)> value;
        int top;   // the axis' highest value
        int step;  // a grid line every step
        const char* title;
    };
    int maxUpgrade = 1, maxExp = 1;
    for (const ProgressResult& r : results)
        for (const DayReport& d : r.days) {
            maxUpgrade = std::max(maxUpgrade, d.upgradeLevel);
            maxExp = std::max(maxExp, d.expLevel);
        }
    auto roundUp = [](int v, int to) { return (v + to - 1) / to * to; };
    const Panel panels[] = {
        {[](const DayReport& d) { return d.stage; }, 200, 50, "STAGE"},
        {[](const DayReport& d) { return d.upgradeLevel; }, roundUp(maxUpgrade, 100), 100,
         "UPGRADE LEVEL"},
        {[](const DayReport& d) { return d.expLevel; }, roundUp(maxExp, 20), 20, "EXP LEVEL"},
    };
    const int panelW = 420, panelH = 360, left = 70, gap = 90, top = 80, bottom = 90;
    PlotCanvas canvas;
    canvas.image.width = left + 3 * panelW + 2 * gap + 30;
    canvas.image.height = top + panelH + bottom;
    canvas.image.pixels.assign(
        static_cast<size_t>(canvas.image.width) * static_cast<size_t>(canvas.image.height) * 4, 0);
    const Rgba background{24, 28, 38, 255}, grid{58, 64, 80, 255}, ink{210, 214, 222, 255};
    // casual, daily, heavy
    const std::array<Rgba, 3> colours = {Rgba{90, 210, 235, 255}, Rgba{235, 150, 60, 255},
                                         Rgba{220, 70, 160, 255}};
    canvas.Fill(0, 0, canvas.image.width, canvas.image.height, background);
    const int baseY = top + panelH;
    for (int p = 0; p < 3; ++p) {
        const Panel& panel = panels[p];
        const int x0 = left + p * (panelW + gap);
        canvas.Number(panel.title, x0, top - 40, 4, ink);
        canvas.Number("DAY", x0 + panelW / 2 - PlotCanvas::NumberWidth("DAY", 3) / 2, baseY + 44, 3,
                      ink);
        for (int v = 0; v <= panel.top; v += panel.step) {
            const int y = baseY - panelH * v / panel.top;
            canvas.Fill(x0, y, x0 + panelW, y + 1, grid);
            const std::string label = std::to_string(v);
            canvas.Number(label, x0 - 10 - PlotCanvas::NumberWidth(label, 3), y - 7, 3, ink);
        }
        for (int day = 0; day <= days; day += 5) {
            const int x = x0 + panelW * day / days;
            canvas.Fill(x, top, x + 1, baseY + 8, grid);
            const std::string label = std::to_string(day);
            canvas.Number(label, x - PlotCanvas::NumberWidth(label, 3) / 2, baseY + 14, 3, ink);
        }
        for (size_t i = 0; i < results.size(); ++i) {
            const Rgba colour = colours[i % colours.size()];
            int px = x0, py = baseY;  // day 0: nothing yet
            for (size_t d = 0; d < results[i].days.size(); ++d) {
                const int v = std::min(panel.value(results[i].days[d]), panel.top);
                const int x = x0 + panelW * static_cast<int>(d + 1) / days;
                const int y = baseY - panelH * v / panel.top;
                canvas.Line(px, py, x, y, 3, colour);
                px = x, py = y;
            }
        }
    }
    // The legend, top right: a swatch and the profile's name.
    int legendX = canvas.image.width - 30;
    for (size_t i = results.size(); i-- > 0;) {
        std::string name;
        for (char ch : results[i].profile) name += static_cast<char>(std::toupper(ch));
        legendX -= PlotCanvas::NumberWidth(name, 3) + 40;
        canvas.Fill(legendX, 18, legendX + 20, 33, colours[i % colours.size()]);
        canvas.Number(name, legendX + 28, 18, 3, ink);
    }
    return engine::SaveRgbaPNG(canvas.image, path);
}

}  // namespace progress
