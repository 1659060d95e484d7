/*
 * Turns a string with inline colour tags into the lines shown in a rectangle, and works out where
 * they lie. Emit, DrawnBounds and CaretLine each start from DisplayedText, so they agree on the
 * line breaks and on what was cut. Widths and heights come from MeasureLocal in local units,
 * LocalAnchor places the block in the rectangle, and the frame's transform is applied last. The
 * methods are const and cache nothing, so each call lays the text out again.
 */
#include "engine/ui/text.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace engine {
namespace {

// Height of one line relative to the em size when no measure is available (DejaVu Sans's
// line height is close to this).
constexpr float kEstimatedLineHeight = 1.17f;
// Average advance of a character relative to the em size, for the same case.
constexpr float kEstimatedAdvance = 0.62f;

// A tag is exactly nine bytes: '<', '#', six hex digits and '>'. The length test must come first,
// since it is what makes reading `pos + 8` valid.
bool IsColorTag(std::string_view text, size_t pos) {
    if (pos + 9 > text.size() || text[pos] != '<' || text[pos + 1] != '#' || text[pos + 8] != '>')
        return false;
    for (size_t k = pos + 2; k < pos + 8; ++k)
        if (!std::isxdigit(static_cast<unsigned char>(text[k]))) return false;
    return true;
}

// Length of the unit of text starting at `pos`: a whole colour tag or a whole UTF-8 sequence,
// so a line is never broken inside either.
size_t UnitLength(std::string_view text, size_t pos) {
    if (IsColorTag(text, pos)) return 9;
    // Bytes of the form 10xxxxxx continue a UTF-8 sequence. The result is at least 1 even on a
    // stray byte, so loops that advance by it always end.
    size_t end = pos + 1;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    return end - pos;
}

// Yields one part more than there are separators, empty ones included: "a\n" gives "a" and "", and
// an empty text gives one empty part. The parts are views into `text`, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (;;) {
        const size_t at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::string_view::npos ? at : at - start));
        if (at == std::string_view::npos) return parts;
        start = at + 1;
    }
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
    // The enum runs row by row, three to a row, so its order matters here and in VerticalAlign:
    // MiddleRight is 5, giving 5 % 3 - 1 = 1 (right) and 1 - 5 / 3 = 0 (middle).
    return static_cast<int>(alignment_) % 3 - 1;
}

int Text::VerticalAlign() const {
    return 1 - static_cast<int>(alignment_) / 3;
}

// A supplied measure gets the text with its tags still in. The estimate strips them and counts
// code points, not bytes: "ab\ncde" at size 10 has a widest line of 3 and 2 lines, giving 18.6 by
// 23.4. It returns zero height for a text with nothing visible, which CaretLine has to allow for.
Vec2 Text::MeasureLocal(std::string_view text, const TextMeasure* measure, float size) const {
    if (size <= 0) size = fontSize_;
    if (measure && *measure) return (*measure)(text, size);
    const std::string plain = WithoutColorTags(text);
    if (plain.empty()) return {};
    size_t widest = 0;
    for (std::string_view line : Split(plain, '\n')) {
        size_t chars = 0;
        for (char c : line) chars += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        widest = std::max(widest, chars);
    }
    const auto lines = 1 + std::count(plain.begin(), plain.end(), '\n');
    return {static_cast<float>(widest) * size * kEstimatedAdvance,
            static_cast<float>(lines) * size * kEstimatedLineHeight};
}

float Text::DrawnSize(const UiFrame& frame, const TextMeasure* measure,
                      const std::string& shown) const {
    if (!shrinkToFit_ || wrap_) return fontSize_;
    const Vec2 size = MeasureLocal(shown, measure);
    // Starting at 1 keeps the text from growing, and the tighter direction wins: a 200 by 40 text
    // in a 100 by 30 frame gets min(0.5, 0.75), so size 48 becomes 24.
    float k = 1;
    if (size.x > frame.size.x && size.x > 0) k = std::min(k, frame.size.x / size.x);
    if (size.y > frame.size.y && size.y > 0) k = std::min(k, frame.size.y / size.y);
    return fontSize_ * k;
}

float Text::LineHeight(const TextMeasure* measure) const {
    return MeasureLocal("X", measure).y;
}

// Greedy wrapping: each word joins the current line if the result still fits, otherwise it opens a
// new one. With room for 5 equal characters, "ab cd efg" becomes "ab cd" and "efg". Widths are
// taken at the full font size, which matches DrawnSize because wrapping texts are not shrunk.
std::string Text::WrapLines(std::string_view text, float width, const TextMeasure* measure) const {
    auto fits = [&](std::string_view line) { return MeasureLocal(line, measure).x <= width; };
    std::vector<std::string> out;
    for (std::string_view paragraph : Split(text, '\n')) {
        std::string line;
        // Tells a line with no word yet from one whose first word is empty. Without it a leading
        // space, which splits into an empty first word, would be lost.
        bool started = false;
        for (std::string_view word : Split(paragraph, ' ')) {
            std::string candidate = started ? line + ' ' + std::string(word) : std::string(word);
            if (fits(candidate)) {
                line = std::move(candidate);
                started = true;
                continue;
            }
            // The space before the word becomes the break.
            if (started) out.push_back(std::move(line));
            line.clear();
            started = true;
            if (fits(word)) {
                line = std::string(word);
                continue;
            }
            // A word wider than the box: as many characters per line as fit.
            for (size_t i = 0; i < word.size();) {
                const size_t n = UnitLength(word, i);
                std::string longer = line + std::string(word.substr(i, n));
                // A line holding only tags takes the next unit even if that is too wide. So no
                // line without visible characters is split off here, and a box narrower than one
                // character still gets one per line.
                if (!fits(longer) && !WithoutColorTags(line).empty()) {
                    out.push_back(std::move(line));
                    line = std::string(word.substr(i, n));
                } else {
                    line = std::move(longer);
                }
                i += n;
            }
        }
        // Runs for an empty paragraph too, which keeps blank lines. The tail of a broken word also
        // ends here, unless later words joined it.
        out.push_back(std::move(line));
    }
    std::string joined;
    for (size_t i = 0; i < out.size(); ++i) {
        if (i) joined += '\n';
        joined += out[i];
    }
    return joined;
}

std::string Text::KeepLastLines(std::string text, float height, const TextMeasure* measure) const {
    // Dropped lines may hold the colour tag the kept ones are drawn in: it moves along.
    std::string carriedTag;
    while (MeasureLocal(text, measure).y > height) {
        const size_t nl = text.find('\n');
        if (nl == std::string::npos) break;  // one line is always shown
        const std::string_view dropped(text.data(), nl);
        // The last tag found wins, as it sets the colour in force where the kept text begins.
        // `dropped` views `text`, so this scan must precede the erase.
        for (size_t i = 0; i < dropped.size(); i += UnitLength(dropped, i))
            if (IsColorTag(dropped, i)) carriedTag = std::string(dropped.substr(i, 9));
        text.erase(0, nl + 1);
    }
    return carriedTag + text;
}

std::string Text::KeepLineEnds(std::string_view text, float width,
                               const TextMeasure* measure) const {
    std::string out;
    bool first = true;
    for (std::string_view line : Split(text, '\n')) {
        if (!first) out += '\n';
        first = false;
        // Starting afresh on each line loses no colour: a tag cut from an earlier line was written
        // back at that line's start and still colours what follows.
        std::string carriedTag;
        size_t start = 0;
        // Drops one unit at a time from the front and measures again. If not even the last
        // character fits, the line ends up with no visible text.
        while (start < line.size() && MeasureLocal(line.substr(start), measure).x > width) {
            if (IsColorTag(line, start)) carriedTag = std::string(line.substr(start, 9));
            start += UnitLength(line, start);
        }
        out += carriedTag;
        out += line.substr(start);
    }
    return out;
}

std::string Text::DisplayedText(const UiFrame& frame, const TextMeasure* measure) const {
    if (!wrap_ && !keepEnd_) return text_;
    // Wrapping comes before the height cut because it decides how many lines there are to cut.
    std::string shown = wrap_ ? WrapLines(text_, frame.size.x, measure) : text_;
    if (keepEnd_) {
        if (!wrap_) shown = KeepLineEnds(shown, frame.size.x, measure);
        shown = KeepLastLines(std::move(shown), frame.size.y, measure);
    }
    return shown;
}

// The returned y is the middle of the block, not its edge. For a rectangle from 0 to 100 and a
// block of 40, top gives 80, middle 50 and bottom 20; the middle case ignores `blockHeight`, so
// callers may pass 0.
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
    // The length of the transformed y axis is the element's vertical scale, and it alone sets the
    // glyph size.
    const float scale = m.ey.Length();
    if (scale <= 0) return;
    DrawText d;
    d.text = DisplayedText(frame, params.measure);
    const float size = DrawnSize(frame, params.measure, d.text);
    d.size = size * scale;
    d.color = color_.WithAlpha(color_.a * params.alpha);
    d.align = HorizontalAlign();
    d.sortingLayer = params.sortingLayer;
    d.order = params.order;
    if (d.color.a <= 0) return;
    const float height = VerticalAlign() != 0 ? MeasureLocal(d.text, params.measure, size).y : 0;
    d.position = m.Apply(LocalAnchor(frame, height));
    out.Add(std::move(d));
}

Rect Text::DrawnBounds(const UiFrame& frame, const TextMeasure* measure) const {
    const float scale = frame.toCanvas.ey.Length();
    if (text_.empty() || fontSize_ <= 0 || scale <= 0) return {};
    const std::string shown = DisplayedText(frame, measure);
    // Already in canvas units, hence the division by `scale` below: LocalAnchor expects a local
    // height. At scale 2, a local height of 30 is 60 here and goes back to 30.
    const Vec2 size = MeasureLocal(shown, measure, DrawnSize(frame, measure, shown)) * scale;
    // The renderer centres the block of lines on the anchor and aligns each line on its x.
    const Vec2 anchor =
        frame.toCanvas.Apply(LocalAnchor(frame, VerticalAlign() != 0 ? size.y / scale : 0));
    const int align = HorizontalAlign();
    const float left = align < 0   ? anchor.x
                       : align > 0 ? anchor.x - size.x
                                   : anchor.x - size.x * 0.5f;
    return {left, anchor.y - size.y * 0.5f, size.x, size.y};
}

std::pair<Vec2, Vec2> Text::CaretLine(const UiFrame& frame, const TextMeasure* measure) const {
    const std::string shown = DisplayedText(frame, measure);
    const size_t lineStart = shown.rfind('\n');
    const std::string_view last = lineStart == std::string::npos
                                      ? std::string_view(shown)
                                      : std::string_view(shown).substr(lineStart + 1);
    const float width = MeasureLocal(last, measure).x;
    // An empty text still takes one line, where the first character will go.
    const float lineHeight = LineHeight(measure);
    const float block = std::max(MeasureLocal(shown, measure).y, lineHeight);
    const Vec2 anchor = LocalAnchor(frame, block);
    // Half a line above the block's bottom: with the anchor at 50, a block of 40 and lines of 20,
    // this is 50 - 20 + 10 = 40.
    const float lastLineY = anchor.y - block * 0.5f + lineHeight * 0.5f;
    const int align = HorizontalAlign();
    // The caret stands at the line's right end: a full width past a left anchor, half past a
    // centred one, and on a right anchor itself.
    const float x = align < 0 ? anchor.x + width : align > 0 ? anchor.x : anchor.x + width * 0.5f;
    const float half = fontSize_ * 0.5f;
    return {frame.toCanvas.Apply({x, lastLineY - half}),
            frame.toCanvas.Apply({x, lastLineY + half})};
}

}  // namespace engine
