#pragma once
// Engine modules (physics, input, tweens, rigs, audio, rendering) hook into the frame as
// systems. The World calls every system at fixed points of its frame (see world.h) in the
// order they were added.

namespace engine {

class Object;
class Component;
class World;

class System {
  public:
    virtual ~System() = default;
    // After the behaviours' FixedUpdate of each fixed step (physics steps and reports contacts).
    virtual void FixedStep(World&) {}
    // Before the behaviours' Update (pointer input is delivered here).
    virtual void PreUpdate(World&) {}
    // After the behaviours' Update, before timed sequences resume (tweens, rigs, particles).
    virtual void Update(World&) {}
    // After the behaviours' LateUpdate (cameras, drawing).
    virtual void LateUpdate(World&) {}
    // An object is being destroyed (its behaviours already ran OnDestroy).
    virtual void OnObjectDestroyed(World&, Object&) {}
    // The app was paused or resumed.
    virtual void OnApplicationPause(World&, bool /*paused*/) {}
};

}  // namespace engine
