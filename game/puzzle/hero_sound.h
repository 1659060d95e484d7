#pragma once
// Calls from puzzle pieces into the sound and music players, which may not exist. The shell
// registers one PuzzleSound as a World service once its players exist; without it every call is
// skipped. Sounds are named by their identifier (SoundId::HeroWin, SoundId::Lava, ...), music
// by the player's operation ("OnEndLevel").

#include <functional>
#include <string_view>

#include "game/core/sound_id.h"

namespace engine {
class World;
}

namespace game {

struct PuzzleSound {
    std::function<void(SoundId sound)> play;                // plays a sound effect
    std::function<void(SoundId sound)> stop;                // stops a looping one (the lava)
    std::function<void(std::string_view operation)> music;  // a music operation

    // Skipped when the World has no PuzzleSound or it lacks the call.
    static void Play(const engine::World& world, SoundId sound);
    static void Stop(const engine::World& world, SoundId sound);
    static void Music(const engine::World& world, std::string_view operation);
};

}  // namespace game
