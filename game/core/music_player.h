#pragma once
// The music player, when the game has one: a music operation by name ("OnEndLevel") and the
// puzzle level's track. The music manager is the World's MusicPlayer service from the moment
// it claims its place until it is destroyed; without it every call is skipped.

#include <string_view>

#include "engine/core/world.h"

namespace game {

class MusicPlayer {
  public:
    virtual void Play(std::string_view operation) = 0;
    // The puzzle level's music, track `type` (1-based).
    virtual void PlayPuzzleMusic(int type) = 0;

  protected:
    ~MusicPlayer() = default;
};

// Runs `operation` on the World's music player; nothing when there is none.
inline void PlayMusic(const engine::World& world, std::string_view operation) {
    if (MusicPlayer* music = world.GetServices().Get<MusicPlayer>()) music->Play(operation);
}

}  // namespace game
