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

PixelBox OnImage(const RgbaImage& image, const Rect& canvasRect) {
    const Viewport v = CanvasLayout(image.width, image.height).CanvasRectToOutput(canvasRect);
    PixelBox box;
    box.x0 = std::clamp(static_cast<int>(std::lround(v.x)), 0, image.width);
    box.y0 = std::clamp(static_cast<int>(std::lround(v.y)), 0, image.height);
    box.x1 = std::clamp(static_cast<int>(std::lround(v.x + v.width)), box.x0, image.width);
    box.y1 = std::clamp(static_cast<int>(std::lround(v.y + v.height)), box.y0, image.height);
    return box;
}

bool Near(const uint8_t* p, Rgb8 c, int tolerance) {
    return std::abs(p[0] - c.r) <= tolerance && std::abs(p[1] - c.g) <= tolerance &&
           std::abs(p[2] - c.b) <= tolerance;
}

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
            auto& bin = bins[(p[0] >> 4) << 8 | (p[1] >> 4) << 4 | (p[2] >> 4)];
            bin[0] += p[0];
            bin[1] += p[1];
            bin[2] += p[2];
            ++bin[3];
        }
    }
    auto top = std::max_element(bins.begin(), bins.end(),
                                [](const auto& a, const auto& b) { return a[3] < b[3]; });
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
    struct Offset {
        int dx, dy;
    };
    std::vector<Offset> inkAt, paperAt;
    for (int y = ink.y0; y < ink.y1; ++y)
        for (int x = ink.x0; x < ink.x1; ++x) {
            const uint8_t v = PixelAt(glyphs, x, y)[0];
            if (v >= 200) inkAt.push_back({x - ink.x0, y - ink.y0});
            if (v <= 20) paperAt.push_back({x - ink.x0, y - ink.y0});
        }
    const PixelBox area = OnImage(image, search.canvasRect);
    if (area.Width() < ink.Width() || area.Height() < ink.Height()) {
        found.error = fmt::format(
            "\"{}\" at size {} ({}x{} pixels) does not fit the rectangle "
            "({}x{} pixels)",
            search.text, search.size, ink.Width(), ink.Height(), area.Width(), area.Height());
        return found;
    }
    const int inkCount = static_cast<int>(inkAt.size());
    const int paperCount = static_cast<int>(paperAt.size());
    int bestX = area.x0, bestY = area.y0;
    for (int oy = area.y0; oy + ink.Height() <= area.y1; ++oy) {
        for (int ox = area.x0; ox + ink.Width() <= area.x1; ++ox) {
            // Ink first, giving up as soon as this placement cannot beat the best so far.
            const int allowedMisses = static_cast<int>((1 - found.score) * inkCount);
            int misses = 0;
            for (const Offset& o : inkAt) {
                if (!Near(PixelAt(image, ox + o.dx, oy + o.dy), search.colour, search.tolerance) &&
                    ++misses > allowedMisses)
                    break;
            }
            if (misses > allowedMisses) continue;
            int paperClear = 0;
            for (const Offset& o : paperAt)
                if (!Near(PixelAt(image, ox + o.dx, oy + o.dy), search.colour, search.tolerance))
                    ++paperClear;
            const float inkShare = 1 - static_cast<float>(misses) / std::max(inkCount, 1);
            const float paperShare =
                paperCount > 0 ? static_cast<float>(paperClear) / paperCount : 1.f;
            const float score = std::min(inkShare, paperShare);
            if (score > found.score) {
                found.score = score;
                bestX = ox;
                bestY = oy;
            }
        }
    }
    const CanvasLayout layout(image.width, image.height);
    found.canvasCenter =
        layout.OutputToCanvas({bestX + ink.Width() / 2.f, bestY + ink.Height() / 2.f});
    return found;
}

}  // namespace engine
