/*
 * Compares captured pixels with an expected colour or text. Both checks map a canvas rectangle to
 * a clipped pixel box and judge pixels channel by channel within a tolerance. The colour check
 * counts matches in one pass; the text check renders a reference picture at the image's size,
 * reduces it to ink and paper offsets for each glyph, and tries those at every placement inside
 * the box. The reference uses the same output size because the offsets are compared pixel for
 * pixel, without scaling.
 */
#include "engine/render/drawn_check.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/canvas_geometry/canvas_layout.h"
#include "engine/render/renderer.h"

namespace engine {
namespace {

struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // [x0, x1) x [y0, y1), clipped to the image
    int Width() const { return x1 - x0; }
    int Height() const { return y1 - y0; }
};

// Rounds the edges rather than the size, so rectangles that share an edge on the canvas share it
// in pixels too. On a 540 x 960 image, a rectangle at x 100 and 200 wide covers columns 50 to 149.
// The lower clamp on x1 and y1 keeps sizes from going negative, and a rectangle off the image ends
// up with no pixels.
PixelBox OnImage(const RgbaImage& image, const Rect& canvasRect) {
    const Viewport v = CanvasLayout(image.width, image.height).CanvasRectToOutput(canvasRect);
    PixelBox box;
    box.x0 = std::clamp(static_cast<int>(std::lround(v.x)), 0, image.width);
    box.y0 = std::clamp(static_cast<int>(std::lround(v.y)), 0, image.height);
    box.x1 = std::clamp(static_cast<int>(std::lround(v.x + v.width)), box.x0, image.width);
    box.y1 = std::clamp(static_cast<int>(std::lround(v.y + v.height)), box.y0, image.height);
    return box;
}

// The bytes are promoted to int before subtracting, so a negative difference does not wrap. Alpha
// is ignored.
bool Near(const uint8_t* p, Rgb8 c, int tolerance) {
    return std::abs(p[0] - c.r) <= tolerance && std::abs(p[1] - c.g) <= tolerance &&
           std::abs(p[2] - c.b) <= tolerance;
}

// Pixels are four bytes each, row by row. The cast comes before the multiplication so that it is
// done in size_t. The caller must keep x and y inside the image.
const uint8_t* PixelAt(const RgbaImage& image, int x, int y) {
    return image.pixels.data() + (static_cast<size_t>(y) * image.width + x) * 4;
}

}  // namespace

std::optional<Rgb8> ParseRgbHex(std::string_view text) {
    if (!text.empty() && text[0] == '#') text.remove_prefix(1);
    if (text.size() != 6) return std::nullopt;
    uint32_t value = 0;
    for (char c : text) {
        int digit = -1;
        if (c >= '0' && c <= '9') digit = c - '0';
        if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        if (digit < 0) return std::nullopt;
        // Each digit shifts the earlier ones up by four bits, so "40C060" ends as 0x40C060 and
        // splits below into 0x40, 0xC0 and 0x60.
        value = value * 16 + static_cast<uint32_t>(digit);
    }
    return Rgb8{static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 8),
                static_cast<uint8_t>(value)};
}

std::string RgbHex(Rgb8 c) {
    return fmt::format("#{:02X}{:02X}{:02X}", c.r, c.g, c.b);
}

std::string ColourCoverage::Describe(Rgb8 colour, int tolerance) const {
    if (pixels == 0) return "the rectangle lies off the picture";
    return fmt::format("{:.0f}% of {} pixels within {} of {} (mostly {})", Fraction() * 100, pixels,
                       tolerance, RgbHex(colour), RgbHex(commonest));
}

ColourCoverage MeasureColour(const RgbaImage& image, const Rect& canvasRect, Rgb8 colour,
                             int tolerance) {
    ColourCoverage out;
    if (image.Empty()) return out;
    const PixelBox box = OnImage(image, canvasRect);
    // The commonest colour by 4 bits a channel, reported as the mean of the pixels in that bin.
    std::vector<std::array<uint32_t, 4>> bins(4096);
    for (int y = box.y0; y < box.y1; ++y) {
        for (int x = box.x0; x < box.x1; ++x) {
            const uint8_t* p = PixelAt(image, x, y);
            ++out.pixels;
            if (Near(p, colour, tolerance)) ++out.matching;
            // The top four bits of each channel form a 12-bit index, which fits the 4096 bins:
            // 0x40, 0xC0, 0x60 gives 4, 12, 6 and so bin 1222.
            auto& bin = bins[(p[0] >> 4) << 8 | (p[1] >> 4) << 4 | (p[2] >> 4)];
            bin[0] += p[0];
            bin[1] += p[1];
            bin[2] += p[2];
            ++bin[3];
        }
    }
    auto top = std::max_element(bins.begin(), bins.end(),
                                [](const auto& a, const auto& b) { return a[3] < b[3]; });
    // With no pixels counted every bin is empty; the test avoids dividing by zero and leaves the
    // commonest colour black.
    if ((*top)[3] > 0)
        out.commonest = {static_cast<uint8_t>((*top)[0] / (*top)[3]),
                         static_cast<uint8_t>((*top)[1] / (*top)[3]),
                         static_cast<uint8_t>((*top)[2] / (*top)[3])};
    return out;
}

TextFound FindDrawnText(const RgbaImage& image, const TextSearch& search) {
    TextFound found;
    if (image.Empty()) {
        found.error = "no picture to look at";
        return found;
    }
    // The glyphs as the game draws them at this output size: white text on black.
    auto renderer = Renderer::CreateOffscreen(
        RendererDef{.width = image.width, .height = image.height, .fonts = search.fonts});
    if (!renderer || !renderer->HasFont()) {
        found.error = "cannot draw the text to compare (no renderer or no font, see the log)";
        return found;
    }
    RenderFrame frame;
    frame.clear = ClearMode::Color;
    frame.clearColor = Color(0, 0, 0, 1);
    // A shadow would add pixels that are not part of the glyphs.
    frame.uiTextShadow = false;
    frame.ui.Add(DrawText{.text = search.text,
                          .position = {kCanvasWidth / 2, kCanvasHeight / 2},
                          .size = search.size,
                          .color = Color(1, 1, 1, 1)});
    renderer->Render(frame);
    const RgbaImage glyphs = renderer->CaptureRGBA();
    if (glyphs.Empty()) {
        found.error = "cannot read back the text drawn to compare";
        return found;
    }
    // Glyph cores (ink) and the clear space between glyphs (paper), relative to the text's box;
    // anti-aliased edges in between are left out, they differ with sub-pixel placement.
    PixelBox ink{glyphs.width, glyphs.height, 0, 0};
    // The box starts inside out, so the first lit pixel sets all four sides. If nothing is lit,
    // its width stays negative and is caught below. Faint edge pixels count here too, so the box
    // encloses the whole drawing.
    for (int y = 0; y < glyphs.height; ++y)
        for (int x = 0; x < glyphs.width; ++x)
            if (PixelAt(glyphs, x, y)[0] > 0) {
                ink.x0 = std::min(ink.x0, x);
                ink.y0 = std::min(ink.y0, y);
                ink.x1 = std::max(ink.x1, x + 1);
                ink.y1 = std::max(ink.y1, y + 1);
            }
    if (ink.Width() <= 0) {
        found.error = fmt::format("\"{}\" draws nothing at size {}", search.text, search.size);
        return found;
    }
    // Each glyph (a run of columns with ink) is scored on its own, and the text by its worst
    // glyph: one wrong digit among three ("190" for "100") shares most pixels with the right
    // one, and would pass on the text's total.
    std::vector<int> glyphOfColumn(static_cast<size_t>(ink.Width()), -1);
    int glyphCount = 0;
    for (int x = ink.x0; x < ink.x1; ++x) {
        bool any = false;
        for (int y = ink.y0; y < ink.y1 && !any; ++y) any = PixelAt(glyphs, x, y)[0] > 0;
        if (!any) continue;
        // A column continues the glyph on its left or, after a gap, starts a new one; letters that
        // touch share a number. Columns of ink, ink, blank, ink become 0, 0, -1, 1, and the fill
        // below turns the -1 into 0. The first column of the box has ink, so no -1 survives to be
        // used as an index.
        const int previous = x > ink.x0 ? glyphOfColumn[static_cast<size_t>(x - ink.x0 - 1)] : -1;
        glyphOfColumn[static_cast<size_t>(x - ink.x0)] = previous >= 0 ? previous : glyphCount++;
    }
    // Columns without ink belong to the glyph on their left (the space after it).
    for (size_t x = 1; x < glyphOfColumn.size(); ++x)
        if (glyphOfColumn[x] < 0) glyphOfColumn[x] = glyphOfColumn[x - 1];
    struct Offset {
        int dx, dy, glyph;
    };
    std::vector<Offset> inkAt, paperAt;
    std::vector<int> inkCount(static_cast<size_t>(glyphCount)),
        paperCount(static_cast<size_t>(glyphCount));
    for (int y = ink.y0; y < ink.y1; ++y)
        for (int x = ink.x0; x < ink.x1; ++x) {
            // The reference is white on black, so one channel is enough to tell ink from paper.
            const uint8_t v = PixelAt(glyphs, x, y)[0];
            const int glyph = glyphOfColumn[static_cast<size_t>(x - ink.x0)];
            if (v >= 200) {
                inkAt.push_back({x - ink.x0, y - ink.y0, glyph});
                ++inkCount[static_cast<size_t>(glyph)];
            }
            if (v <= 20) {
                paperAt.push_back({x - ink.x0, y - ink.y0, glyph});
                ++paperCount[static_cast<size_t>(glyph)];
            }
        }
    const PixelBox area = OnImage(image, search.canvasRect);
    // A text exactly as large as the area still passes and has one placement to try.
    if (area.Width() < ink.Width() || area.Height() < ink.Height()) {
        found.error = fmt::format(
            "\"{}\" at size {} ({}x{} pixels) does not fit the rectangle "
            "({}x{} pixels)",
            search.text, search.size, ink.Width(), ink.Height(), area.Width(), area.Height());
        return found;
    }
    const int totalInk = static_cast<int>(inkAt.size());
    std::vector<int> inkHits(static_cast<size_t>(glyphCount)),
        paperClear(static_cast<size_t>(glyphCount));
    int bestX = area.x0, bestY = area.y0;
    for (int oy = area.y0; oy + ink.Height() <= area.y1; ++oy) {
        for (int ox = area.x0; ox + ink.Width() <= area.x1; ++ox) {
            // Ink first, giving up as soon as this placement cannot beat the best so far (the
            // worst glyph cannot score above the whole text's ink share).
            const int allowedMisses = static_cast<int>((1 - found.score) * totalInk);
            // With 200 ink pixels and a best score of 0.75, 50 misses are allowed and the next one
            // ends the loop. While the best is 0, no placement is given up.
            int misses = 0;
            std::fill(inkHits.begin(), inkHits.end(), 0);
            for (const Offset& o : inkAt) {
                if (Near(PixelAt(image, ox + o.dx, oy + o.dy), search.colour, search.tolerance))
                    ++inkHits[static_cast<size_t>(o.glyph)];
                else if (++misses > allowedMisses)
                    break;
            }
            // After an early exit the hit counts are incomplete and must not be scored.
            if (misses > allowedMisses) continue;
            std::fill(paperClear.begin(), paperClear.end(), 0);
            // Paper has to differ from the colour; otherwise a solid block of it would match the
            // ink of any text perfectly.
            for (const Offset& o : paperAt)
                if (!Near(PixelAt(image, ox + o.dx, oy + o.dy), search.colour, search.tolerance))
                    ++paperClear[static_cast<size_t>(o.glyph)];
            float score = 1;
            for (size_t g = 0; g < inkHits.size(); ++g) {
                // A thin glyph may have no pixel bright enough to count as ink, so the test
                // prevents a division by zero. For three glyphs of 100 ink pixels with 100, 100
                // and 60 hits, the score is at most 0.6, although the total share is about 0.87.
                if (inkCount[g] > 0)
                    score = std::min(score, static_cast<float>(inkHits[g]) / inkCount[g]);
                if (paperCount[g] > 0)
                    score = std::min(score, static_cast<float>(paperClear[g]) / paperCount[g]);
            }
            // Only a strictly better score replaces the best, so among equals the topmost
            // placement wins, then the leftmost.
            if (score > found.score) {
                found.score = score;
                bestX = ox;
                bestY = oy;
            }
        }
    }
    // If no placement scored above 0, this is still the one at the area's top-left corner, so the
    // centre means something only together with the score.
    const CanvasLayout layout(image.width, image.height);
    found.canvasCenter =
        layout.OutputToCanvas({bestX + ink.Width() / 2.f, bestY + ink.Height() / 2.f});
    return found;
}

}  // namespace engine
