#include "engine/ui/text.h"

#include <algorithm>
#include <cctype>

namespace engine {
namespace {

// Height of one line relative to the em size when no measure is available (DejaVu Sans's
// line height is close to this).
constexpr float kEstimatedLineHeight = 1.17f;
// Average advance of a character relative to the em size, for the same case.
constexpr float kEstimatedAdvance = 0.62f;

bool IsColorTag(std::string_view text, size_t pos) {
    if (pos + 9 > text.size() || text[pos] != '<' || text[pos + 1] != '#' || text[pos + 8] != '>')
        return false;
    for (size_t k = pos + 2; k < pos + 8; ++k)
        if (!std::isxdigit(static_cast<unsigned char>(text[k]))) return false;
    return true;
}

}  // namespace

std::string WithoutColorTags(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        if (IsColorTag(text, i)) {
            i += 9;
            continue;
        }
        out.push_back(text[i++]);
    }
    return out;
}

std::string Text::PlainText() const {
    return WithoutColorTags(text_);
}

int Text::HorizontalAlign() const {
    return static_cast<int>(alignment_) % 3 - 1;
}

int Text::VerticalAlign() const {
    return 1 - static_cast<int>(alignment_) / 3;
}

float Text::BlockHeight(const TextMeasure* measure) const {
    if (measure && *measure) return (*measure)(PlainText(), fontSize_).y;
    const auto lines = 1 + std::count(text_.begin(), text_.end(), '\n');
    return static_cast<float>(lines) * fontSize_ * kEstimatedLineHeight;
}

Vec2 Text::LocalAnchor(const UiFrame& frame, float blockHeight) const {
    // The rectangle's left, centre or right edge, and a y that puts the block of lines at its
    // top, middle or bottom.
    const Vec2 lo = frame.rectMin, hi = frame.rectMin + frame.size;
    const int align = HorizontalAlign(), valign = VerticalAlign();
    Vec2 anchor;
    anchor.x = align < 0 ? lo.x : align > 0 ? hi.x : (lo.x + hi.x) * 0.5f;
    anchor.y = valign > 0   ? hi.y - blockHeight * 0.5f
               : valign < 0 ? lo.y + blockHeight * 0.5f
                            : (lo.y + hi.y) * 0.5f;
    return anchor;
}

void Text::Emit(DrawList& out, const UiFrame& frame, const GraphicDrawParams& params) const {
    if (text_.empty() || fontSize_ <= 0) return;
    const UiAffine& m = frame.toCanvas;
    const float scale = m.ey.Length();
    if (scale <= 0) return;
    DrawText d;
    d.text = text_;
    d.size = fontSize_ * scale;
    d.color = color_.WithAlpha(color_.a * params.alpha);
    d.align = HorizontalAlign();
    d.sortingLayer = params.sortingLayer;
    d.order = params.order;
    if (d.color.a <= 0) return;
    const float height = VerticalAlign() != 0 ? BlockHeight(params.measure) : 0;
    d.position = m.Apply(LocalAnchor(frame, height));
    out.Add(std::move(d));
}

std::pair<Vec2, Vec2> Text::CaretLine(const UiFrame& frame, const TextMeasure* measure) const {
    const std::string plain = PlainText();
    const size_t lineStart = plain.rfind('\n');
    const std::string last = lineStart == std::string::npos ? plain : plain.substr(lineStart + 1);
    float width;
    if (measure && *measure) {
        width = (*measure)(last, fontSize_).x;
    } else {
        size_t chars = 0;
        for (char c : last) chars += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        width = static_cast<float>(chars) * fontSize_ * kEstimatedAdvance;
    }
    const Vec2 anchor = LocalAnchor(frame, BlockHeight(measure));
    const int align = HorizontalAlign();
    const float x = align < 0 ? anchor.x + width : align > 0 ? anchor.x : anchor.x + width * 0.5f;
    const float half = fontSize_ * 0.5f;
    return {frame.toCanvas.Apply({x, anchor.y - half}), frame.toCanvas.Apply({x, anchor.y + half})};
}

}  // namespace engine
