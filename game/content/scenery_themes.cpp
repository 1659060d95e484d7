/*
 * Keeps the background themes in one constant array and picks one from a level number. Levels are
 * grouped into bands of kLevelsPerSceneryBand, and the band number wraps round the array, so its
 * order is the order in which players meet the themes. Both functions hand out views of that
 * array, not copies.
 */
#include "game/content/scenery_themes.h"

#include <array>

namespace game {
namespace {

using engine::Color;

// Shortens the table below; colours are opaque unless an alpha is given, as the glow colours do.
constexpr Color Hex(uint32_t rgb, float alpha = 1) {
    return Color::FromHex(rgb, alpha);
}

// Backgrounds stay darker and cooler than the level's own stone (#5B6C8A) so that the walls,
// pins and characters in front read first.
const std::array<SceneryTheme, 5> kThemes = {{
    {SceneryThemeId::Dungeon, "dungeon", FarLayer::Alcoves, MidLayer::Blocks, LightKind::Torches,
     Hex(0x1A2130), Hex(0x202838), Hex(0x121824), Hex(0x2A3448), Hex(0x273044), Hex(0x2D374C),
     Hex(0x171D29), engine::MasonryDef{{1.1f, 0.55f}, 0.06f, 0.5f, 0.3f, 11u}, Hex(0xFF9A2E),
     Hex(0xFFE08A), Hex(0xFF9A3A, 0.16f), Hex(0x5A3A22)},
    {SceneryThemeId::CastleHall, "castle hall", FarLayer::Windows, MidLayer::Bricks,
     LightKind::Torches, Hex(0x232B40), Hex(0x2A3350), Hex(0x1B2234), Hex(0x31466B), Hex(0x323D58),
     Hex(0x38445F), Hex(0x1F2638), engine::MasonryDef{{0.8f, 0.36f}, 0.05f, 0.5f, 0.0f, 23u},
     Hex(0xFFA53A), Hex(0xFFE8A0), Hex(0xFFA53A, 0.15f), Hex(0x9C2E3A)},
    {SceneryThemeId::Cave, "cave", FarLayer::Stalactites, MidLayer::RockFace, LightKind::Crystals,
     Hex(0x141A22), Hex(0x1A222C), Hex(0x0E131A), Hex(0x1F3A4A), Hex(0x222C38), Hex(0x29323F),
     Hex(0x10151C), engine::MasonryDef{{1.6f, 0.9f}, 0.05f, 0.37f, 0.45f, 37u}, Hex(0x5FE0FF),
     Hex(0xD8FAFF), Hex(0x5FE0FF, 0.09f), Hex(0xB07CFF)},
    {SceneryThemeId::ForestRuin, "forest ruin", FarLayer::Trees, MidLayer::BrokenWall,
     LightKind::Fireflies, Hex(0x1C3246), Hex(0x25454C), Hex(0x0B1418), Hex(0x4A6A8A),
     Hex(0x34404F), Hex(0x3A4756), Hex(0x222B36),
     engine::MasonryDef{{0.95f, 0.45f}, 0.05f, 0.5f, 0.2f, 41u}, Hex(0xD8FF7A), Hex(0xFFFFE0),
     Hex(0xD8FF7A, 0.18f), Hex(0x3E7A3A)},
    {SceneryThemeId::LavaKeep, "lava keep", FarLayer::Towers, MidLayer::Basalt, LightKind::Embers,
     Hex(0x22151A), Hex(0x3A1A18), Hex(0x160D10), Hex(0x7A2A18), Hex(0x2C2226), Hex(0x33282B),
     Hex(0x150E10), engine::MasonryDef{{0.9f, 0.42f}, 0.05f, 0.5f, 0.15f, 53u}, Hex(0xFF8A3A),
     Hex(0xFFD060), Hex(0xFF6A2A, 0.16f), Hex(0xFF5A1F)},
}};

}  // namespace

std::span<const SceneryTheme> SceneryThemes() {
    return kThemes;
}

// Picks by position in kThemes and doesn't read the entry's id, so reordering the array changes
// which levels get which look.
const SceneryTheme& SceneryThemeForLevel(int level) {
    // Level 6 gives 5 / 6 = 0, the first theme; level 7 gives 1; level 31 gives 5, which wraps to
    // 0. Levels below 1 are caught before the subtraction, since a negative band would become a
    // huge number when cast to size_t.
    const int band = (level < 1 ? 0 : level - 1) / kLevelsPerSceneryBand;
    return kThemes[static_cast<size_t>(band) % kThemes.size()];
}

}  // namespace game
