#pragma once
// One lane of the enemy block: three spawn points, the enemies spawned on them, the count of
// living ones, and a box (tag "LaneEnemy") the hero's range stops at. Closing the lane turns
// the box off, which the hero's range sees as the lane leaving.

#include <array>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/physics/collider2d.h"

namespace game {

class EnemyAdv;

class LaneEnemy : public engine::Behaviour {
  public:
    static constexpr int kSlots = 3;

    // --- tunables ---
    std::vector<engine::Handle<engine::Object>> PointSpawn;  // kSlots spawn points
    int laneNum = 0;  // 0, 1 or 2: which lane-damage event its enemies take blows from
    engine::Handle<engine::BoxCollider2D> box;  // the contact area; its own box when unset

    // --- state ---
    std::array<engine::Handle<EnemyAdv>, kSlots> Enemies;
    int CurrentNumEnemy = 0;

    void Awake() override;

    // Creates the template "Enemies/Enemy" + enemyID at spawn point `pos` (local position
    // zero), sets it up for this lane, and counts it. A missing template or a spawn point
    // out of range is logged and spawns nothing.
    void SpawnEnemy(int enemyID, bool isBoss, int _level, int pos);
    // Closes the lane: box off, count 0; posts ClearLane when `fight`.
    void ClearLane(bool fight);
    // Count 0, box on, and every spawned enemy stopped and destroyed at once.
    void ResetLane();

    engine::BoxCollider2D* Box() const { return box.Get(); }
};

}  // namespace game
