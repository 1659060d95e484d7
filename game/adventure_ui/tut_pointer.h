#pragma once
// What the adventure tour draws around the control it asks for: the ring on the control
// (scaled 1.7), the pointing hand at the control + (0.5, -0.2) world units, the step's label
// beside the control (above it in the lower half of the screen, below it in the upper half,
// kept on the canvas), and the darkening frame (MaskTut's four pieces: the canvas around the
// control's rectangle, the control itself left clear). Placed from the control's rectangle on
// the canvas, every frame while the tour shows, so they follow a control that slides in with
// its page.

#include "engine/core/handle.h"
#include "engine/math/vec.h"

namespace engine {
class Object;
}

namespace game {

struct TutPointerParts {
    engine::Handle<engine::Object> ring;
    engine::Handle<engine::Object> hand;
    engine::Handle<engine::Object> label;
    engine::Handle<engine::Object> frame;  // its first four children: top, bottom, left, right
};

struct TutPointerLook {
    static constexpr float kRingScale = 1.7f;
    // The ring's rectangle before its scale: the control's plus this margin, over the scale.
    static constexpr float kRingMargin = 40;
    static constexpr engine::Vec2 kHandOffset{0.5f, -0.2f};  // world units, y up
    static constexpr float kLabelGap = 80;   // canvas units: clear of the hand above the ring
    static constexpr float kLabelEdge = 24;  // canvas units from the canvas's sides
    // Canvas units per world unit of the home camera (19.2 world units over 1920).
    float unitsPerWorldUnit = 100;
};

// Places the parts on `control`; false when the control has no rectangle on the canvas.
// `labelLift` moves the label that much further from the control (canvas units), past what
// else the screen shows there.
bool PlaceTutPointer(const TutPointerParts& parts, const engine::Object& control,
                     const TutPointerLook& look = {}, float labelLift = 0);

}  // namespace game
