#include "game/puzzle/princess.h"

namespace game {

void Princess::Awake() {}
void Princess::OnCollisionEnter2D(const engine::CollisionInfo&) {}
void Princess::PrincessDie() {}
engine::Coroutine Princess::_PrincessDie() {
    co_return;
}
void PrincessCollHead::Awake() {}
void PrincessCollHead::OnTriggerEnter2D(const engine::TriggerInfo&) {}

}  // namespace game
