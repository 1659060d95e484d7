/*
 * Turns the day reports of several players into one picture: three panels that share a day axis,
 * each plotting one value with one line per player. The longest run fixes the horizontal scale and
 * the highest levels reached fix two of the vertical ones, so these are gathered before the canvas
 * is laid out. Grid and labels go down first and the lines over them, since later drawing covers
 * earlier. The legend comes last and uses the same index for a colour as the lines do.
 */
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
#include "tools/plot/plot_canvas.h"

namespace progress {
namespace {

using plot::PlotCanvas;
using plot::Rgba;

}  // namespace

bool DrawProgressPng(const std::vector<ProgressResult>& results,
                     const std::filesystem::path& path) {
    int days = 0;
    for (const ProgressResult& r : results) days = std::max(days, static_cast<int>(r.days.size()));
    // Every x position divides by `days`, so an empty result has to stop here.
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
    // Starting from 1 keeps the rounded axis tops above zero; they are divisors below.
    int maxUpgrade = 1, maxExp = 1;
    for (const ProgressResult& r : results)
        for (const DayReport& d : r.days) {
            maxUpgrade = std::max(maxUpgrade, d.upgradeLevel);
            maxExp = std::max(maxExp, d.expLevel);
        }
    // Rounds up to a multiple of `to`: 130 to hundreds is (130 + 99) / 100 * 100 = 200, while 100
    // stays 100. With each top a multiple of its step, the last grid line falls on the panel's
    // upper edge.
    auto roundUp = [](int v, int to) { return (v + to - 1) / to * to; };
    const Panel panels[] = {
        {[](const DayReport& d) { return d.stage; }, 200, 50, "STAGE"},
        {[](const DayReport& d) { return d.upgradeLevel; }, roundUp(maxUpgrade, 100), 100,
         "UPGRADE LEVEL"},
        {[](const DayReport& d) { return d.expLevel; }, roundUp(maxExp, 20), 20, "EXP LEVEL"},
    };
    const int panelW = 420, panelH = 360, left = 70, gap = 90, top = 80, bottom = 90;
    const Rgba background{24, 28, 38, 255}, grid{58, 64, 80, 255}, ink{210, 214, 222, 255};
    // casual, daily, heavy
    const std::array<Rgba, 3> colours = {Rgba{90, 210, 235, 255}, Rgba{235, 150, 60, 255},
                                         Rgba{220, 70, 160, 255}};
    // With the sizes above, 70 + 3 * 420 + 2 * 90 + 30 = 1540 wide and 80 + 360 + 90 = 530 high.
    PlotCanvas canvas(left + 3 * panelW + 2 * gap + 30, top + panelH + bottom, background);
    const int baseY = top + panelH;
    for (int p = 0; p < 3; ++p) {
        const Panel& panel = panels[p];
        const int x0 = left + p * (panelW + gap);
        canvas.Text(panel.title, x0, top - 40, 4, ink);
        canvas.Text("DAY", x0 + panelW / 2 - PlotCanvas::TextWidth("DAY", 3) / 2, baseY + 44, 3,
                    ink);
        for (int v = 0; v <= panel.top; v += panel.step) {
            // The canvas counts y downwards, so values are subtracted from the base line: stage 50
            // of 200 lies 360 * 50 / 200 = 90 pixels above it.
            const int y = baseY - panelH * v / panel.top;
            canvas.Fill(x0, y, x0 + panelW, y + 1, grid);
            const std::string label = std::to_string(v);
            canvas.Text(label, x0 - 10 - PlotCanvas::TextWidth(label, 3), y - 7, 3, ink);
        }
        for (int day = 0; day <= days; day += 5) {
            const int x = x0 + panelW * day / days;
            canvas.Fill(x, top, x + 1, baseY + 8, grid);
            const std::string label = std::to_string(day);
            canvas.Text(label, x - PlotCanvas::TextWidth(label, 3) / 2, baseY + 14, 3, ink);
        }
        for (size_t i = 0; i < results.size(); ++i) {
            // The colour goes by position in the results, so a player drawn alone takes the first
            // one.
            const Rgba colour = colours[i % colours.size()];
            int px = x0, py = baseY;  // day 0: nothing yet
            for (size_t d = 0; d < results[i].days.size(); ++d) {
                // A value above the axis top is drawn along the upper edge.
                const int v = std::min(panel.value(results[i].days[d]), panel.top);
                // Entry d is the state at the end of day d + 1, so the longest run ends on the
                // right edge and a shorter one stops before it.
                const int x = x0 + panelW * static_cast<int>(d + 1) / days;
                const int y = baseY - panelH * v / panel.top;
                canvas.Line(px, py, x, y, 3, colour);
                px = x, py = y;
            }
        }
    }
    // The legend, top right: a swatch and the profile's name.
    int legendX = canvas.image.width - 30;
    // Placed from right to left, so the last player goes in first and the names still read in
    // order. Testing before the decrement ends the loop at 0 without the unsigned index wrapping
    // round.
    for (size_t i = results.size(); i-- > 0;) {
        std::string name;
        // The canvas font has capitals only, while the profile names are in lower case.
        for (char ch : results[i].profile) name += static_cast<char>(std::toupper(ch));
        legendX -= PlotCanvas::TextWidth(name, 3) + 40;
        canvas.Fill(legendX, 18, legendX + 20, 33, colours[i % colours.size()]);
        canvas.Text(name, legendX + 28, 18, 3, ink);
    }
    return engine::SaveRgbaPNG(canvas.image, path);
}

}  // namespace progress
