#include "game/puzzle/hero_control.h"

namespace game {

std::string_view HeroStateName(HeroState state) {
    switch (state) {
        case HeroState::Idle:
            return "Idle";
        case HeroState::Run:
            return "Run";
        case HeroState::Fight:
            return "Fight";
        case HeroState::Swing:
            return "Swing";
        case HeroState::Win:
            return "Win";
        case HeroState::Lose:
            return "Lose";
        case HeroState::Die:
            return "Die";
    }
    return "?";
}

void HeroControl::Awake() {}
void HeroControl::Start() {
    heroState = HeroState::Run;
}
void HeroControl::FixedUpdate() {}
void HeroControl::OnTriggerEnter2D(const engine::TriggerInfo&) {}
void HeroControl::OnCollisionEnter2D(const engine::CollisionInfo&) {}
void HeroControl::CollisionEnemy(bool) {}
void HeroControl::HeroDie(bool) {}
void HeroControl::FallOnHead() {}
void HeroControl::Fail() {}
void HeroControl::OpenHero() {
    move = true;
}
void HeroControl::Jump() {}
void HeroControl::ChangeHeroDirection() {}
void HeroControl::OnGroundStay(engine::Object&) {}
void HeroControl::OnGroundExit(engine::Object&) {}
void HeroControl::OnPushStay(engine::Object&) {}
void HeroControl::OnPushExit(engine::Object&) {}
engine::Coroutine HeroControl::DelaySwing(float) {
    co_return;
}
void HeroControl::CallSwing(float) {}
std::string_view HeroControl::Anim(std::string_view unarmed) const {
    return unarmed;
}
void HeroControl::Walk() {}
void HeroControl::Climb() {}
void HeroControl::Flip() {}
void HeroControl::PlaceRope() {}
void HeroControl::ReachGoal(engine::Object&) {}
void HeroControl::EndClimb() {}
void HeroControl::StartLose(float) {}
engine::Coroutine HeroControl::_delayOnWin() {
    co_return;
}
engine::Coroutine HeroControl::_delayOnLose(float) {
    co_return;
}
engine::Coroutine HeroControl::_dieByEnemy(bool) {
    co_return;
}
engine::Coroutine HeroControl::_waitToSwing() {
    co_return;
}
engine::Coroutine HeroControl::_AfterSwing() {
    co_return;
}

}  // namespace game
