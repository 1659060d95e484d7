#include "game/puzzle/box.h"

#include "game/puzzle/hero_sound.h"

namespace game {

void Box::OnCollisionEnter2D(const engine::CollisionInfo& info) {
    if (info.relativeVelocity.Length() > 1.7f) PuzzleSound::Play(GetWorld(), SoundId::Box);
}

}  // namespace game
