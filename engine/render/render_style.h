#pragma once
// The look the renderer applies itself: the sky behind everything, the colour of outlines no
// shape chose, and text drop shadows. The engine's own values are plain; a program gives its
// look by registering a RenderStyle as a World service before its scenes load: the scene draw
// pass copies it into each frame, and sprites and rigs take its outline as their default.

#include "engine/math/vec.h"

namespace engine {

struct RenderStyle {
    Color outline{0, 0, 0, 1};    // shape outlines nobody gave a colour
    Color skyTop{0, 0, 0, 1};     // ClearMode::Sky: vertical gradient, top ...
    Color skyBottom{0, 0, 0, 1};  // ... to bottom
    Color textShadow{0, 0, 0, 0.4f};
    Vec2 textShadowOffset{0, 4};  // canvas units (y down)
};

// Outline width used when a shape asks for an outline (alpha > 0) but gives no width:
// world units in the world pass, canvas units in the UI pass.
inline constexpr float kDefaultWorldOutlineWidth = 0.04f;
inline constexpr float kDefaultCanvasOutlineWidth = 4.0f;

}  // namespace engine
