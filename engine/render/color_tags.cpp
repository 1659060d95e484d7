/*
 * Walks a text once, gathering ordinary characters and closing a run whenever a well-formed tag
 * changes the colour. Stripping reuses the same split and joins the runs, so measured and drawn
 * text agree on what counts as a tag.
 */
#include "engine/render/color_tags.h"

#include <cctype>
#include <optional>

namespace engine {
namespace {

constexpr size_t kTagLength = 9;  // "<#RRGGBB>"

// The colour of a well-formed tag starting at `pos`.
std::optional<Color> TagAt(std::string_view text, size_t pos) {
    // The length test comes first and keeps the fixed indexes in range.
    if (pos + kTagLength > text.size() || text[pos] != '<' || text[pos + 1] != '#' ||
        text[pos + 8] != '>')
        return std::nullopt;
    // The cast matters: isxdigit is undefined for negative char values.
    for (size_t k = pos + 2; k < pos + 8; ++k)
        if (!std::isxdigit(static_cast<unsigned char>(text[k]))) return std::nullopt;
    return Color::Parse(text.substr(pos + 1, 7));
}

}  // namespace

std::vector<ColoredRun> SplitColorTags(std::string_view text, Color base) {
    std::vector<ColoredRun> runs;
    Color current = base;
    std::string pending;
    auto flush = [&] {
        if (!pending.empty()) runs.push_back({std::move(pending), current});
        // A moved-from string has unspecified contents, so it is emptied explicitly.
        pending.clear();
    };
    for (size_t i = 0; i < text.size();) {
        if (text[i] == '<') {
            if (std::optional<Color> c = TagAt(text, i)) {
                flush();
                current = c->WithAlpha(base.a);
                i += kTagLength;
                continue;
            }
        }
        pending.push_back(text[i++]);
    }
    flush();
    return runs;
}

std::string StripColorTags(std::string_view text) {
    std::string out;
    for (const ColoredRun& run : SplitColorTags(text, Color{})) out += run.text;
    return out;
}

}  // namespace engine
