#pragma once
// The looks of the puzzle levels' backgrounds: one theme per band of six levels, in turn
// dungeon, castle hall, cave, forest ruin and lava keep, then round again. Each theme is a
// recipe of colours and of which far layer, wall and light the scenery painter draws; the
// painter (game/puzzle/puzzle_scenery.h) turns it into shapes.

#include <span>
#include <string_view>

#include "engine/math/vec.h"
#include "engine/vector_art/masonry.h"

namespace game {

enum class SceneryThemeId { Dungeon, CastleHall, Cave, ForestRuin, LavaKeep };

// What stands far behind the level.
enum class FarLayer {
    Alcoves,      // deep arched recesses in the wall
    Windows,      // tall arched windows on a moonlit sky
    Stalactites,  // rock teeth hanging from the ceiling and rising from the floor
    Trees,        // a wood of silhouettes under the moon
    Towers,       // battlements against a burning horizon
};

// What the wall in the middle distance is made of.
enum class MidLayer {
    Blocks,      // rough stone blocks
    Bricks,      // even courses of dressed stone
    RockFace,    // a cave's uneven rock
    BrokenWall,  // a ruined wall standing to different heights, with ivy
    Basalt,      // dark bricks with glowing cracks
};

// What lights the scene (it flickers or pulses).
enum class LightKind { Torches, Crystals, Fireflies, Embers };

struct SceneryTheme {
    SceneryThemeId id;
    std::string_view name;
    FarLayer far;
    MidLayer mid;
    LightKind light;
    engine::Color back;      // the farthest colour, high up
    engine::Color backLow;   // the farthest colour near the floor
    engine::Color farShape;  // far silhouettes
    engine::Color farLight;  // what shows through openings, the moon's halo, the horizon
    engine::Color wall;      // the mid wall's blocks
    engine::Color wallTone;  // a second tone some blocks take
    engine::Color mortar;
    engine::MasonryDef masonry;
    engine::Color lightColor;  // flame, crystal or ember
    engine::Color lightCore;   // its bright heart
    engine::Color glow;        // the light it throws (translucent)
    engine::Color accent;      // banners, ivy, cracks
};

// Bands of six levels: 1-6, 7-12 ... and after the fifth band the first theme again.
inline constexpr int kLevelsPerSceneryBand = 6;

std::span<const SceneryTheme> SceneryThemes();
// The theme of a level (levels below 1 count as 1).
const SceneryTheme& SceneryThemeForLevel(int level);

}  // namespace game
