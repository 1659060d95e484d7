#pragma once
// Finds texts that a player could not read cleanly, from what the UI draws now:
//   - two texts whose drawn rectangles overlap;
//   - a text that leaves its own rectangle, or the panel it sits on (the nearest ancestor
//     that draws an image: a box, a bar, a field; not past a canvas that sorts on its own,
//     which is a layer above what holds it);
//   - a text over a control (button, toggle, field) it is not part of.
// Drawn rectangles are measured as the renderer lays the texts out (Text::DrawnBounds), so
// the measure should be the renderer's. A text or control that lies wholly under an opaque
// rectangle drawn above it is hidden and not checked, and an overlap is no fault where an
// opaque rectangle drawn above the lower of the two covers all of it. Full-screen controls
// (a backdrop that closes its panel when tapped) are not counted as controls.

#include <string>
#include <vector>

#include "engine/math/vec.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_system.h"

namespace engine {

enum class LayoutFaultKind { TextsOverlap, TextLeavesItsBox, TextLeavesItsPanel, TextOverControl };

struct LayoutFault {
    LayoutFaultKind kind;
    std::string text;   // the object path of the text
    std::string other;  // the other text, the box's or panel's owner, or the control
    Rect textRect;      // canvas units
    Rect otherRect;
};

struct LayoutCheckOptions {
    // How far (canvas units) a text may reach past its box or panel, and how deep two
    // rectangles must overlap to count (rounding of the rasterised sizes).
    float tolerance = 1;
    // Texts and images fainter than this are not seen (a fade's end).
    float minAlpha = 0.05f;
};

// Every fault among `elements` (UiSystem::CollectElements: bottom first).
std::vector<LayoutFault> FindLayoutFaults(const std::vector<UiElement>& elements,
                                          const TextMeasure& measure,
                                          const LayoutCheckOptions& options = {});

// One line per fault, for test failures and logs.
std::string DescribeLayoutFault(const LayoutFault& fault);

}  // namespace engine
