#pragma once
// A text in its element's rectangle: a font size (em height in canvas units, before the
// element's scale), a colour, and an alignment inside the rectangle. Inline colour tags
// "<#RRGGBB>" colour everything after them (until the next tag); they are kept in the text as
// written and applied when the text is drawn, starting from the text's own colour, whose
// alpha every run keeps (so fading a text fades its tagged parts too).
//
// Lines split at '\n'. A text with `wrap` also breaks its lines at spaces so that each fits the
// rectangle's width (a word wider than the rectangle is broken between characters). A text with
// `keepEnd` that does not fit shows its end: the last lines that fit the rectangle's height,
// and, on a line that does not wrap, the last characters that fit its width (so a field being
// typed into keeps its caret in view). Otherwise texts are not clipped to the rectangle. They do
// not turn with the element (only their anchor point follows it).
//
// A text with `shrinkToFit` that is wider or taller than its rectangle is drawn at the smaller
// font size that fits (a balance that grows, a long label); it never grows. Not for wrapping
// texts.
//
// Sizes come from the UI's text measure (the renderer's); without one they are estimated from
// the font size.

#include <string>
#include <utility>

#include "engine/ui/graphic.h"

namespace engine {

enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

class Text : public Graphic {
  public:
    const std::string& GetText() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    float FontSize() const { return fontSize_; }
    void SetFontSize(float size) { fontSize_ = size; }
    TextAlignment Alignment() const { return alignment_; }
    void SetAlignment(TextAlignment alignment) { alignment_ = alignment; }
    bool Wrap() const { return wrap_; }
    void SetWrap(bool wrap) { wrap_ = wrap; }
    bool KeepEnd() const { return keepEnd_; }
    void SetKeepEnd(bool keepEnd) { keepEnd_ = keepEnd; }
    bool ShrinkToFit() const { return shrinkToFit_; }
    void SetShrinkToFit(bool shrink) { shrinkToFit_ = shrink; }

    // The text without its colour tags (what is read on screen).
    std::string PlainText() const;

    // -1 left, 0 centre, 1 right; and -1 bottom, 0 middle, 1 top.
    int HorizontalAlign() const;
    int VerticalAlign() const;

    void Emit(DrawList& out, const UiFrame& frame, const GraphicDrawParams& params) const override;

    // The text as it is drawn in `frame`: wrapped and cut to its end as the text is told to,
    // colour tags kept.
    std::string DisplayedText(const UiFrame& frame, const TextMeasure* measure) const;
    // The rectangle the drawn lines take, in canvas units (x, y its top-left corner; a line's
    // full height, not only its ink). Empty (zero size) for an empty text.
    Rect DrawnBounds(const UiFrame& frame, const TextMeasure* measure) const;
    // Where a caret after the last character goes, in canvas units: its bottom and top ends.
    // It stands on the last drawn line, or on the first line an empty text would take.
    std::pair<Vec2, Vec2> CaretLine(const UiFrame& frame, const TextMeasure* measure) const;

  private:
    // The anchor point in the element's local space (y up) for a block of `blockHeight`.
    Vec2 LocalAnchor(const UiFrame& frame, float blockHeight) const;
    // Size of `text` at font size `size` (this text's own when 0), in the element's local units.
    Vec2 MeasureLocal(std::string_view text, const TextMeasure* measure, float size = 0) const;
    // The font size `shown` is drawn at in `frame`.
    float DrawnSize(const UiFrame& frame, const TextMeasure* measure,
                    const std::string& shown) const;
    float LineHeight(const TextMeasure* measure) const;
    std::string WrapLines(std::string_view text, float width, const TextMeasure* measure) const;
    std::string KeepLastLines(std::string text, float height, const TextMeasure* measure) const;
    std::string KeepLineEnds(std::string_view text, float width, const TextMeasure* measure) const;

    std::string text_;
    float fontSize_ = 48;
    TextAlignment alignment_ = TextAlignment::MiddleCenter;
    bool wrap_ = false;
    bool keepEnd_ = false;
    bool shrinkToFit_ = false;
};

// The text with well-formed "<#RRGGBB>" tags removed (anything else is kept as written).
std::string WithoutColorTags(std::string_view text);

}  // namespace engine
