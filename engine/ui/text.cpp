#include "engine/ui/text.h"

#include <algorithm>
#include <cctype>

namespace engine {
namespace {

// Height of one line relative to the em size when no measure is available (DejaVu Sans's
// line height is close to this).
constexpr float kEstimatedLineHeight = 1.17f;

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

    // The anchor in the element's local space (y up): the rectangle's left, centre or right
    // edge, and a y that puts the block of lines at its top, middle or bottom.
    const Vec2 lo = frame.rectMin, hi = frame.rectMin + frame.size;
    Vec2 anchor;
    anchor.x = d.align < 0 ? lo.x : d.align > 0 ? hi.x : (lo.x + hi.x) * 0.5f;
    const int valign = VerticalAlign();
    anchor.y = (lo.y + hi.y) * 0.5f;
    if (valign != 0) {
        float height;
        if (params.measure && *params.measure) {
            height = (*params.measure)(PlainText(), fontSize_).y;
        } else {
            const auto lines = 1 + std::count(text_.begin(), text_.end(), '\n');
            height = static_cast<float>(lines) * fontSize_ * kEstimatedLineHeight;
        }
        anchor.y = valign > 0 ? hi.y - height * 0.5f : lo.y + height * 0.5f;
    }
    d.position = m.Apply(anchor);
    out.Add(std::move(d));
}

}  // namespace engine
