/*
 * Turns trigger contacts between the hero's range and lane boxes into the hero's switch between
 * walking and fighting. An entry clears run and sets attack; an exit either turns them back or
 * ends in a win, at once or after a short wait depending on the adventure state. Both handlers use
 * hero->run as a gate, so a contact that does not fit the hero's current mode changes nothing. The
 * two coroutines count the lanes only after their wait.
 */
#include "game/adventure/hero_range_attack.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "game/adventure/adventure_store.h"
#include "game/adventure/enemies_manager.h"
#include "game/adventure/hero_adv.h"
#include "game/adventure/lane_enemy.h"
#include "game/core/event_dispatcher.h"
#include "game/core/key_tag.h"

namespace game {
namespace {

bool IsLane(const engine::TriggerInfo& info) {
    const engine::Object* other = info.other.Get();
    return other && other->CompareTag(KeyTag::LaneEnemy);
}

// True when the lanes manager lives and no lane holds enemies any more.
bool NoLaneLeft(engine::World& world) {
    const EnemiesManager* lanes = EnemiesManager::instance.In(world).handle.Get();
    return lanes && lanes->laneNum <= 0;
}

}  // namespace

void HeroRangeAttack::OnTriggerEnter2D(const engine::TriggerInfo& info) {
    if (!IsLane(info)) return;
    HeroAdv* hero = heroAdv.Get();
    if (!hero) {
        engine::log::Error("HeroRangeAttack '{}': heroAdv is not set", Name());
        return;
    }
    // A hero already stopped keeps its current lane: another box entering during a fight is
    // ignored.
    if (!hero->run) return;
    hero->run = false;
    // The flag goes up before Attack(), which starts the loop only for a hero that is fighting.
    hero->attack = true;
    hero->Attack();
    if (const LaneEnemy* lane = info.other->GetComponent<LaneEnemy>())
        hero->fightCurrentLane = lane->laneNum;
    else
        engine::log::Error("HeroRangeAttack '{}': the lane box '{}' has no LaneEnemy", Name(),
                           info.other->Name());
    EventDispatcherExtension::PostEvent(this, EventID::StopAndFight);
    EventDispatcherExtension::PostEvent(this, EventID::HeroStop);
}

void HeroRangeAttack::OnTriggerExit2D(const engine::TriggerInfo& info) {
    if (!IsLane(info)) return;
    HeroAdv* hero = heroAdv.Get();
    if (!hero || hero->run) return;
    const int state = AdvStateOf(GetWorld());
    if (state == 0 || state == 2) {
        // run stays false through the wait, so the lane count can still decide between a win and
        // walking on.
        StartCoroutine(_WinOrWalkOn());
    } else if (state == 1 || state == 3) {
        hero->run = true;
        hero->attack = false;
        EventDispatcherExtension::PostEvent(this, EventID::HeroRun);
        StartCoroutine(_NextStage());
    }
}

engine::Coroutine HeroRangeAttack::_WinOrWalkOn() {
    co_await engine::WaitForSeconds(kLeaveWait);
    HeroAdv* hero = heroAdv.Get();
    if (!hero) co_return;
    if (NoLaneLeft(GetWorld())) {
        hero->Win();
    } else {
        hero->run = true;
        hero->attack = false;
        EventDispatcherExtension::PostEvent(this, EventID::HeroRun);
    }
}

engine::Coroutine HeroRangeAttack::_NextStage() {
    co_await engine::WaitForSeconds(kLeaveWait);
    // The state is read again after the wait, so leaving state 3 meanwhile posts no new stage.
    if (!NoLaneLeft(GetWorld()) || AdvStateOf(GetWorld()) != 3) co_return;
    EventDispatcherExtension::PostEvent(this, EventID::NewStage);
    EventDispatcherExtension::PostEvent(this, EventID::UpdateUIAdv);
    if (HeroAdv* hero = heroAdv.Get()) hero->LoadData();
}

}  // namespace game
