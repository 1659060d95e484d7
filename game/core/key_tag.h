#pragma once
// Object tags of the puzzle and adventure scenes. Contact handlers decide what they touched by
// comparing the other object's tag with these constants (string_view, so == compares text).

#include <string_view>

namespace game {

struct KeyTag {
    static constexpr std::string_view Untagged = "Untagged";  // ignored by every contact test
    static constexpr std::string_view HeroTag = "Hero";
    static constexpr std::string_view GoldChest = "GoldChest";
    static constexpr std::string_view WallChangeDirect = "WallChangeDirect";
    static constexpr std::string_view Platform = "Platform";
    static constexpr std::string_view FallDie = "FallDie";
    static constexpr std::string_view Pile = "Pile";
    static constexpr std::string_view RockNoHurt = "RockNoHurt";
    static constexpr std::string_view RockHurt = "RockHurt";
    static constexpr std::string_view Metaball_liquid = "Metaball_liquid";
    static constexpr std::string_view Ghim = "Ghim";
    static constexpr std::string_view LavaRock = "LavaRock";
    static constexpr std::string_view Rope = "Rope";
    static constexpr std::string_view Creep = "Creep";
    static constexpr std::string_view Coin = "Coin";
    static constexpr std::string_view Box = "Box";
    static constexpr std::string_view Latch = "Latch";
    static constexpr std::string_view Enemy = "Enemy";
    static constexpr std::string_view Fire = "Fire";
    static constexpr std::string_view Princess = "Princess";
    static constexpr std::string_view CheckLose = "CheckLose";
    static constexpr std::string_view LaneEnemy = "LaneEnemy";
};

}  // namespace game
