/*
 * Plays the box sound for impacts faster than 1.7, keeping gentle contacts silent.
 */
#include "game/puzzle/box.h"

#include "game/core/sound_player.h"

namespace game {

void Box::OnCollisionEnter2D(const engine::CollisionInfo& info) {
    if (info.relativeVelocity.Length() > 1.7f) PlaySound(GetWorld(), SoundId::Box);
}

}  // namespace game
