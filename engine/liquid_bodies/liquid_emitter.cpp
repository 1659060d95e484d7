/*
 * Turns the emitter's settings into particle objects and keeps track of the ones still alive. Emit
 * checks the settings first, then builds each particle under this object and stores a handle to
 * its LiquidDrop. Drops later resolves those handles, prunes the dead ones and hands out plain
 * pointers. Settings are read at emission, so changing them affects only particles made by a later
 * Emit.
 */
#include "engine/liquid_bodies/liquid_emitter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/templates/component_registry.h"

namespace engine {

void LiquidEmitter::Awake() {
    if (emitOnAwake) Emit();
}

int LiquidEmitter::ResolveLayer() const {
    if (particleLayerName.empty()) return particleLayer;
    PhysicsWorld* physics = GetWorld().GetServices().Get<PhysicsWorld>();
    // A missing PhysicsWorld and an unknown name both end up negative, so the one check below
    // handles both by falling back to the number.
    const int layer = physics ? physics->Layers().NameToLayer(particleLayerName) : -1;
    if (layer < 0) {
        log::Error("{}: LiquidEmitter layer '{}' is not a named physics layer; using layer {}",
                   Name(), particleLayerName, particleLayer);
        return particleLayer;
    }
    return layer;
}

void LiquidEmitter::Emit() {
    if (count < 0) {
        log::Error("{}: LiquidEmitter count {}; making none", Name(), count);
        return;
    }
    float r = radius;
    // Written as a negation so that NaN is caught too, which r <= 0 would let through.
    if (!(r > 0)) {
        log::Error("{}: LiquidEmitter radius {}; using 0.1", Name(), r);
        r = 0.1f;
    }
    const ComponentType* extra = nullptr;
    if (!particleComponent.empty()) {
        auto* registry = GetWorld().GetServices().Get<ComponentRegistry>();
        extra = registry ? registry->Find(particleComponent) : nullptr;
        if (!extra)
            log::Error("{}: LiquidEmitter particle component '{}' is {}; particles made without it",
                       Name(), particleComponent,
                       registry ? "not a registered type" : "unknown (no component registry)");
    }
    const int layer = ResolveLayer();
    const float spacing = 2 * r;
    // At least one column, because i % columns and i / columns below divide by it. A region 2 wide
    // with radius 0.1 gives spacing 0.2 and 10 columns, centred from x = -0.9 to 0.9.
    const int columns = std::max(1, static_cast<int>(std::floor(regionSize.x / spacing)));
    // Rows sit centred in the region's width, starting on its bottom edge.
    const float left = -0.5f * static_cast<float>(columns - 1) * spacing;
    // With height 1 and radius 0.1 the first row is at y = -0.4, so its circles touch the region's
    // lower edge at -0.5.
    const float bottom = -0.5f * regionSize.y + r;
    Random& rng = GetWorld().Rng();

    // Must outlive the loop: the particles wake together only if the batch stays open until all of
    // them are built.
    World::SpawnBatch batch(GetWorld());
    drops_.reserve(drops_.size() + count);
    for (int i = 0; i < count; ++i) {
        Object* o = GetWorld().CreateObject(Name() + "_drop", &GetObject());
        o->SetTag(particleTag);
        o->SetLayer(layer);
        const float jitter = 0.05f * r;
        // Positions are local to the emitter's object. Index 23 with 10 columns lands in column 3,
        // row 2; only x is jittered, by at most a twentieth of the radius.
        o->GetTransform().SetLocalPosition(
            Vec2{left + static_cast<float>(i % columns) * spacing + rng.Range(-jitter, jitter),
                 bottom + static_cast<float>(i / columns) * spacing});
        auto* body = o->AddComponent<Rigidbody2D>();
        body->SetBodyType(RigidbodyType2D::Dynamic);
        body->SetGravityScale(gravityScale);
        auto* circle = o->AddComponent<CircleCollider2D>();
        circle->SetRadius(r);
        circle->SetDensity(density);
        circle->SetFriction(friction);
        auto* drop = o->AddComponent<LiquidDrop>();
        drop->color_ = color;
        drop->radius_ = r;
        if (extra) o->AddComponent(extra->Create(), extra->Name());
        drops_.push_back(HandleOf(drop));
    }
}

// The result refers to live_, which the next call refills, and AliveCount is such a call too.
// Don't keep the reference or its pointers across frames.
const std::vector<LiquidDrop*>& LiquidEmitter::Drops() {
    live_.clear();
    size_t out = 0;
    for (size_t i = 0; i < drops_.size(); ++i) {
        LiquidDrop* d = drops_[i].Get();
        if (!d || d->IsDestroyed() || d->GetObject().IsDestroyed()) continue;
        live_.push_back(d);
        // Compacts in place and keeps the order; out never passes i, so no unread handle is
        // overwritten.
        drops_[out++] = drops_[i];
    }
    drops_.resize(out);
    return live_;
}

}  // namespace engine
