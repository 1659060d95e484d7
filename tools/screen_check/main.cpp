// screen_check SHOT.png [not] colour X Y W H #RRGGBB [TOLERANCE [MIN_FRACTION]]
// screen_check SHOT.png [not] text "TEXT" SIZE X Y W H #RRGGBB [TOLERANCE]
//
// Looks at a screenshot the way a player would: is this rectangle of the canvas (canvas units,
// 1080 x 1920, letterboxed on the picture as the game draws it) mostly this colour, is this
// text drawn in it. `not` asks the opposite. Prints what it saw; exits 0 when the check holds,
// 1 when it does not, 2 on a bad command line or a picture that cannot be read.

#include <fmt/format.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/drawn_check.h"

namespace {

constexpr const char* kUsage =
    "usage: screen_check SHOT.png [not] colour X Y W H #RRGGBB [TOLERANCE [MIN_FRACTION]]\n"
    "       screen_check SHOT.png [not] text \"TEXT\" SIZE X Y W H #RRGGBB [TOLERANCE]\n";

std::optional<double> Number(const std::string& word) {
    try {
        size_t used = 0;
        double v = std::stod(word, &used);
        if (used == word.size()) return v;
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

int Usage(const std::string& why) {
    std::fprintf(stderr, "screen_check: %s\n%s", why.c_str(), kUsage);
    return 2;
}

// Reads X Y W H from args[at..at+3].
std::optional<engine::Rect> ReadRect(const std::vector<std::string>& args, size_t at) {
    if (args.size() < at + 4) return std::nullopt;
    auto x = Number(args[at]), y = Number(args[at + 1]), w = Number(args[at + 2]),
         h = Number(args[at + 3]);
    if (!x || !y || !w || !h || *w <= 0 || *h <= 0) return std::nullopt;
    return engine::Rect{static_cast<float>(*x), static_cast<float>(*y), static_cast<float>(*w),
                        static_cast<float>(*h)};
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() < 2) return Usage("too few arguments");
    const std::string shot = args[0];
    size_t at = 1;
    const bool inverted = args[at] == "not";
    if (inverted) ++at;
    if (at >= args.size()) return Usage("no check named");
    const std::string kind = args[at++];
    bool holds = false;
    std::string seen;
    if (kind == "colour") {
        auto rect = ReadRect(args, at);
        if (!rect) return Usage("colour needs a rectangle X Y W H of positive size");
        if (args.size() < at + 5 || args.size() > at + 7) return Usage("wrong number of words");
        auto colour = engine::ParseRgbHex(args[at + 4]);
        if (!colour) return Usage(fmt::format("'{}' is not a colour #RRGGBB", args[at + 4]));
        auto tolerance = args.size() > at + 5 ? Number(args[at + 5]) : 40.0;
        auto minFraction = args.size() > at + 6 ? Number(args[at + 6]) : 0.5;
        if (!tolerance || *tolerance < 0 || !minFraction || *minFraction < 0 || *minFraction > 1)
            return Usage("the tolerance is a number >= 0 and the fraction lies in [0, 1]");
        const engine::RgbaImage image = engine::LoadRgbaPNG(shot);
        if (image.Empty()) return Usage(fmt::format("cannot read the picture {}", shot));
        const engine::ColourCoverage cover =
            engine::MeasureColour(image, *rect, *colour, static_cast<int>(*tolerance));
        holds = cover.pixels > 0 && cover.Fraction() >= *minFraction;
        seen = cover.Describe(*colour, static_cast<int>(*tolerance));
    } else if (kind == "text") {
        if (args.size() < at + 7 || args.size() > at + 8) return Usage("wrong number of words");
        engine::TextSearch search;
        search.text = args[at];
        auto size = Number(args[at + 1]);
        auto rect = ReadRect(args, at + 2);
        auto colour = engine::ParseRgbHex(args[at + 6]);
        auto tolerance = args.size() > at + 7 ? Number(args[at + 7]) : 60.0;
        if (search.text.empty() || !size || *size <= 0 || !rect || !colour || !tolerance)
            return Usage("text needs a text, a size, a rectangle and a colour");
        search.size = static_cast<float>(*size);
        search.canvasRect = *rect;
        search.colour = *colour;
        search.tolerance = static_cast<int>(*tolerance);
        const engine::RgbaImage image = engine::LoadRgbaPNG(shot);
        if (image.Empty()) return Usage(fmt::format("cannot read the picture {}", shot));
        const engine::TextFound found = engine::FindDrawnText(image, search);
        if (!found.error.empty()) return Usage(found.error);
        holds = found.score >= engine::kTextFoundScore;
        seen = fmt::format("best match for \"{}\" {:.2f} at ({:.0f}, {:.0f})", search.text,
                           found.score, found.canvasCenter.x, found.canvasCenter.y);
    } else {
        return Usage(fmt::format("unknown check '{}'", kind));
    }
    const bool ok = holds != inverted;
    std::printf("%s: %s\n", ok ? "ok" : "not seen", seen.c_str());
    return ok ? 0 : 1;
}
