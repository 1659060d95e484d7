#pragma once
// The World holds the loaded scene's objects and the persistent ones, runs the frame and owns
// the clock, the timed-sequence scheduler, the random source and the service registry.
//
// One frame (Step):
//   1. clock advances by the frame's real seconds
//   2. pending Start calls
//   3. fixed steps: FixedUpdate of behaviours, then systems' FixedStep (physics, contacts),
//      then pending Starts of objects spawned there
//   4. systems' PreUpdate (input), pending Starts
//   5. Update of behaviours, systems' Update
//   6. timed sequences resume
//   7. LateUpdate of behaviours, systems' LateUpdate
//   8. end-of-frame sequences resume, then pending Starts of what was shown during the
//      frame (so it is set up before the frame is drawn)
//   9. queued destructions are applied, then a requested scene load
//
// Objects spawned together (a scene load, a template, or inside a SpawnBatch) wake together
// when the batch ends: each new behaviour on an active object gets Awake, then OnEnable.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/coroutine_scheduler.h"
#include "engine/core/game_clock.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/services.h"
#include "engine/core/system.h"
#include "engine/core/template_source.h"
#include "engine/core/world_state.h"

namespace engine {

class World {
  public:
    // A World lives and dies on one thread.
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // --- the current world ---
    // Code with a static API (the game's single instances, balance caches and run flags) finds
    // its world as the current world of the calling thread:
    //   - while the engine runs a world's code (its frame, a scene load, the wake, activation,
    //     destruction or pause callbacks, a timed sequence's start), that world;
    //   - inside a Bind scope, the bound world (code that drives two worlds by hand);
    //   - otherwise the most recently made world of this thread that still lives.
    // Null when no world lives on this thread; callers log that as an error.
    static World* Current();
    class Bind {
      public:
        explicit Bind(World& world);
        ~Bind();
        Bind(const Bind&) = delete;
        Bind& operator=(const Bind&) = delete;

      private:
        World* previous_;
    };
    // This world's value of T (see WorldState), made on first use.
    template <typename T>
    T& State() {
        return state_.Get<T>();
    }

    // --- objects ---
    Object* CreateObject(std::string name, Object* parent = nullptr);
    // Builds a template (see TemplateSource); null when it does not exist or fails.
    Object* Instantiate(std::string_view templatePath, Object* parent = nullptr);
    bool TemplateExists(std::string_view templatePath) const;
    void SetTemplates(TemplateSource* templates) { templates_ = templates; }
    TemplateSource* Templates() const { return templates_; }

    // Destroying an object destroys its children. From the moment Destroy or DestroyImmediate
    // is called, every handle to the object, to its descendants and to their components reports
    // dead (Get() is null), their timed sequences end, the event bus drops their listeners,
    // their tweens stop and they get no more callbacks, contacts or pointer events; raw
    // pointers stay valid until the memory is released at the end of the frame.
    //
    // Destroy inside a frame queues the teardown (OnDisable, OnDestroy, systems letting go) to
    // the frame's flush point; outside a frame it tears down at once. The teardown callbacks
    // always run after the handles died: they use `this`, not handles to their own subtree.
    void Destroy(Object& object);
    // Tears down now (also an object whose destroy is queued); memory is released at the end
    // of the next frame.
    void DestroyImmediate(Object& object);
    // Survives scene loads. Moves the object to the root.
    void MarkPersistent(Object& object);

    // Delays waking of everything spawned while at least one batch is open.
    class SpawnBatch {
      public:
        explicit SpawnBatch(World& world);
        ~SpawnBatch();
        SpawnBatch(const SpawnBatch&) = delete;
        SpawnBatch& operator=(const SpawnBatch&) = delete;

      private:
        World& world_;
    };
    bool InSpawnBatch() const { return batchDepth_ > 0; }

    // --- lookups (active objects unless asked) ---
    Object* FindObject(std::string_view name) const;
    Object* FindWithTag(std::string_view tag) const;
    std::vector<Object*> FindAllWithTag(std::string_view tag) const;
    std::vector<Object*> Objects() const;  // snapshot, live objects only
    std::vector<Object*> RootObjects() const;
    template <typename T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (Object* o : Objects())
            if (includeInactive || o->ActiveInHierarchy())
                if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Object* o : Objects())
            if (includeInactive || o->ActiveInHierarchy())
                for (T* t : o->GetComponents<T>()) out.push_back(t);
        return out;
    }

    // --- scenes ---
    using SceneBuilder = std::function<void(World&)>;
    void RegisterScene(std::string name, SceneBuilder builder);
    bool HasScene(std::string_view name) const;
    // During a frame the load happens at the end of it; otherwise at once. Returns false (and
    // logs) for an unknown scene.
    bool LoadScene(std::string_view name);
    const std::string& SceneName() const { return sceneName_; }
    // Increments with every scene load (lets scene-scoped caches notice a new scene).
    uint64_t SceneGeneration() const { return sceneGeneration_; }
    // A stamp that moves on every change to the shape of this world's scene: an object created,
    // destroyed, activated or deactivated, re-parented or moved (any Transform change), a
    // component added, a behaviour enabled or disabled. Caches of what the scene looks like
    // (the UI's hit list) keep the stamp they were built at and rebuild once it has moved;
    // components whose own settings shape such caches (UI layout, canvas sorting) call
    // MarkSceneChanged when set.
    uint64_t SceneStamp() const { return sceneStamp_; }
    // Moves the stamp on and returns its new value (never returned before by this world).
    uint64_t MarkSceneChanged() { return ++sceneStamp_; }

    // --- frame ---
    void Step(double realSeconds);
    bool InFrame() const { return inFrame_; }
    void SetApplicationPaused(bool paused);
    bool ApplicationPaused() const { return paused_; }

    void AddSystem(System* system) { systems_.push_back(system); }
    void RemoveSystem(System* system);

    // Unique for the process; never reused (tells worlds apart after one is gone).
    uint64_t Id() const { return id_; }

    GameClock& Clock() { return clock_; }
    const GameClock& Clock() const { return clock_; }
    CoroutineScheduler& Coroutines() { return coroutines_; }
    Random& Rng() { return random_; }
    Services& GetServices() { return services_; }
    const Services& GetServices() const { return services_; }

  private:
    friend class Object;
    friend class Behaviour;

    // Called by Object.
    void OnComponentAttached(Object& object, Component& component);
    void OnActiveChanged(Object& object, bool active);
    void OnBehaviourEnabledChanged(Behaviour& behaviour);

    void Wake(Behaviour& behaviour);
    void EnableIfReady(Behaviour& behaviour);
    void DisableIfEnabled(Behaviour& behaviour);
    void RunPendingStarts();
    void EndBatch();
    void DestroyTree(Object& object);
    void TearDown();
    static std::vector<Object*> Subtree(Object& object);
    // Every handle to the object and its components dies; their sequences end.
    void KillHandles(Object& object);
    void FlushDestroyQueue();
    void ReleaseDestroyed();
    void ApplySceneLoad(const std::string& name);
    template <typename F>
    void Guarded(Behaviour& b, const char* callback, F&& f);

    uint64_t id_;
    WorldState state_;
    GameClock clock_;
    CoroutineScheduler coroutines_{clock_};
    Random random_;
    Services services_;
    TemplateSource* templates_ = nullptr;

    std::vector<std::unique_ptr<Object>> objects_;
    std::vector<std::unique_ptr<Object>> graveyard_;  // destroyed, memory released at frame end
    std::vector<Behaviour*> behaviours_;              // creation order
    std::vector<Behaviour*> pendingStarts_;
    std::vector<Behaviour*> pendingWakes_;
    std::vector<Object*> destroyQueue_;
    std::vector<System*> systems_;
    std::map<std::string, SceneBuilder, std::less<>> scenes_;
    std::string sceneName_;
    std::string pendingScene_;
    bool hasPendingScene_ = false;
    uint64_t sceneGeneration_ = 0;
    uint64_t sceneStamp_ = 0;
    int batchDepth_ = 0;
    bool inFrame_ = false;
    bool paused_ = false;
    bool behavioursDirty_ = false;
};

}  // namespace engine
