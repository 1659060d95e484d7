/*
 * Runs an enemy from set-up to death, driven by events. Setup subscribes it to its lane's damage
 * event and loads its stats; ChangeHp then parses each blow, lowers `hp`, shows the hit and, at
 * zero, hands over to Die, which reports to the lane. `die` makes death happen once, and Exists
 * guards the steps that may run after the object was destroyed. The saved fight state matters too:
 * in state 1 blows still land, but the bar and damage numbers stay out of sight.
 */
#include "game/adventure/enemy_adv.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/physics/collider2d.h"
#include "engine/scene_particles/particle_system.h"
#include "engine/scene_rig/skeleton_animation.h"
#include "engine/sprite/sprite_renderer.h"
#include "engine/sprite/text_mesh.h"
#include "engine/tween/tween_system.h"
#include "game/adventure/adventure_store.h"
#include "game/adventure/lane_enemy.h"
#include "game/core/event_dispatcher.h"
#include "game/core/sound_player.h"

namespace game {
namespace {

constexpr float kBossScale = 1.3f;
constexpr float kCritTextScale = 1.6f;
constexpr float kTextRise = 0.5f;
constexpr float kTextTime = 0.7f;
constexpr float kTextFadeAlpha = 0.2f;
constexpr float kHideAfterDeath = 2.5f;
constexpr float kRunStartSpread = 0.3f;
const engine::Color kWhite{1, 1, 1, 1};
const engine::Color kCritRed{1, 0, 0, 1};

// Lanes count from 0 and the events from 1, so lane 2 listens to DameToLane3. Any value but 1 and
// 2 falls to the first lane.
EventID LaneDamageEvent(int lane) {
    switch (lane) {
        case 1:
            return EventID::DameToLane2;
        case 2:
            return EventID::DameToLane3;
        default:
            return EventID::DameToLane1;
    }
}

// Takes null, so callers can pass what a handle or Parent() returns without a check.
void SetActive(engine::Object* object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

// 2.5 gives "-2" and 3.5 gives "-4".
std::string EnemyAdv::DamageText(float dame) {
    // nearbyint rounds in the default mode, to nearest with halves to even.
    return fmt::format("-{}", static_cast<long long>(std::nearbyint(static_cast<double>(dame))));
}

void EnemyAdv::Awake() {
    if (const auto* tables = GetWorld().GetServices().Get<GameTables>())
        dataEnemy.table = FindTable<DataEnemy>(*tables, dataEnemy.name);
    if (!dataEnemy)
        engine::log::Error("EnemyAdv '{}': dataEnemy: no enemy table named \"{}\" ({})", Name(),
                           dataEnemy.name, TableNames<DataEnemy>());
    // Taken before ShowHpBar first resizes the bar. Later widths are fractions of this size;
    // measuring the current one instead would shrink the bar twice over.
    if (auto* bar = HpBar.Get()) hpBarFull_ = bar->Size();
    if (auto* skeleton = skeletonAnimation.Get()) {
        // The callback is held by the skeleton, so it keeps a handle and not `this`: once the
        // enemy is gone the handle gives null and the event is dropped.
        skeleton->onEvent = [me = engine::HandleOf(this)](std::string_view name) {
            if (EnemyAdv* e = me.Get()) e->OnStrikeEvent(name);
        };
    }
}

void EnemyAdv::Start() {
    EventDispatcherExtension::RegisterListener(this, EventID::EnemyRun, [this] { Run(); });
    EventDispatcherExtension::RegisterListener(this, EventID::StopAndFight, [this] {
        // Set before the call, so a kind's Attack already finds `attack` true.
        attack = true;
        Attack();
    });
    for (EventID end : {EventID::ShowLoseStageAdv, EventID::ShowClearStage}) {
        EventDispatcherExtension::RegisterListener(this, end, [this] {
            // Cancels a _Run still in its random delay, which would otherwise replace the idle
            // animation with "run".
            StoppAllCouroutines();
            attack = false;
            Idle();
        });
    }
    if (AdvStateOf(GetWorld()) == 1)
        if (auto* bar = HpBar.Get()) SetActive(bar->GetObject().Parent(), false);
    if (auto* text = textDame.Get()) {
        const engine::Vec3 p = text->GetTransform().LocalPosition();
        // ShowTextDame starts each number from this point and returns the text to it, so it is
        // read before the first blow moves the text.
        v = {p.x, p.y};
    }
}

// The blow is addressed to a lane, not to one enemy: each enemy set up in that lane gets the same
// text and takes the full amount.
void EnemyAdv::Setup(int _lane, bool _isboss, int _level, LaneEnemy* _laneEnemy) {
    lane = _lane;
    laneEnemy = engine::HandleOf(_laneEnemy);
    isBoss = _isboss;
    level = _level;
    EventDispatcherExtension::RegisterListener(
        this, LaneDamageEvent(_lane), [this](const EventParam& param) {
            if (const auto* s = std::get_if<std::string>(&param))
                ChangeHp(*s);
            else
                engine::log::Error(
                    "EnemyAdv '{}': a lane blow without "
                    "its damage text",
                    Name());
        });
    LoadData(_level, _isboss);
    if (_isboss) ActiveBoss();
}

// Level 1 is row 0. A row with Hp 100 gives a boss 200 and others 100; Atk is the same for both.
void EnemyAdv::LoadData(int _level, bool boss) {
    const auto* list = dataEnemy ? &dataEnemy->listdata : nullptr;
    if (!list || _level < 1 || static_cast<size_t>(_level) > list->size()) {
        engine::log::Error("EnemyAdv '{}': level {} is not in the table \"{}\" ({} rows)", Name(),
                           _level, dataEnemy.name, list ? list->size() : 0);
        return;
    }
    const EnemyProperties& row = (*list)[static_cast<size_t>(_level - 1)];
    atk = startatk = static_cast<float>(row.Atk);
    hp = starthp = static_cast<float>(boss ? row.Hp * 2 : row.Hp);
    ShowHpBar();
}

void EnemyAdv::ActiveBoss() {
    GetTransform().SetLocalScale(engine::Vec2{kBossScale, kBossScale});
    SetActive(bossMark.Get(), true);
}

void EnemyAdv::ShowHpBar() {
    // Corrects `hp` itself, not only the bar, so an overkill leaves it at 0.
    if (hp < 0) hp = 0;
    if (auto* bar = HpBar.Get()) {
        // 30 of 120 health gives a quarter of the full width. A starting health of 0 gives an
        // empty bar and avoids dividing by zero.
        const float fraction = starthp > 0 ? hp / starthp : 0;
        bar->SetSize({hpBarFull_.x * fraction, hpBarFull_.y});
    }
    // Shows the saved stage, not this enemy's `level`.
    if (auto* text = textLevel.Get()) text->text = std::to_string(CurStageOf(GetWorld()));
}

// "c12.5" is a critical blow of 12.5, and "12.5" a plain one.
void EnemyAdv::ChangeHp(std::string_view sdame) {
    bool crit = false;
    if (!sdame.empty() && sdame.front() == 'c') {
        crit = true;
        sdame.remove_prefix(1);
    }
    const std::string number(sdame);
    char* end = nullptr;
    const float dame = std::strtof(number.c_str(), &end);
    // The whole text must be used up, so "12x" is refused. Empty text needs its own test: strtof
    // stops at its start, which is also its end.
    if (number.empty() || end != number.c_str() + number.size()) {
        engine::log::Error("EnemyAdv '{}': damage text \"{}\" is not a number", Name(), number);
        return;
    }
    if (!die) {
        hp -= dame;
        // Posted by each living enemy that is hit, so a blow on a lane holding three of them posts
        // it three times.
        EventDispatcherExtension::PostEvent(this, EventID::AddMana);
        PlayEffHit();
        if (AdvStateOf(GetWorld()) != 1) {
            ShowHpBar();
            ShowTextDame(textDame.Get(), dame, crit);
        }
        const int kind = static_cast<int>(enemyNumber);
        if (kind <= 3)
            PlaySound(GetWorld(), SoundId::Enemy0_1_2_3Hurt);
        else if (kind == 6)
            PlaySound(GetWorld(), SoundId::Enemy6Hurt);
    }
    if (Exists() && hp <= 0 && !die) {
        // Set before Die runs, so a further blow cannot count the same enemy out of its lane
        // twice.
        die = true;
        attack = false;
        // Must precede Die, which starts the coroutine that hides the body; the other order would
        // cancel it.
        StoppAllCouroutines();
        Die();
    }
}

void EnemyAdv::ShowTextDame(engine::TextMesh* text, float dame, bool crit) {
    if (!text) return;
    engine::Object& object = text->GetObject();
    auto* tweens = GetWorld().GetServices().Get<engine::TweenSystem>();
    // One text object serves all of this enemy's numbers. A new blow drops the old tweens and then
    // resets place, scale and colour, which they may have left halfway.
    if (tweens) tweens->KillAllOf(object);
    engine::Transform& t = object.GetTransform();
    t.SetLocalPosition(v);
    t.SetLocalScale(engine::Vec2{crit ? kCritTextScale : 1.f, crit ? kCritTextScale : 1.f});
    text->SetColor(crit ? kCritRed : kWhite);
    object.SetActive(true);
    text->text = DamageText(dame);
    if (!tweens) return;
    // The target x is 0, not v.x, so the number drifts sideways as it rises: from (0.2, 1) it goes
    // to (0, 1.5).
    tweens->MoveLocal(object, engine::Vec2{0, v.y + kTextRise}, kTextTime)
        .SetEase(engine::Ease::Linear);
    tweens->Fade(*text, kTextFadeAlpha, kTextTime)
        .OnComplete([h = engine::HandleOf(text), rest = v] {
            engine::TextMesh* done = h.Get();
            if (!done) return;
            engine::Transform& dt = done->GetTransform();
            dt.SetLocalPosition(rest);
            dt.SetLocalScale(engine::Vec2{1, 1});
            done->SetColor(kWhite);
            done->GetObject().SetActive(false);
        });
}

void EnemyAdv::Idle() {
    if (auto* skeleton = skeletonAnimation.Get()) skeleton->SetAnimation("idle", true);
}

void EnemyAdv::Run() {
    // An enemy already running ignores a repeated EnemyRun, so its animation does not start over.
    if (!Exists() || CurrentAnimation() == "run") return;
    StartCoroutine(_Run());
}

engine::Coroutine EnemyAdv::_Run() {
    // Each enemy draws its own delay of up to 0.3 s, so a wave does not run in step.
    co_await engine::WaitForSeconds(GetWorld().Rng().Range(0, kRunStartSpread));
    if (auto* skeleton = skeletonAnimation.Get()) skeleton->SetAnimation("run", true);
}

void EnemyAdv::Die() {
    if (!Exists()) return;
    if (auto* skeleton = skeletonAnimation.Get(); skeleton && CurrentAnimation() != "die")
        skeleton->SetAnimation("die", false);
    switch (enemyNumber) {
        case EnemyNumber::Enemy4:
        case EnemyNumber::Enemy5:
            PlaySound(GetWorld(), SoundId::Enemy4Die);
            break;
        case EnemyNumber::Enemy6:
            PlaySound(GetWorld(), SoundId::Enemy6Die);
            break;
        case EnemyNumber::Enemy7:
        case EnemyNumber::Enemy8:
        case EnemyNumber::Enemy9:
            PlaySound(GetWorld(), SoundId::EnemyDie);
            break;
        default:
            PlaySound(GetWorld(), SoundId::Enemy0_1_2_3Die);
            break;
    }
    // Switched off at once, since the body stays in the scene for a while and should no longer
    // collide.
    for (auto* collider : GetObject().GetComponents<engine::Collider2D>())
        collider->SetEnabled(false);
    if (LaneEnemy* lane = laneEnemy.Get()) {
        // The count is shared by the lane: with three enemies the deaths leave 2, 1 and 0, and
        // only the last closes it.
        lane->CurrentNumEnemy -= 1;
        if (lane->CurrentNumEnemy <= 0) lane->ClearLane(true);
    }
    // The lane's last death may end the fight, and the end of a fight empties the lanes.
    if (Exists()) StartCoroutine(_HideAfterDeath());
}

engine::Coroutine EnemyAdv::_HideAfterDeath() {
    co_await engine::WaitForSeconds(kHideAfterDeath);
    // Hides the visible parts one by one and leaves the enemy's own object active until the lane
    // removes it.
    if (auto* skeleton = skeletonAnimation.Get()) SetActive(&skeleton->GetObject(), false);
    if (auto* bar = HpBar.Get()) SetActive(bar->GetObject().Parent(), false);
    SetActive(shadow.Get(), false);
    if (auto* text = textDame.Get()) SetActive(&text->GetObject(), false);
}

void EnemyAdv::StoppAllCouroutines() {
    if (Exists()) StopAllCoroutines();
}

void EnemyAdv::PlayEffHit() {
    if (auto* effect = effHit.Get()) effect->Play();
}

bool EnemyAdv::Exists() const {
    return !GetObject().IsDestroyed();
}

std::string_view EnemyAdv::CurrentAnimation() const {
    if (const auto* skeleton = skeletonAnimation.Get()) return skeleton->CurrentAnimationName();
    return {};
}

}  // namespace game
