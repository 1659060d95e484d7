#pragma once
// The emitter of a particle liquid (lava, water): it fills a region with `count` small dynamic
// circle bodies, each an object of its own under the emitter's object, so contacts, tags and
// layers work per particle and deactivating the emitter's object hides and stops them all.
//
// Every particle object has a Rigidbody2D (dynamic), a CircleCollider2D (`radius`, `density`,
// `friction`), a LiquidDrop holding its colour, the tag `particleTag`, the physics layer
// `particleLayerName` (looked up in the PhysicsWorld's layer table) or else `particleLayer`, and
// — when `particleComponent` names one — a game component made through the world's
// ComponentRegistry service, as a template would add it.
//
// Placement: rows of particles two radii apart, filling `regionSize` (centred on the emitter)
// from its bottom row up; particles that do not fit stack on above the region. A tiny jitter
// keeps the pile from standing in perfect columns.
//
// Emission happens once, when the object wakes (with `emitOnAwake`) or on Emit(). Every
// particle wakes together with the others.

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/liquid_bodies/liquid_drop.h"
#include "engine/math/vec.h"

namespace engine {

class LiquidEmitter : public Behaviour {
  public:
    // --- tunables ---
    int count = 100;
    float radius = 0.1f;
    float density = 1;
    float friction = 0;
    float gravityScale = 1;
    Vec2 regionSize{2, 1};
    Color color{1, 1, 1, 1};  // the live liquid's colour
    std::string particleTag = "Untagged";
    int particleLayer = 0;
    std::string particleLayerName;  // wins over particleLayer when set
    std::string particleComponent;  // a registered component type name, or empty
    bool emitOnAwake = true;

    void Awake() override;

    // Creates the particles (a second call adds another set). Bad tunables are logged and
    // clamped: a count below 0 makes none, a radius that is not > 0 uses 0.1.
    void Emit();

    // The particles still alive (destroyed ones are dropped from the list).
    const std::vector<LiquidDrop*>& Drops();
    int AliveCount() { return static_cast<int>(Drops().size()); }

  private:
    int ResolveLayer() const;

    std::vector<Handle<LiquidDrop>> drops_;
    std::vector<LiquidDrop*> live_;
};

}  // namespace engine
