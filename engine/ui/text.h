#pragma once
// A text in its element's rectangle: a font size (em height in canvas units, before the
// element's scale), a colour, and an alignment inside the rectangle. Inline colour tags
// "<#RRGGBB>" colour everything after them (until the next tag); they are kept in the text as
// written and applied when the text is drawn, starting from the text's own colour, whose
// alpha every run keeps (so fading a text fades its tagged parts too).
//
// Lines split at '\n'. Texts do not wrap and are not clipped to the rectangle; they do not
// turn with the element (only their anchor point follows it).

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

    // The text without its colour tags (what is read on screen).
    std::string PlainText() const;

    // -1 left, 0 centre, 1 right; and -1 bottom, 0 middle, 1 top.
    int HorizontalAlign() const;
    int VerticalAlign() const;

    void Emit(DrawList& out, const UiFrame& frame, const GraphicDrawParams& params) const override;

    // Where a caret after the last character goes, in canvas units: its bottom and top ends.
    std::pair<Vec2, Vec2> CaretLine(const UiFrame& frame, const TextMeasure* measure) const;

  private:
    // The anchor point in the element's local space (y up) for a block of `blockHeight`.
    Vec2 LocalAnchor(const UiFrame& frame, float blockHeight) const;
    float BlockHeight(const TextMeasure* measure) const;

    std::string text_;
    float fontSize_ = 48;
    TextAlignment alignment_ = TextAlignment::MiddleCenter;
};

// The text with well-formed "<#RRGGBB>" tags removed (anything else is kept as written).
std::string WithoutColorTags(std::string_view text);

}  // namespace engine
