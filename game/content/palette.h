/*
 * Holds the shared colours as compile-time constants that the particle, render and advert styles
 * read, so changing one value recolours each place that uses it. Where a second argument is given
 * it is the opacity, from 0 to 1.
 */
#pragma once
// The game's colours, from its art direction, for code that draws or tints in them.

#include "engine/math/vec.h"

namespace game::palette {

inline constexpr engine::Color kGold = engine::Color::FromHex(0xFFC83D);  // coins, chest trim
// Coin bursts shift from kGold to this tone by 70% of a coin's life.
inline constexpr engine::Color kGoldShade = engine::Color::FromHex(0xD9901A);
inline constexpr engine::Color kLavaHot = engine::Color::FromHex(0xFFB020);
inline constexpr engine::Color kLavaCool = engine::Color::FromHex(0xFF5A1F);
inline constexpr engine::Color kFlameCore = engine::Color::FromHex(0xFFF0A0);  // flame's birth
inline constexpr engine::Color kSparkCore = engine::Color::FromHex(0xFFF4C0);  // spark's birth
inline constexpr engine::Color kOutline = engine::Color::FromHex(0x1B1F2A, 0.85f);
inline constexpr engine::Color kSkyTop = engine::Color::FromHex(0x1E2A3C);  // night sky
inline constexpr engine::Color kSkyBottom = engine::Color::FromHex(0x31466B);
inline constexpr engine::Color kTextShadow = engine::Color::FromHex(0x000000, 0.40f);
inline constexpr engine::Color kUiPanel = engine::Color::FromHex(0x2B3650);
// At 8% opacity the white only lightens what lies beneath, so the border keeps matching if
// kUiPanel changes.
inline constexpr engine::Color kUiPanelBorder = engine::Color::FromHex(0xFFFFFF, 0.08f);
inline constexpr engine::Color kButtonGo = engine::Color::FromHex(0x46C35A);
inline constexpr engine::Color kButtonWarn = engine::Color::FromHex(0xF0A030);
inline constexpr engine::Color kButtonNeutral = engine::Color::FromHex(0x4A78D0);
inline constexpr engine::Color kText = engine::Color::FromHex(0xFFFFFF);

}  // namespace game::palette
