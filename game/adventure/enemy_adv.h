#pragma once
// An adventure enemy: its stats by kind and level, the lane-wide blows it takes, its health
// bar, level text and floating damage numbers, and its run, idle and death. It never moves by
// itself (the lane block carries it); the kinds differ only in how they strike (Attack).
//
// Life: made by its lane → Setup (lane damage event, stats) → Start (fight events) → runs on
// EnemyRun → fights on StopAndFight → dies (hidden 2.5 s later) → destroyed by the lane's
// reset. An enemy that is dead, or whose object is gone, ignores every later event.
//
// Every wait and tween here is in scaled game time.

#include <string>
#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/math/vec.h"
#include "game/adventure/enemy_number.h"
#include "game/data/data_manager.h"

namespace engine {
class BoxCollider2D;
class ParticleSystem;
class SkeletonAnimation;
class SpriteRenderer;
class TextMesh;
}  // namespace engine

namespace game {

class LaneEnemy;

class EnemyAdv : public engine::Behaviour {
  public:
    // --- tunables of the template ---
    EnemyNumber enemyNumber = EnemyNumber::Enemy0;
    engine::Handle<engine::SkeletonAnimation> skeletonAnimation;
    TableRef<DataEnemy> dataEnemy;                 // found when the enemy wakes
    engine::Handle<engine::SpriteRenderer> HpBar;  // the fill; its parent is shown or hidden
    engine::Handle<engine::TextMesh> textDame;
    engine::Handle<engine::TextMesh> textLevel;
    engine::Handle<engine::Object> shadow;
    engine::Handle<engine::ParticleSystem> effHit;
    engine::Handle<engine::Object> bossMark;  // shown on a boss: the same kind, with a glow

    // --- state ---
    bool die = false;
    bool attack = false;
    bool callAttack = false;  // the attack loop has started; never cleared
    float hp = 0, starthp = 0;
    float atk = 0, startatk = 0;
    int lane = 0;
    bool isBoss = false;
    int level = 0;
    engine::Handle<LaneEnemy> laneEnemy;
    engine::Vec2 v;  // the damage text's resting local position

    void Awake() override;
    void Start() override;

    // Called by the lane right after it made the enemy: takes the lane's blows, loads stats.
    void Setup(int _lane, bool _isboss, int _level, LaneEnemy* _laneEnemy);
    // Row _level − 1 of the kind's table; a boss has twice the health and scale 1.3. A level
    // outside the table is logged and leaves the stats at 0.
    void LoadData(int _level, bool isBoss);
    void ActiveBoss();
    void ShowHpBar();
    // One blow: the decimal amount, "c" in front for a critical hit or a skill.
    void ChangeHp(std::string_view sdame);
    void ShowTextDame(engine::TextMesh* text, float dame, bool crit);
    void Idle();
    void Run();
    // The kind's strike; the base does nothing.
    virtual void Attack() {}
    void Die();
    void StoppAllCouroutines();
    void PlayEffHit();

    // The text a damage number shows: "-" and the amount rounded to a whole number, halves
    // to even.
    static std::string DamageText(float dame);

  protected:
    // The skeleton's animation events; a kind strikes on the one named "atk".
    virtual void OnStrikeEvent(std::string_view /*name*/) {}
    // True while the enemy still exists in its scene (not destroyed, object alive).
    bool Exists() const;
    std::string_view CurrentAnimation() const;

  private:
    engine::Coroutine _Run();
    engine::Coroutine _HideAfterDeath();
    engine::Vec2 hpBarFull_;
};

}  // namespace game
