/*
 * Builds tween and sequence nodes for the public calls and feeds the registry its time each frame.
 * Property calls pick a Channel, pack the target into Values and end in Value, which checks the
 * duration, adds the node and returns a handle; shakes go the same way and get their shape
 * afterwards. Colour calls first find the object that owns the component, because a channel is
 * bound to an object handle. The registry sits behind a shared_ptr so that handles can refer to it
 * weakly and notice when it is gone.
 */
#include "engine/tween/tween_system.h"

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/tween/tween_registry.h"

namespace engine {

using tween_detail::Channel;
using tween_detail::ChannelKind;
using tween_detail::Values;
using tween_detail::ValueTraits;

// The clock is read here so that the first real-time step covers only the time since construction,
// not the whole run so far. The world and its services receive a raw `this`, which the destructor
// has to take back.
TweenSystem::TweenSystem(World& world)
    : world_(world),
      registry_(std::make_shared<tween_detail::Registry>()),
      lastRealTime_(world.Clock().RealtimeSinceStartup()) {
    world_.AddSystem(this);
    world_.GetServices().Set<TweenSystem>(this);
}

TweenSystem::~TweenSystem() {
    world_.RemoveSystem(this);
    // Another TweenSystem may have taken the service entry since, so it is cleared only while it
    // still points here.
    if (world_.GetServices().Get<TweenSystem>() == this)
        world_.GetServices().Set<TweenSystem>(nullptr);
}

void TweenSystem::Update(World& world) {
    const GameClock& clock = world.Clock();
    // The clock's unscaled delta is capped for game time; real-time tweens want the real gap.
    const double now = clock.RealtimeSinceStartup();
    // Time between updates is not lost: after a 3 second gap, real-time tweens move on by 3
    // seconds at once, while scaled ones get the clock's DeltaTime().
    const double realDt = now - lastRealTime_;
    lastRealTime_ = now;
    registry_->Update(clock.DeltaTime(), realDt);
}

Handle<Object> TweenSystem::OwnerHandle(Object& owner) {
    return owner.GetHandle();
}

// The node is built before the duration check so that the error can describe it. A negative or NaN
// duration becomes 0.
TweenRef TweenSystem::Value(Channel channel, const Values& to, float duration) {
    auto node = std::make_unique<tween_detail::ValueNode>(std::move(channel), to, registry_->Rng());
    if (!(duration >= 0)) {
        log::Error("{}: duration {}; using 0", node->Describe(), duration);
        duration = 0;
    }
    node->duration = duration;
    // Add takes ownership. The node stays at its heap address, so the reference remains good for
    // reading the id, and the handle keeps only that id.
    tween_detail::TweenNode& n = registry_->Add(std::move(node));
    return TweenRef(registry_, n.slot, n.generation);
}

// The channel gets the object's handle, not a pointer, which lets the registry notice that the
// target is gone and stop the tween.
TweenRef TweenSystem::TransformTween(ChannelKind kind, Object& target, const Values& to,
                                     float duration) {
    return Value(Channel(kind, target.GetHandle()), to, duration);
}

TweenRef TweenSystem::MoveLocal(Object& target, Vec3 to, float duration) {
    return TransformTween(ChannelKind::LocalPosition, target, ValueTraits<Vec3>::Pack(to),
                          duration);
}
// The two-component form uses a channel of its own, so no z has to be made up for the target
// value.
TweenRef TweenSystem::MoveLocal(Object& target, Vec2 to, float duration) {
    return TransformTween(ChannelKind::LocalPositionXY, target, ValueTraits<Vec2>::Pack(to),
                          duration);
}
TweenRef TweenSystem::MoveLocalX(Object& target, float x, float duration) {
    return TransformTween(ChannelKind::LocalPositionX, target, {x}, duration);
}
// Single-axis calls fill just the first component of Values, whichever axis the channel stands
// for, so y goes in first place here too.
TweenRef TweenSystem::MoveLocalY(Object& target, float y, float duration) {
    return TransformTween(ChannelKind::LocalPositionY, target, {y}, duration);
}
TweenRef TweenSystem::Move(Object& target, Vec3 to, float duration) {
    return TransformTween(ChannelKind::Position, target, ValueTraits<Vec3>::Pack(to), duration);
}
TweenRef TweenSystem::Move(Object& target, Vec2 to, float duration) {
    return TransformTween(ChannelKind::PositionXY, target, ValueTraits<Vec2>::Pack(to), duration);
}
TweenRef TweenSystem::MoveX(Object& target, float x, float duration) {
    return TransformTween(ChannelKind::PositionX, target, {x}, duration);
}
TweenRef TweenSystem::MoveY(Object& target, float y, float duration) {
    return TransformTween(ChannelKind::PositionY, target, {y}, duration);
}
TweenRef TweenSystem::Scale(Object& target, Vec2 to, float duration) {
    return TransformTween(ChannelKind::LocalScale, target, ValueTraits<Vec2>::Pack(to), duration);
}
// One factor serves both axes: 1.3 becomes the pair (1.3, 1.3) in a single tween, so one handle
// controls both.
TweenRef TweenSystem::Scale(Object& target, float uniform, float duration) {
    return Scale(target, Vec2{uniform, uniform}, duration);
}
TweenRef TweenSystem::ScaleX(Object& target, float x, float duration) {
    return TransformTween(ChannelKind::LocalScaleX, target, {x}, duration);
}
TweenRef TweenSystem::ScaleY(Object& target, float y, float duration) {
    return TransformTween(ChannelKind::LocalScaleY, target, {y}, duration);
}
TweenRef TweenSystem::RotateLocal(Object& target, float degrees, float duration) {
    return TransformTween(ChannelKind::LocalRotation, target, {degrees}, duration);
}
TweenRef TweenSystem::Rotate(Object& target, float degrees, float duration) {
    return TransformTween(ChannelKind::Rotation, target, {degrees}, duration);
}

// Animates one component, the alpha. Each write reads the current colour again and replaces only
// its alpha, so red, green and blue changes made during the fade survive. Both lambdas need `get`,
// so it is copied; `set` has one user and is moved.
TweenRef TweenSystem::Fade(Object& owner, std::function<Color()> get,
                           std::function<void(Color)> set, float alpha, float duration) {
    auto read = [get] { return Values{get().a}; };
    auto write = [get, set = std::move(set)](const Values& v) { set(get().WithAlpha(v[0])); };
    return Value(Channel(1, owner.GetHandle(), std::move(read), std::move(write)), {alpha},
                 duration);
}

// Cross-casts to Component to reach the object whose handle the tween will be bound to. Null tells
// the caller to make no tween: a wrong type is logged, a destroyed component is passed over
// silently.
Object* TweenSystem::ColorOwner(ColorTarget& target, const char* what) {
    auto* component = dynamic_cast<Component*>(&target);
    if (!component) {
        log::Error("{}: the colour target is not a component; no tween made", what);
        return nullptr;
    }
    if (component->IsDestroyed()) return nullptr;  // a tween of it would stop at once anyway
    return &component->GetObject();
}

TweenRef TweenSystem::ColorTo(ColorTarget& target, Color to, float duration) {
    Object* owner = ColorOwner(target, "ColorTo");
    // The empty handle has no registry, so options chained onto it are logged and change nothing.
    if (!owner) return {};
    ColorTarget* t = &target;
    return To<Color>(
        *owner, [t] { return t->GetColor(); }, [t](Color c) { t->SetColor(c); }, to, duration);
}

TweenRef TweenSystem::Fade(ColorTarget& target, float alpha, float duration) {
    Object* owner = ColorOwner(target, "Fade");
    if (!owner) return {};
    ColorTarget* t = &target;
    return Fade(
        *owner, [t] { return t->GetColor(); }, [t](Color c) { t->SetColor(c); }, alpha, duration);
}

// Goes through Value for the duration check and the id. The target values are left empty because a
// shake takes its extent from `strength`.
TweenRef TweenSystem::MakeShake(Channel channel, float duration, Vec2 strength, int vibrato,
                                float randomness, bool fadeOut, bool oneAxis) {
    TweenRef ref = Value(std::move(channel), {}, duration);
    auto* node = static_cast<tween_detail::ValueNode*>(ref.Node());
    if (vibrato < 1) {
        log::Error("{}: shake vibrato {}; using 1", node->Describe(), vibrato);
        vibrato = 1;
    }
    // Setting the shape is what marks the node as a shake; from here on From and switching on
    // SetSpeedBased are refused. It is in place before the first advance, which comes with a later
    // Update.
    node->shake = tween_detail::ShakeShape{strength, vibrato, randomness, fadeOut, oneAxis};
    return ref;
}

TweenRef TweenSystem::ShakePosition(Object& target, float duration, Vec2 strength, int vibrato,
                                    float randomness, bool fadeOut) {
    return MakeShake(Channel(ChannelKind::LocalPositionXY, target.GetHandle()), duration, strength,
                     vibrato, randomness, fadeOut, false);
}
TweenRef TweenSystem::ShakeScale(Object& target, float duration, Vec2 strength, int vibrato,
                                 float randomness, bool fadeOut) {
    return MakeShake(Channel(ChannelKind::LocalScale, target.GetHandle()), duration, strength,
                     vibrato, randomness, fadeOut, false);
}
// A rotation is a single number, so the degrees go into the x of the strength with y at 0, and the
// last argument selects one axis. The two-component shakes pass false there.
TweenRef TweenSystem::ShakeRotation(Object& target, float duration, float degrees, int vibrato,
                                    float randomness, bool fadeOut) {
    return MakeShake(Channel(ChannelKind::LocalRotation, target.GetHandle()), duration,
                     Vec2{degrees, 0}, vibrato, randomness, fadeOut, true);
}
TweenRef TweenSystem::Shake(Object& owner, std::function<Vec2()> get, std::function<void(Vec2)> set,
                            float duration, Vec2 strength, int vibrato, float randomness,
                            bool fadeOut) {
    // Adapts the Vec2 accessors to the Values form that channels use. Each accessor has one user
    // and is moved, unlike `get` in Fade.
    Channel channel(
        2, owner.GetHandle(), [get = std::move(get)] { return ValueTraits<Vec2>::Pack(get()); },
        [set = std::move(set)](const Values& v) { set(ValueTraits<Vec2>::Unpack(v)); });
    return MakeShake(std::move(channel), duration, strength, vibrato, randomness, fadeOut, false);
}

// The sequence is a root from the start, so its steps must be added before its first Run clears
// `fresh`; after that Nest refuses them.
SequenceRef TweenSystem::NewSequence() {
    tween_detail::TweenNode& n = registry_->Add(std::make_unique<tween_detail::SequenceNode>());
    return SequenceRef(registry_, n.slot, n.generation);
}

// Binds the sequence as a whole to the owner's handle, apart from whatever objects its steps
// animate.
SequenceRef TweenSystem::NewSequence(Object& owner) {
    tween_detail::TweenNode& n =
        registry_->Add(std::make_unique<tween_detail::SequenceNode>(owner.GetHandle(), true));
    return SequenceRef(registry_, n.slot, n.generation);
}

// Compares the target of roots only, so a step inside a sequence is not found by its own target.
// The result counts roots, not steps.
int TweenSystem::KillAllOf(Object& target, bool complete) {
    return registry_->KillAllOf(target, complete);
}

// With `complete`, callbacks may run during this call. Tweens they start are not among the ids
// collected beforehand, so they live on.
void TweenSystem::KillAll(bool complete) {
    registry_->KillAll(complete);
}

int TweenSystem::ActiveCount() const {
    return registry_->ActiveCount();
}

}  // namespace engine
