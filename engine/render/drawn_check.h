#pragma once
// Checks on a captured frame for what a player would see, as opposed to what the game's objects
// say: how much of a rectangle shows a colour, and whether a text is drawn inside one.
//
// Rectangles are in canvas units (1080 x 1920, origin top-left, y down). The canvas is placed
// on the image as the game places it on its output (scaled to fit and centred, canvas_layout.h),
// so the same check holds on a 540 x 960 screenshot and on a window of any size.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/vec.h"
#include "engine/render/font_locator.h"
#include "engine/render/rgba_image.h"

namespace engine {

struct Rgb8 {
    uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb8&) const = default;
};

// "#RRGGBB" or "RRGGBB"; nothing for anything else.
std::optional<Rgb8> ParseRgbHex(std::string_view text);
std::string RgbHex(Rgb8 colour);  // "#RRGGBB"

struct ColourCoverage {
    int pixels = 0;    // image pixels under the rectangle (0: it lies off the image)
    int matching = 0;  // of those, within the tolerance of the colour on every channel
    Rgb8 commonest;    // the colour most of the rectangle shows (for failure messages)
    float Fraction() const { return pixels > 0 ? static_cast<float>(matching) / pixels : 0; }
    // "37% of 1200 pixels within 40 of #40C060 (mostly #203050)"
    std::string Describe(Rgb8 colour, int tolerance) const;
};

// Counts the pixels of `canvasRect` that show `colour`, each channel within `tolerance`.
ColourCoverage MeasureColour(const RgbaImage& image, const Rect& canvasRect, Rgb8 colour,
                             int tolerance);

struct TextSearch {
    std::string text;  // plain text, one line
    float size = 60;   // em height in canvas units, as the UI's fontSize
    Rect canvasRect;   // where to look
    Rgb8 colour{255, 255, 255};
    int tolerance = 60;
    FontSearch fonts;
};

struct TextFound {
    // How well the best placement matches, 0 to 1: over every glyph, the smallest of the share
    // of its pixels that show the colour and the share of the pixels around them that do not.
    // A text is found inside a longer one ("10" in "100").
    float score = 0;
    Vec2 canvasCenter;  // where the best placement's box is centred
    std::string error;  // the text could not be drawn for comparing, or does not fit the rect
};

// Draws `search.text` with the game's font at the image's scale, white on black, and slides its
// glyphs over every pixel position inside the rectangle.
TextFound FindDrawnText(const RgbaImage& image, const TextSearch& search);

// The score from which a text counts as drawn: a few pixels of anti-aliased edge may differ.
inline constexpr float kTextFoundScore = 0.85f;

}  // namespace engine
