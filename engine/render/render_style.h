#pragma once
// The fixed colours and sizes of the game's look that the renderer applies itself.

#include "engine/math/vec.h"

namespace engine {

// Shape outlines: dark, slightly translucent.
inline constexpr Color kOutlineColor = Color::FromHex(0x1B1F2A, 0.85f);
// Outline width used when a shape asks for an outline (alpha > 0) but gives no width:
// world units in the world pass, canvas units in the UI pass.
inline constexpr float kDefaultWorldOutlineWidth = 0.04f;
inline constexpr float kDefaultCanvasOutlineWidth = 4.0f;

// Night sky, top to bottom.
inline constexpr Color kSkyTop = Color::FromHex(0x1E2A3C);
inline constexpr Color kSkyBottom = Color::FromHex(0x31466B);

// Text drop shadow: colour and offset in canvas units (y down).
inline constexpr Color kTextShadowColor = Color::FromHex(0x000000, 0.40f);
inline constexpr Vec2 kTextShadowOffset{0, 4};

}  // namespace engine
