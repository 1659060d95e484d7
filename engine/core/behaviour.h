#pragma once
// Behaviours are components with lifecycle callbacks. The World calls them in this order:
//
//   Awake        once, when the object is first active (objects spawned together — a scene
//                load or a template — all wake before any of them starts)
//   OnEnable     after Awake, and each time the behaviour or its object becomes active
//   Start        once, before the behaviour's first FixedUpdate or Update
//   FixedUpdate  every fixed step of 0.02 s game time (none at time scale 0)
//   [contacts]   after each fixed step, from the physics system
//   Update       every frame
//   [sequences]  timed sequences waiting on time, a frame or a condition resume here
//   LateUpdate   every frame, after all Updates and sequences
//   [end of frame sequences, destruction queue, scene load]
//   OnDisable    when the behaviour or its object becomes inactive, and before OnDestroy
//   OnDestroy    once, when the object is destroyed (only if it woke)
//   OnApplicationPause(true/false)  when the app is paused and resumed
//
// Timed sequences (coroutine.h) are owned by their host behaviour: they end without resuming
// when the host's object is deactivated or destroyed.

#include <string>

#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/core/events.h"

namespace engine {

class Behaviour : public Component {
  public:
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, on an active object, and not destroyed.
    bool IsActiveAndEnabled() const;

    // Starts a timed sequence hosted by this behaviour; it runs at once up to its first wait.
    // The returned id can stop it. Starting on an inactive host logs and does nothing.
    CoroutineId StartCoroutine(Coroutine coroutine);
    void StopCoroutine(CoroutineId id);
    void StopAllCoroutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}

    virtual void OnCollisionEnter2D(const CollisionInfo&) {}
    virtual void OnCollisionStay2D(const CollisionInfo&) {}
    virtual void OnCollisionExit2D(const CollisionInfo&) {}
    virtual void OnTriggerEnter2D(const TriggerInfo&) {}
    virtual void OnTriggerStay2D(const TriggerInfo&) {}
    virtual void OnTriggerExit2D(const TriggerInfo&) {}

    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnPointerClick(const PointerEvent&) {}
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}
    // True for a behaviour that acts on the pointer events above (a pin, a slider, a button):
    // a tap that lands near, not on, such a world piece still reaches it (pointer_input.h).
    // Others get the events only of a gesture that lands on them.
    virtual bool TakesPointerEvents() const { return false; }

    bool HasAwoken() const { return awoken_; }
    bool HasStarted() const { return started_; }

  private:
    friend class World;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
};

}  // namespace engine
