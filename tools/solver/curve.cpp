#include "tools/solver/curve.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>
#include <utility>

#include <fmt/format.h>

#include "engine/log/log.h"
#include "engine/render/rgba_image.h"
#include "tools/plot/plot_canvas.h"

namespace solver {
namespace {

using Idea = std::pair<ActionKind, std::string>;

Idea IdeaOf(const PlayerAction& a) {
    return {a.kind, a.target};
}

constexpr std::string_view kSectionStart =
    "<!-- difficulty curve: written by `solver --curve docs`, do not edit by hand -->";
constexpr std::string_view kSectionEnd = "<!-- end of the difficulty curve -->";

}  // namespace

LevelCurve CurveOf(const SearchResult& search) {
    LevelCurve c;
    c.level = search.level;
    c.sampled = search.budgetHit;
    std::set<std::vector<Idea>> orders;
    std::set<Idea> winningFirst;
    for (const SearchRecord& win : search.wins) {
        if (win.sequence.empty()) continue;  // won with no input: the no-input check's fault
        std::vector<Idea> order;
        for (const TimedAction& step : win.sequence) order.push_back(IdeaOf(step.action));
        winningFirst.insert(order.front());
        orders.insert(std::move(order));
        const int actions = static_cast<int>(win.sequence.size());
        if (c.shortestWin == 0 || actions < c.shortestWin) c.shortestWin = actions;
    }
    c.winningOrders = static_cast<int>(orders.size());
    std::set<Idea> first;
    for (const auto* list : {&search.wins, &search.losses, &search.others, &search.trapped})
        for (const SearchRecord& r : *list)
            if (!r.sequence.empty()) first.insert(IdeaOf(r.sequence.front().action));
    c.firstActions = static_cast<int>(first.size());
    for (const Idea& idea : first) c.firstWrong += winningFirst.count(idea) ? 0 : 1;
    return c;
}

std::vector<std::string> CurveProblems(const std::vector<LevelCurve>& curve) {
    std::vector<std::string> problems;
    int late = 0, lateHard = 0;
    for (const LevelCurve& c : curve) {
        const double share = c.FirstWrongShare();
        if (c.level <= 10 && share > 0.5)
            problems.push_back(fmt::format(
                "level {}: {} of {} first actions are wrong ({:.0f} %); levels 1 to 10 allow "
                "at most 50 %",
                c.level, c.firstWrong, c.firstActions, 100 * share));
        if (c.level >= 31 && c.shortestWin == 1)
            problems.push_back(fmt::format(
                "level {}: won by its first action alone; from level 31 on a win takes two or "
                "more",
                c.level));
        if (c.level >= 40) {
            ++late;
            lateHard += share >= 0.5 ? 1 : 0;
        }
    }
    if (late > 0 && 3 * lateHard < 2 * late)
        problems.push_back(fmt::format(
            "from level 40 on, {} of {} levels have a first idea wrong half the time or more; "
            "at least two thirds ({}) should",
            lateHard, late, (2 * late + 2) / 3));
    return problems;
}

std::string CurveTable(const std::vector<LevelCurve>& curve) {
    std::string out =
        "| level | shortest win (actions) | winning orders | first actions | first idea "
        "wrong |\n|---:|---:|---:|---:|---:|\n";
    for (const LevelCurve& c : curve)
        out += fmt::format("| {}{} | {} | {} | {} | {} of {} ({:.0f} %) |\n", c.level,
                           c.sampled ? " (sampled)" : "",
                           c.shortestWin > 0 ? std::to_string(c.shortestWin) : "no win",
                           c.winningOrders, c.firstActions, c.firstWrong, c.firstActions,
                           100 * c.FirstWrongShare());
    return out;
}

bool WriteGeneratedSection(const std::filesystem::path& path, const std::string& section) {
    std::string text;
    {
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            engine::log::Error("curve: cannot read {}", path.string());
            return false;
        }
        std::ostringstream s;
        s << in.rdbuf();
        text = s.str();
    }
    const std::string block =
        std::string(kSectionStart) + "\n" + section + std::string(kSectionEnd) + "\n";
    const size_t from = text.find(kSectionStart);
    const size_t to = text.find(kSectionEnd);
    if (from == std::string::npos || to == std::string::npos || to < from) {
        if (from != std::string::npos || to != std::string::npos) {
            engine::log::Error("curve: {} has one of the curve's marker lines but not both",
                               path.string());
            return false;
        }
        if (!text.empty() && text.back() != '\n') text += "\n";
        text += "\n" + block;
    } else {
        size_t end = to + kSectionEnd.size();
        if (end < text.size() && text[end] == '\n') ++end;
        text.replace(from, end - from, block);
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) {
        engine::log::Error("curve: cannot write {}", path.string());
        return false;
    }
    return true;
}

bool DrawCurvePng(const std::vector<LevelCurve>& curve, const std::filesystem::path& path) {
    if (curve.empty()) {
        engine::log::Error("curve: no levels to draw into {}", path.string());
        return false;
    }
    const int n = static_cast<int>(curve.size());
    const int column = std::max(8, 1200 / n);
    const int left = 90, right = 90, top = 40, bottom = 70, plotH = 480;
    const int plotW = column * n;
    using plot::Rgba;
    const Rgba background{24, 28, 38, 255}, grid{58, 64, 80, 255}, bar{235, 150, 60, 255},
        barSampled{170, 120, 80, 255}, half{220, 70, 70, 255}, dot{90, 210, 235, 255},
        ink{210, 214, 222, 255};
    plot::PlotCanvas canvas(left + plotW + right, top + plotH + bottom, background);
    const int baseY = top + plotH;
    // The share on the left axis, 0 to 100 %, a line every 25 %.
    for (int pct = 0; pct <= 100; pct += 25) {
        const int y = baseY - plotH * pct / 100;
        canvas.Fill(left, y, left + plotW, y + 1, grid);
        const std::string label = std::to_string(pct) + "%";
        canvas.Text(label, left - 12 - canvas.TextWidth(label, 3), y - 7, 3, bar);
    }
    // Actions of the shortest win on the right axis, 0 up to the most any level needs.
    int most = 1;
    for (const LevelCurve& c : curve) most = std::max(most, c.shortestWin);
    for (int a = 0; a <= most; ++a) {
        const int y = baseY - plotH * a / most;
        canvas.Fill(left + plotW, y, left + plotW + 8, y + 2, dot);
        canvas.Text(std::to_string(a), left + plotW + 14, y - 7, 3, dot);
    }
    for (int i = 0; i < n; ++i) {
        const LevelCurve& c = curve[i];
        const int x0 = left + i * column + column / 6, x1 = left + (i + 1) * column - column / 6;
        const int h = static_cast<int>(std::lround(plotH * c.FirstWrongShare()));
        canvas.Fill(x0, baseY - std::max(h, 2), x1, baseY, c.sampled ? barSampled : bar);
        if (c.level == 1 || c.level % 10 == 0) {
            const std::string label = std::to_string(c.level);
            const int cx = (x0 + x1) / 2;
            canvas.Fill(cx, baseY, cx + 1, baseY + 8, ink);
            canvas.Text(label, cx - canvas.TextWidth(label, 3) / 2, baseY + 14, 3, ink);
        }
    }
    // The 50 % line the targets are about, dashed over the bars.
    for (int x = left; x < left + plotW; x += 16)
        canvas.Fill(x, baseY - plotH / 2 - 1, std::min(x + 10, left + plotW), baseY - plotH / 2 + 2,
                    half);
    for (int i = 0; i < n; ++i) {
        const LevelCurve& c = curve[i];
        if (c.shortestWin <= 0) continue;
        const int cx = left + i * column + column / 2;
        const int cy = baseY - plotH * c.shortestWin / most;
        canvas.Fill(cx - 6, cy - 6, cx + 7, cy + 7, background);
        canvas.Fill(cx - 4, cy - 4, cx + 5, cy + 5, dot);
    }
    return engine::SaveRgbaPNG(canvas.image, path);
}

}  // namespace solver
