/*
 * Moves the hero in FixedUpdate, where walking and climbing never run in the same step, while
 * contacts, sensors and bus events change the flags and `heroState` that choose between them. A
 * rope item leads through DelaySwing, CallSwing and _waitToSwing to Climb, and EndClimb hands him
 * back to walking. The run ends in ReachGoal, Fail or HeroDie, which set the shared BoolLogicGame
 * flags and start a wait in real time before Win or Lose is posted. Start must have found the
 * rigid body before he can walk or climb.
 */
#include "game/puzzle/hero_control.h"

#include "game/puzzle/chest_gold.h"

#include <string>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/scene_rig/skeleton_animation.h"
#include "engine/store/settings_store.h"
#include "game/core/event_dispatcher.h"
#include "game/core/key_save.h"
#include "game/core/key_tag.h"
#include "game/core/music_player.h"
#include "game/core/shared_state.h"
#include "game/core/sound_player.h"
#include "game/puzzle/hero_rope.h"
#include "game/puzzle/hero_rope_item.h"
#include "game/puzzle/princess.h"
#include "game/puzzle/puzzle_layers.h"

namespace game {
namespace {

// Local x of the rope child for each walking direction; PlaceRope writes it and keeps y and z.
constexpr float kRopeRightX = 0.013f;
constexpr float kRopeLeftX = -0.392f;
// Units per second: a fixed step of 0.02 s, for example, lifts him by 0.1.
constexpr float kClimbSpeed = 5.0f;

// Tags of the ground on which he walks by physics. Anything else the ground sensor reports still
// ends a fall but does not switch physics walking on.
bool IsGround(const engine::Object& o) {
    return o.CompareTag(KeyTag::Platform) || o.CompareTag(KeyTag::RockNoHurt) ||
           o.CompareTag(KeyTag::RockHurt) || o.CompareTag(KeyTag::Box);
}

}  // namespace

// Every enumerator returns from the switch, so "?" is reached only by a value outside the enum.
// The views point at string literals and stay valid.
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

std::string_view HeroControl::Anim(std::string_view unarmed) const {
    if (!hasWeapon) return unarmed;
    struct Armed {
        std::string_view unarmed, armed;
    };
    // Static, and made of views on literals, so a returned name outlives the call. An animation
    // that gains an armed variant needs a row here, or the armed hero plays the unarmed one.
    static constexpr Armed kArmed[] = {
        {"run", "run_riu"},         {"run_day", "run_day_riu"}, {"fall_down2", "fall_down_riu2"},
        {"du_day2", "du_day2_riu"}, {"win", "win_riu"},         {"sad", "sad_riu"},
        {"die", "die_riu"},         {"idle", "idle_riu"},
    };
    for (const Armed& a : kArmed)
        if (a.unarmed == unarmed) return a.armed;
    return unarmed;  // "die_fire" and "jump" have no armed variant
}

// Handles that are already set are kept. The line is looked up before the rope, because the rope
// is found as the line's parent.
void HeroControl::Awake() {
    if (!skeletonAnimation) {
        if (auto* s = GetObject().GetComponentInChildren<engine::SkeletonAnimation>(true))
            skeletonAnimation = engine::HandleOf(s);
    }
    if (!lineSwing) {
        if (auto* l = GetObject().GetComponentInChildren<LineSwing>(true))
            lineSwing = engine::HandleOf(l);
    }
    if (!Rope && lineSwing) {
        // The rope child is the line's parent.
        if (engine::Object* p = lineSwing->GetObject().Parent()) Rope = p->GetHandle();
    }
    FaceWalkingDirection();
    PlaceRope();
}

void HeroControl::FaceWalkingDirection() {
    if (!skeletonAnimation) return;
    // The rig is drawn facing right; a level that starts him walking left need not mirror him
    // as well, and one that does is left as it is.
    engine::Transform& t = skeletonAnimation->GetTransform();
    // The world scale is tested so that a mirrored parent counts, but only the local x is negated.
    // With a parent at x scale -1 and a local 1 he faces left: a left walker is left alone, while
    // a right walker gets local -1, which makes +1 in the world.
    const bool facesLeft = t.LossyScale().x < 0;
    if (facesLeft != isMoveLeft) {
        engine::Vec2 s = t.LocalScale();
        t.SetLocalScale({-s.x, s.y});
    }
}

void HeroControl::Start() {
    auto* store = GetWorld().GetServices().Get<engine::SettingsStore>();
    int skin = store ? store->GetInt(KeySave::CurSkinHero, 1) : 1;
    if (!store) engine::log::Warning("hero '{}': no settings store, skin1 shown", Name());
    if (skeletonAnimation) {
        skeletonAnimation->SetSkin("skin" + std::to_string(skin));
        skeletonAnimation->SetToSetupPose();
        if (hasWeapon) skeletonAnimation->SetAnimation("idle_riu", true);
        // Burning: the flames appear with the first event of "die_fire".
        skeletonAnimation->onEvent = [this](std::string_view) {
            // The event's name is not looked at, so `fireOnEvents_`, set only by a death by fire,
            // keeps the events of other animations from showing the flames.
            if (fireOnEvents_ && animFire) animFire->GetObject().SetActive(true);
        };
    }
    heroRigid = GetObject().GetComponent<engine::Rigidbody2D>();
    if (!heroRigid) engine::log::Error("hero '{}' has no Rigidbody2D", Name());
    velocity = velocityNormal = {1.3f, 0};
    // Walk multiplies both axes by the direction sign, so y is stored with the opposite sign for a
    // left start: (1.4, 1.6) times -1 gives (-1.4, -1.6), downward just like the right walker's
    // (1.4, -1.6).
    velocitySwing = isMoveLeft ? engine::Vec2{1.4f, 1.6f} : engine::Vec2{1.4f, -1.6f};
    // Run does not yet mean walking: Walk also needs `move`, so a held hero stands in this state
    // until OpenHero.
    heroState = HeroState::Run;
    EventDispatcherExtension::RegisterListener(this, EventID::OpenHero, [this] { OpenHero(); });
    // The poster of Fail (the lava at the goal, the burnt rope, the fire trap) is its cause.
    EventDispatcherExtension::RegisterListener(
        this, EventID::Fail, [this](engine::Component* sender, const EventParam&) {
            Fail(sender ? &sender->GetObject() : nullptr);
        });
}

void HeroControl::PlaceRope() {
    if (engine::Object* rope = Rope.Get()) {
        engine::Vec3 p = rope->GetTransform().LocalPosition();
        p.x = isMoveLeft ? kRopeLeftX : kRopeRightX;
        rope->GetTransform().SetLocalPosition(p);
    }
}

// Mirrors whatever the current scale is, so it must run exactly once per change of `isMoveLeft`,
// and after the change, because PlaceRope reads the new direction.
void HeroControl::Flip() {
    if (skeletonAnimation) {
        engine::Transform& t = skeletonAnimation->GetTransform();
        engine::Vec2 s = t.LocalScale();
        t.SetLocalScale({-s.x, s.y});
    }
    PlaceRope();
}

// `move` wins over `swing`. Between CallSwing and the hook's catch both are false and neither
// branch moves him.
void HeroControl::FixedUpdate() {
    if (move) Walk();
    if (swing && !move) Climb();
}

void HeroControl::Walk() {
    if (heroState != HeroState::Run) return;
    std::string_view run = Anim(push ? "run_day" : "run");
    // Comparing names keeps the looping clip from restarting at every step; during a fall the
    // falling clip is left to play.
    if (skeletonAnimation && skeletonAnimation->CurrentAnimationName() != run && !fall)
        skeletonAnimation->SetAnimation(run, true);
    float d = isMoveLeft ? -1.0f : 1.0f;
    float dt = GetWorld().Clock().FixedDeltaTime();
    if (!heroRigid) return;
    if (movebyphysics) {
        // At 1.3 units per second and a step of 0.02 s this moves him 0.026 to the side.
        heroRigid->MovePosition(heroRigid->Position() + velocity * (d * dt));
    } else {
        // Walking by position: the body still falls under gravity.
        engine::Transform& t = GetTransform();
        engine::Vec3 p = t.Position();
        float step = speed * dt;
        // The target is always one unit away, so the clamp normally decides: with speed 1.3 and a
        // 0.02 s step, 1 becomes 0.026 and -1 becomes -0.026.
        float dx = d;  // toward (x + d, y), at most one step
        if (dx > step) dx = step;
        if (dx < -step) dx = -step;
        t.SetPosition(engine::Vec3{p.x + dx, p.y, p.z});
    }
    // Read by the next OnGroundStay, which then switches to walking by position. That makes this
    // false again at the next step, so a later ground report can return him to physics.
    canNotMove = movebyphysics && heroRigid->Speed() < 0.1f && !fall && !swing;
}

// Progress is measured in local y from `swingStart`: a start at -1 with height 3 ends at 2 or
// above, or earlier when the head sensor touches something. A height of 0 ends the climb as soon
// as he is not below his start.
void HeroControl::Climb() {
    if (heroState != HeroState::Swing || !heroRigid) return;
    float dt = GetWorld().Clock().FixedDeltaTime();
    heroRigid->MovePosition(heroRigid->Position() + engine::Vec2{0, kClimbSpeed * dt});
    if (GetTransform().LocalPosition().y - swingStart >= height || _collisionHead) EndClimb();
}

// Restores both conditions Walk needs, the Run state and `move`. He moves off by position with
// `fall` set, so the falling clip is not replaced by the run until the ground sensor reports.
void HeroControl::EndClimb() {
    fall = true;
    if (skeletonAnimation) skeletonAnimation->SetAnimation(Anim("fall_down2"), false);
    heroState = HeroState::Run;
    move = true;
    swing = false;
    swingStart = height = 0;
    if (Rope) Rope->SetActive(false);
    movebyphysics = false;
    velocity = velocitySwing;
    StartCoroutine(_AfterSwing());
}

// Puts him back in the falling, by-position mode half a game second after the climb, whatever the
// ground sensor reported meanwhile; the next ground reports lead him back to physics. A death
// cancels it, since HeroDie stops all coroutines.
engine::Coroutine HeroControl::_AfterSwing() {
    co_await engine::WaitForSeconds(0.5);
    fall = true;
    movebyphysics = false;
}

// --- sensors ---

void HeroControl::OnGroundStay(engine::Object& other) {
    if (!Playing()) return;
    if (IsGround(other)) {
        if (canNotMove) {
            movebyphysics = false;  // stuck: the next step moves by position
        } else if (!movebyphysics && !fall) {
            movebyphysics = true;
            velocity = velocityNormal;
        }
    }
    // Cleared after the test above, so landing takes two reports: the first ends the fall, the
    // second finds `fall` false and starts walking by physics.
    fall = false;
}

void HeroControl::OnGroundExit(engine::Object* other) {
    if (!Playing()) return;
    // A destroyed object can no longer be asked for its tag, so null counts as ground.
    if (!other || IsGround(*other)) movebyphysics = false;
    // Leaving the ground is part of a climb, so it must not start the falling clip then.
    if (!swing) {
        fall = true;
        if (skeletonAnimation) skeletonAnimation->SetAnimation(Anim("fall_down2"), false);
    }
}

void HeroControl::OnPushStay() {
    if (Playing()) push = true;
}

void HeroControl::OnPushExit() {
    if (Playing()) push = false;
}

// --- contacts ---

void HeroControl::OnTriggerEnter2D(const engine::TriggerInfo& info) {
    // The sensors and the hook sit on the hero's body; only his own collider counts here.
    engine::Component* own = info.ownCollider.Get();
    if (!own || &own->GetObject() != &GetObject()) return;
    engine::Object* other = info.other.Get();
    if (!other) return;
    if (other->CompareTag(KeyTag::WallChangeDirect)) {
        ChangeHeroDirection();
    } else if (other->CompareTag(KeyTag::CheckLose)) {
        Fail(other);
    }
}

void HeroControl::OnCollisionEnter2D(const engine::CollisionInfo& info) {
    if (!Playing()) return;
    engine::Component* own = info.ownCollider.Get();
    if (!own || &own->GetObject() != &GetObject()) return;
    engine::Object* other = info.other.Get();
    if (!other) return;
    if (other->CompareTag(KeyTag::GoldChest)) move = false;
    if (other->CompareTag(KeyTag::GoldChest) || other->CompareTag(KeyTag::Coin) ||
        other->CompareTag(KeyTag::Princess))
        ReachGoal(*other, info.otherCollider.Get());
    // ReachGoal may just have set Win, and the same contact must not kill him as well. If an
    // object has both a deadly tag and the lava layer, the first HeroDie counts and the second is
    // ignored.
    if (heroState != HeroState::Win) {
        if (other->CompareTag(KeyTag::FallDie) || other->CompareTag(KeyTag::Pile))
            HeroDie(false, other);
        if (heroState != HeroState::Win && other->Layer() == PuzzleLayers::Lava)
            HeroDie(true, other);
    }
    if (other->CompareTag(KeyTag::Rope)) {
        // Qualified because the member `Rope` hides the type of that name inside this class.
        auto* item = other->GetComponent<game::Rope>();
        float ropeHeight = item ? item->height : 0;
        if (!item) engine::log::Warning("hero: rope item '{}' has no Rope", other->Name());
        // Hidden at once, so the item cannot be touched a second time during the climb delay.
        other->SetActive(false);
        if (heroState != HeroState::Die) StartCoroutine(DelaySwing(ropeHeight));
    }
    // His normal walk of 1.3 against something at rest stays under this limit and is silent.
    if (info.relativeVelocity.Length() > 1.5f) PlaySound(GetWorld(), SoundId::CharDrop);
}

// The goal's collider goes off first, then its body is made static so that gravity and pushes no
// longer move it. The body is looked for on the goal itself, then through the collider, which may
// belong to a body on another object.
void HeroControl::ReachGoal(engine::Object& goal, engine::Component* goalCollider) {
    if (auto* c = dynamic_cast<engine::Collider2D*>(goalCollider)) c->SetEnabled(false);
    auto* body = goal.GetComponent<engine::Rigidbody2D>();
    if (!body && goalCollider)
        if (auto* c = dynamic_cast<engine::Collider2D*>(goalCollider))
            body = c->AttachedRigidbody();
    if (body)
        body->SetBodyType(engine::RigidbodyType2D::Static);
    else
        engine::log::Warning("hero: goal '{}' has no Rigidbody2D to hold still", goal.Name());
    move = false;
    BoolLogicGame::isWin = true;
    heroState = HeroState::Win;
    // Later checks for the hero's tag no longer match him.
    GetObject().SetTag(std::string(KeyTag::Untagged));
    if (goal.CompareTag(KeyTag::Princess)) {
        auto* princess = goal.GetComponent<Princess>();
        if (princess && princess->skeletonAnimation) {
            princess->skeletonAnimation->SetAnimation("win", true);
            princess->RunToHero(GetTransform().Position().xy());
        }
        PlaySound(GetWorld(), SoundId::PrincessWin);
    }
    if (goal.CompareTag(KeyTag::GoldChest)) {
        PlaySound(GetWorld(), SoundId::OpenChest);
        if (auto* chest = goal.GetComponent<GoldChest>())
            chest->OpenChest();
        else
            engine::log::Warning("hero: gold chest '{}' has nothing to open", goal.Name());
    }
    if (skeletonAnimation) skeletonAnimation->SetAnimation(Anim("win"), true);
    StartCoroutine(_delayOnWin());
}

engine::Coroutine HeroControl::_delayOnWin() {
    PlaySound(GetWorld(), SoundId::HeroWin);
    PlayMusic(GetWorld(), "OnEndLevel");
    // Real time, so the wait ends even when the game clock is slowed or stopped.
    co_await engine::WaitForSecondsRealtime(1.7);
    EventDispatcherExtension::PostEvent(this, EventID::Win);
}

// --- endings ---

void HeroControl::Fail(engine::Object* cause) {
    // A dead hero stays dead: his own lose sequence is already running.
    if (fail || heroState == HeroState::Win || heroState == HeroState::Die) return;
    // Stays set, so further Fail events change neither the recorded cause nor the running wait.
    fail = true;
    killedBy = cause ? cause->GetHandle() : engine::Handle<engine::Object>{};
    GetObject().SetTag(std::string(KeyTag::Untagged));
    move = false;
    heroState = HeroState::Lose;
    BoolLogicGame::isLose = true;
    if (skeletonAnimation) skeletonAnimation->SetAnimation(Anim("sad"), false);
    StartLose(2.0f);
}

void HeroControl::HeroDie(bool fire, engine::Object* cause) {
    if (!Playing()) return;
    // A blow that finishes a failed run replaces its cause; one with none keeps the enemy's.
    if (cause) killedBy = cause->GetHandle();
    move = swing = fall = false;
    // Must come before StartLose below, or it would stop the new wait too. It also ends a pending
    // climb, enemy death or earlier lose wait.
    StopAllCoroutines();
    heroState = HeroState::Die;
    GetObject().SetTag(std::string(KeyTag::Untagged));
    BoolLogicGame::isLose = true;
    PlaySound(GetWorld(), SoundId::HeroDie);
    if (fire) {
        // Set before the animation starts, so that its first event already finds it true.
        fireOnEvents_ = true;
        if (skeletonAnimation) skeletonAnimation->SetAnimation("die_fire", false);
    } else if (skeletonAnimation) {
        skeletonAnimation->SetAnimation(Anim("die"), false);
    }
    StartLose(1.0f);
}

// Keeps one lose wait at a time. A failure at 0 s would post Lose at 2 s; a death at 0.5 s drops
// that wait and posts it at 1.5 s instead.
void HeroControl::StartLose(float seconds) {
    if (loseSequence_) StopCoroutine(loseSequence_);
    loseSequence_ = StartCoroutine(_delayOnLose(seconds));
}

engine::Coroutine HeroControl::_delayOnLose(float seconds) {
    co_await engine::WaitForSecondsRealtime(seconds);
    EventDispatcherExtension::PostEvent(this, EventID::Lose);
}

// Head collisions are switched off even when HeroDie then ignores the death because the run is
// already won or lost to an earlier one.
void HeroControl::FallOnHead(engine::Object* cause) {
    PuzzleLayers::IgnoreHeadCollisions(GetWorld());
    HeroDie(false, cause);
}

void HeroControl::CollisionEnemy(bool imediate, engine::Object* cause) {
    if (hasWeapon) return;
    // Recorded here because both calls of HeroDie below pass no cause.
    if (cause && Playing()) killedBy = cause->GetHandle();
    if (skeletonAnimation) skeletonAnimation->SetAnimation("idle", true);
    // At once without a sequence: HeroDie stops every sequence of the hero, and a sequence
    // must not stop itself before its first wait.
    if (imediate)
        HeroDie(false);
    else
        StartCoroutine(_dieByEnemy());
}

// HeroDie checks the state again after the wait, so a goal reached within the 0.6 s still counts
// as a win.
engine::Coroutine HeroControl::_dieByEnemy() {
    co_await engine::WaitForSeconds(0.6);
    HeroDie(false);
}

// Only sets the flag; the next FixedUpdate walks him if the state is Run, so a late release does
// not move a dead or failed hero.
void HeroControl::OpenHero() {
    move = true;
}

void HeroControl::Jump() {
    if (heroRigid) heroRigid->AddForce({0, 10});
    if (skeletonAnimation) skeletonAnimation->SetAnimation("jump", false);
}

void HeroControl::ChangeHeroDirection() {
    isMoveLeft = !isMoveLeft;
    Flip();
}

// --- rope climb ---

engine::Coroutine HeroControl::DelaySwing(float ropeHeight) {
    // He keeps walking during this wait, since `move` is cleared only in CallSwing.
    co_await engine::WaitForSeconds(0.53);
    if (heroState != HeroState::Die) CallSwing(ropeHeight);
}

// The rope is shown before the line starts, as a hidden object gets no Update, and the line is
// reset before its `swing` is set, because it grows only after a reset. The start height is taken
// here, while he stands still, not when the climb itself begins.
void HeroControl::CallSwing(float ropeHeight) {
    move = false;
    heroState = HeroState::Swing;
    swingStart = GetTransform().LocalPosition().y;
    height = ropeHeight;
    if (Rope) Rope->SetActive(true);
    if (lineSwing) {
        lineSwing->ResetLine();
        lineSwing->swing = true;
    } else {
        engine::log::Error("hero '{}' climbs without a rope line", Name());
    }
    PlaySound(GetWorld(), SoundId::Rope);
    if (skeletonAnimation) skeletonAnimation->SetAnimation(Anim("du_day2"), true);
    StartCoroutine(_waitToSwing());
}

// The line's `swing` means shooting and the hero's means climbing: HookLine clears the first, and
// this sets the second, which lets FixedUpdate call Climb. Without a line the wait ends at once.
engine::Coroutine HeroControl::_waitToSwing() {
    // The condition captures only `this`: captured handles in an awaited temporary are
    // released twice by this compiler (GCC 12), which corrupts their counts.
    co_await engine::WaitUntil([this] { return !lineSwing || !lineSwing->swing; });
    PlaySound(GetWorld(), SoundId::HeroRope);
    swing = true;
}

}  // namespace game
