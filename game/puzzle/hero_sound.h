#pragma once
// Calls from puzzle pieces into the sound and music players, which may not exist. The shell
// registers one PuzzleSound as a World service once its players exist; without it every call is
// skipped. Clips are named by the player's operation ("PlayHeroWin", "PlayOpenChest", ...).

#include <functional>
#include <string_view>

namespace engine {
class World;
}

namespace game {

struct PuzzleSound {
    std::function<void(std::string_view operation)> play;   // a sound effect operation
    std::function<void(std::string_view operation)> music;  // a music operation ("OnEndLevel")

    // Skipped when the World has no PuzzleSound or it lacks the call.
    static void Play(const engine::World& world, std::string_view operation);
    static void Music(const engine::World& world, std::string_view operation);
};

}  // namespace game
