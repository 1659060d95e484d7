#pragma once
// The sound-effect player, when the game has one: plays a sound by identifier (game/core/
// sound_id.h) and stops a looping one (the lava). The sound manager is the World's SoundPlayer
// service from the moment it claims its place until it is destroyed; without it the game is
// silent and every call is skipped.

#include "engine/core/world.h"
#include "game/core/sound_id.h"

namespace game {

class SoundPlayer {
  public:
    virtual void Play(SoundId sound) = 0;
    virtual void Stop(SoundId sound) = 0;

  protected:
    ~SoundPlayer() = default;
};

// Plays or stops `sound` on the World's sound player; nothing when there is none.
inline void PlaySound(const engine::World& world, SoundId sound) {
    if (SoundPlayer* player = world.GetServices().Get<SoundPlayer>()) player->Play(sound);
}
inline void StopSound(const engine::World& world, SoundId sound) {
    if (SoundPlayer* player = world.GetServices().Get<SoundPlayer>()) player->Stop(sound);
}

}  // namespace game
