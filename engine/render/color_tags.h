#pragma once
// Inline colour tags in texts: "<#RRGGBB>" switches the colour of everything after it, until
// the next tag or the end of the text ("Red: <#FF0000>120" draws "120" in red). Anything
// that is not a well-formed tag — "<#12>", "<b>", a lone "<" — is ordinary text and is drawn
// as written, so a typo shows up on screen instead of eating characters.

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/vec.h"

namespace engine {

struct ColoredRun {
    std::string text;
    Color color;
};

// Splits `text` into runs of one colour, starting in `base` (its alpha is kept for every run;
// tags set only the red, green and blue). Empty runs are dropped; the result is empty for a
// text with no characters to draw.
std::vector<ColoredRun> SplitColorTags(std::string_view text, Color base);

// The text without its tags (what a layout measures).
std::string StripColorTags(std::string_view text);

}  // namespace engine
