/*
 * Fills, closes and resets one lane of enemies. SpawnEnemy puts each enemy in the slot of its
 * spawn point and raises the count; ClearLane shuts the lane but leaves the slots alone; ResetLane
 * destroys what the slots still hold and opens the box again, so it belongs before a refill.
 */
#include "game/adventure/lane_enemy.h"

#include <string>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "game/adventure/enemy_adv.h"
#include "game/core/event_dispatcher.h"

namespace game {

void LaneEnemy::Awake() {
    if (!box) box = engine::HandleOf(GetComponent<engine::BoxCollider2D>());
    if (!box) engine::log::Error("LaneEnemy '{}': no box for the hero's range to find", Name());
    if (PointSpawn.size() != kSlots)
        engine::log::Error("LaneEnemy '{}': {} spawn points, a lane has {}", Name(),
                           PointSpawn.size(), kSlots);
}

void LaneEnemy::SpawnEnemy(int enemyID, bool isBoss, int _level, int pos) {
    // pos indexes both Enemies and PointSpawn, so it is held to the smaller of the two sizes.
    if (pos < 0 || pos >= kSlots || static_cast<size_t>(pos) >= PointSpawn.size() ||
        !PointSpawn[pos]) {
        engine::log::Error("LaneEnemy '{}': no spawn point {} for enemy kind {}", Name(), pos,
                           enemyID);
        return;
    }
    const std::string path = "Enemies/Enemy" + std::to_string(enemyID);
    engine::Object* made = GetWorld().Instantiate(path, PointSpawn[pos].Get());
    EnemyAdv* enemy = made ? made->GetComponentInChildren<EnemyAdv>(true) : nullptr;
    if (!enemy) {
        engine::log::Error("LaneEnemy '{}': template {} gave no enemy", Name(), path);
        // An instance without an EnemyAdv is removed at once, since no slot would hold it for
        // ResetLane to find.
        if (made) GetWorld().DestroyImmediate(*made);
        return;
    }
    made->GetTransform().SetLocalPosition(engine::Vec3{0, 0, 0});
    Enemies[pos] = engine::HandleOf(enemy);
    enemy->Setup(laneNum, isBoss, _level, this);
    CurrentNumEnemy += 1;
}

void LaneEnemy::ClearLane(bool fight) {
    if (auto* b = box.Get()) b->SetEnabled(false);
    CurrentNumEnemy = 0;
    if (fight) EventDispatcherExtension::PostEvent(this, EventID::ClearLane);
}

void LaneEnemy::ResetLane() {
    CurrentNumEnemy = 0;
    if (auto* b = box.Get()) b->SetEnabled(true);
    for (auto& slot : Enemies) {
        // A slot whose enemy is already gone gives null and is just emptied.
        if (EnemyAdv* enemy = slot.Get()) {
            enemy->StoppAllCouroutines();
            GetWorld().DestroyImmediate(enemy->GetObject());
        }
        slot = {};
    }
}

}  // namespace game
