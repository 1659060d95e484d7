/*
 * Runs the life of objects and behaviours: creation, waking, the frame callbacks, scene changes
 * and teardown. New behaviours pass through Wake and EnableIfReady, at once or when the outermost
 * spawn batch ends, then wait in pendingStarts_ until RunPendingStarts reaches them. Destruction
 * goes the other way: handles die first, callbacks follow, and the memory rests in graveyard_
 * until ReleaseDestroyed. inFrame_ decides whether Destroy and LoadScene act now or wait for the
 * end of Step. Entry points that can run behaviour code hold a Bind, so World::Current names the
 * right world inside callbacks.
 */
#include "engine/core/world.h"

#include <algorithm>
#include <atomic>

#include "engine/log/log.h"

namespace engine {

Object* FactoryTemplates::Build(World& world, std::string_view path, Object* parent) {
    auto it = factories_.find(std::string(path));
    if (it == factories_.end()) return nullptr;
    return it->second(world, parent);
}

namespace {

// Worlds made on this thread that still live, oldest first, and the world of the innermost
// Bind scope (the engine running that world's code), if any.
thread_local std::vector<World*> liveWorlds;
// A plain pointer is enough for nesting, because each Bind remembers the value it replaced and
// puts it back when its scope ends.
thread_local World* boundWorld = nullptr;

}  // namespace

// The bound world wins over the newest one, so with two worlds alive, code run by the older world
// still gets the older world.
World* World::Current() {
    if (boundWorld) return boundWorld;
    return liveWorlds.empty() ? nullptr : liveWorlds.back();
}

World::Bind::Bind(World& world) : previous_(boundWorld) {
    boundWorld = &world;
}

World::Bind::~Bind() {
    boundWorld = previous_;
}

World::World() {
    // Atomic because worlds can be made on different threads, while the lists above are per
    // thread. Ids start at 1.
    static std::atomic<uint64_t> nextId{1};
    id_ = nextId++;
    liveWorlds.push_back(this);
}

World::~World() {
    {
        Bind bind(*this);  // the teardown callbacks below belong to this world
        TearDown();
    }
    // Erases from the current thread's list, so a world has to be destroyed on the thread that
    // made it.
    std::erase(liveWorlds, this);
    // The scope above may have restored a binding to this same world, which Current would then
    // return after its death.
    if (boundWorld == this) boundWorld = nullptr;
}

void World::TearDown() {
    coroutines_.StopAll();
    // Queued objects are already dead and RootObjects skips dead ones, so they need their teardown
    // here, before the loop over the roots.
    FlushDestroyQueue();
    // Tear down without callbacks into half-destroyed state: behaviours get OnDestroy, then all
    // memory goes.
    for (Object* root : RootObjects()) DestroyTree(*root);
    graveyard_.clear();
    objects_.clear();
}

// Keeps an exception inside the callback that threw it, so the remaining behaviours and the rest
// of the frame still run. Callers set their state flags before calling, so a callback that throws
// is not retried.
template <typename F>
void World::Guarded(Behaviour& b, const char* callback, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        log::Error("{} of {} on '{}' failed: {}", callback, b.TypeName(), b.Name(), e.what());
    } catch (...) {
        log::Error("{} of {} on '{}' failed with a non-standard exception", callback, b.TypeName(),
                   b.Name());
    }
}

// ---------------------------------------------------------------- objects

Object* World::CreateObject(std::string name, Object* parent) {
    objects_.push_back(std::make_unique<Object>(*this, std::move(name)));
    MarkSceneChanged();
    Object* object = objects_.back().get();
    // The local transform stays at its defaults, which places the new object at its parent's
    // origin. The object must already be in objects_ here: a destroyed parent makes SetParent
    // destroy the child too, and teardown looks for its memory there.
    if (parent) object->SetParent(parent, false);
    return object;
}

Object* World::Instantiate(std::string_view templatePath, Object* parent) {
    Bind bind(*this);
    if (!templates_ || !templates_->Exists(templatePath)) {
        log::Error("no object template '{}'", templatePath);
        return nullptr;
    }
    // Holds back Awake until the whole tree is built, so a behaviour can find its siblings and
    // children. The batch closes after Build returns but before the caller gets the root, unless
    // an outer batch is still open.
    SpawnBatch batch(*this);
    return templates_->Build(*this, templatePath, parent);
}

bool World::TemplateExists(std::string_view templatePath) const {
    return templates_ && templates_->Exists(templatePath);
}

// Behaviours are listed even when they cannot wake yet. One added to an inactive object outside a
// batch is left asleep here, and OnActiveChanged wakes it on activation.
void World::OnComponentAttached(Object& object, Component& component) {
    Bind bind(*this);
    auto* behaviour = dynamic_cast<Behaviour*>(&component);
    if (!behaviour) return;
    behaviours_.push_back(behaviour);
    if (batchDepth_ > 0) {
        pendingWakes_.push_back(behaviour);
        return;
    }
    if (object.ActiveInHierarchy()) {
        Wake(*behaviour);
        EnableIfReady(*behaviour);
    }
}

void World::Wake(Behaviour& b) {
    if (b.awoken_ || b.IsDestroyed()) return;
    // Set before the call so that an Awake which toggles its own object does not run twice.
    // Queuing the start first also fixes the order: if A's Awake spawns B, A still starts before
    // B.
    b.awoken_ = true;
    pendingStarts_.push_back(&b);
    Guarded(b, "Awake", [&] { b.Awake(); });
}

// Runs OnEnable once per enabled period: enableCalled_ blocks a repeat until DisableIfEnabled
// clears it. It can be called whenever one of the conditions may have changed.
void World::EnableIfReady(Behaviour& b) {
    if (b.enableCalled_ || !b.awoken_ || !b.enabled_ || b.IsDestroyed()) return;
    if (!b.GetObject().ActiveInHierarchy()) return;
    b.enableCalled_ = true;
    Guarded(b, "OnEnable", [&] { b.OnEnable(); });
}

// OnDisable is paired with an earlier OnEnable. There is no check for a dead target, because
// DestroyTree calls this after the handles have died.
void World::DisableIfEnabled(Behaviour& b) {
    if (!b.enableCalled_) return;
    b.enableCalled_ = false;
    Guarded(b, "OnDisable", [&] { b.OnDisable(); });
}

void World::OnActiveChanged(Object& object, bool active) {
    Bind bind(*this);
    // Works on a copy of raw pointers, since callbacks may add components and reallocate the
    // object's list.
    for (auto& c : std::vector<Component*>([&] {
             std::vector<Component*> v;
             for (auto& p : object.components_) v.push_back(p.get());
             return v;
         }())) {
        if (c->IsDestroyed()) continue;
        c->OnActiveChanged(active);
        auto* b = dynamic_cast<Behaviour*>(c);
        if (!b) continue;
        if (active) {
            if (batchDepth_ > 0 && !b->awoken_) continue;  // woken when the batch ends
            Wake(*b);
            EnableIfReady(*b);
        } else {
            coroutines_.StopAllOf(b);
            DisableIfEnabled(*b);
        }
    }
}

// Unlike deactivating the object, this path does not stop the behaviour's coroutines.
void World::OnBehaviourEnabledChanged(Behaviour& b) {
    Bind bind(*this);
    if (b.enabled_)
        EnableIfReady(b);
    else
        DisableIfEnabled(b);
}

World::SpawnBatch::SpawnBatch(World& world) : world_(world) {
    ++world_.batchDepth_;
}

World::SpawnBatch::~SpawnBatch() {
    // The depth falls to zero before EndBatch runs, so components attached by an Awake in there
    // wake at once instead of being queued.
    if (--world_.batchDepth_ == 0) world_.EndBatch();
}

void World::EndBatch() {
    Bind bind(*this);
    // Waking may spawn more (a behaviour instantiating a template in Awake); those wake in turn.
    while (!pendingWakes_.empty()) {
        std::vector<Behaviour*> wakes;
        // Swapping leaves pendingWakes_ free to take new entries while this group is processed.
        wakes.swap(pendingWakes_);
        for (Behaviour* b : wakes) {
            // An object deactivated during the batch is skipped; its behaviours wake when it is
            // next activated.
            if (b->IsDestroyed() || !b->GetObject().ActiveInHierarchy()) continue;
            Wake(*b);
            EnableIfReady(*b);
        }
    }
}

void World::MarkPersistent(Object& object) {
    // Scene loading tests persistent_ on roots only, so a persistent child would still be
    // destroyed along with its root.
    if (object.parent_) object.SetParent(nullptr, true);
    object.persistent_ = true;
}

// Inside a frame this only marks and queues. Destroying a child and then its parent queues the
// child twice, which is harmless because the flush skips objects already torn down.
void World::Destroy(Object& object) {
    Bind bind(*this);
    if (object.IsDestroyed()) return;
    if (!inFrame_) {
        DestroyImmediate(object);
        return;
    }
    // Dead to every handle at once; torn down at the frame's flush point. The whole subtree is
    // queued, so a child moved out before then is still torn down.
    for (Object* o : Subtree(object)) {
        KillHandles(*o);
        destroyQueue_.push_back(o);
    }
    MarkSceneChanged();
}

void World::DestroyImmediate(Object& object) {
    Bind bind(*this);
    // Tests tornDown_ rather than IsDestroyed, so an object already queued by Destroy can still be
    // torn down right away.
    if (object.tornDown_) return;
    DestroyTree(object);
}

// Lists parents before their children, level by level: A with children B and C, and D under B,
// gives A, B, C, D. The loop uses an index because the vector grows as it is read.
std::vector<Object*> World::Subtree(Object& object) {
    std::vector<Object*> subtree{&object};
    for (size_t i = 0; i < subtree.size(); ++i)
        for (Object* c : subtree[i]->children_) subtree.push_back(c);
    return subtree;
}

// Also stops the behaviours' coroutines, so no sequence resumes on a dead object while it waits
// for teardown.
void World::KillHandles(Object& object) {
    object.token_->alive = false;
    for (auto& c : object.components_) {
        c->token_->alive = false;
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) coroutines_.StopAllOf(b);
    }
}

void World::DestroyTree(Object& object) {
    if (object.tornDown_) return;
    MarkSceneChanged();
    // Every handle dies before any teardown callback runs, so OnDisable and OnDestroy see the
    // subtree as everyone else does, whether the destroy was queued or immediate. Marking it
    // torn down first also keeps a nested destroy from a callback from running it twice.
    std::vector<Object*> subtree = Subtree(object);
    for (Object* o : subtree) {
        KillHandles(*o);
        o->tornDown_ = true;
    }
    auto components = [](Object* o) {
        std::vector<Component*> v;
        for (auto& p : o->components_) v.push_back(p.get());
        return v;
    };
    // Each pass covers the whole subtree before the next begins, so every OnDisable comes before
    // the first OnDestroy. Behaviours that never woke get no OnDestroy.
    for (Object* o : subtree)
        for (Component* c : components(o))
            if (auto* b = dynamic_cast<Behaviour*>(c)) DisableIfEnabled(*b);
    for (Object* o : subtree)
        for (Component* c : components(o))
            if (auto* b = dynamic_cast<Behaviour*>(c); b && b->awoken_)
                Guarded(*b, "OnDestroy", [&] { b->OnDestroy(); });
    // Systems hear of the object while its components are still attached. Coroutines are stopped a
    // second time because OnDisable or OnDestroy may have started new ones.
    for (Object* o : subtree) {
        for (System* s : std::vector<System*>(systems_)) s->OnObjectDestroyed(*this, *o);
        for (Component* c : components(o)) {
            c->OnDetached();
            if (auto* b = dynamic_cast<Behaviour*>(c)) coroutines_.StopAllOf(b);
        }
    }
    // Only the top object is unlinked; links inside the subtree stay, as the whole subtree goes
    // together.
    if (object.parent_) std::erase(object.parent_->children_, &object);
    object.parent_ = nullptr;
    // Move the memory to the graveyard; it is released at the end of the frame.
    for (Object* o : subtree) {
        auto it = std::find_if(objects_.begin(), objects_.end(),
                               [o](const auto& p) { return p.get() == o; });
        if (it != objects_.end()) {
            graveyard_.push_back(std::move(*it));
            objects_.erase(it);
        }
    }
    // The behaviour lists still hold pointers to the dead. They are purged later, in
    // FlushDestroyQueue, so that a loop over behaviours_ further up the stack keeps its indexes.
    behavioursDirty_ = true;
}

void World::FlushDestroyQueue() {
    // Teardown callbacks may destroy more objects, so this repeats until no new entries appear.
    while (!destroyQueue_.empty()) {
        std::vector<Object*> queue;
        queue.swap(destroyQueue_);
        for (Object* o : queue)
            if (!o->tornDown_) DestroyTree(*o);
    }
    if (behavioursDirty_) {
        // Reads each behaviour's life token, so this purge must come before graveyard_ is cleared.
        auto dead = [](Behaviour* b) { return b->IsDestroyed(); };
        std::erase_if(behaviours_, dead);
        std::erase_if(pendingStarts_, dead);
        std::erase_if(pendingWakes_, dead);
        behavioursDirty_ = false;
    }
}

void World::ReleaseDestroyed() {
    // Only here, at the end of a frame, is memory given back: a callback that destroyed its
    // own object (even from Awake, outside any frame) keeps using valid memory until it
    // returns, and raw pointers handed out this frame stay valid.
    FlushDestroyQueue();
    graveyard_.clear();
}

// ---------------------------------------------------------------- lookups

std::vector<Object*> World::Objects() const {
    std::vector<Object*> out;
    out.reserve(objects_.size());
    for (auto& o : objects_)
        if (!o->IsDestroyed()) out.push_back(o.get());
    return out;
}

// Includes inactive roots, which scene loading and teardown must reach as well.
std::vector<Object*> World::RootObjects() const {
    std::vector<Object*> out;
    for (auto& o : objects_)
        if (!o->parent_ && o->token_->alive) out.push_back(o.get());
    return out;
}

// Skips inactive objects. When several match, the one created first wins, as objects_ keeps
// creation order.
Object* World::FindObject(std::string_view name) const {
    for (auto& o : objects_)
        if (o->name_ == name && !o->IsDestroyed() && o->ActiveInHierarchy()) return o.get();
    return nullptr;
}

Object* World::FindWithTag(std::string_view tag) const {
    for (auto& o : objects_)
        if (o->tag_ == tag && !o->IsDestroyed() && o->ActiveInHierarchy()) return o.get();
    return nullptr;
}

std::vector<Object*> World::FindAllWithTag(std::string_view tag) const {
    std::vector<Object*> out;
    for (auto& o : objects_)
        if (o->tag_ == tag && !o->IsDestroyed() && o->ActiveInHierarchy()) out.push_back(o.get());
    return out;
}

// ---------------------------------------------------------------- scenes

void World::RegisterScene(std::string name, SceneBuilder builder) {
    scenes_[std::move(name)] = std::move(builder);
}

bool World::HasScene(std::string_view name) const {
    return scenes_.find(name) != scenes_.end();
}

// True means the request was accepted, not that the scene was built. Within a frame the last
// accepted request replaces earlier ones. The name is checked here because ApplySceneLoad uses its
// lookup result without a test.
bool World::LoadScene(std::string_view name) {
    if (!HasScene(name)) {
        log::Error("no scene named '{}'", name);
        return false;
    }
    if (inFrame_) {
        pendingScene_ = std::string(name);
        hasPendingScene_ = true;
        return true;
    }
    ApplySceneLoad(std::string(name));
    return true;
}

void World::ApplySceneLoad(const std::string& name) {
    Bind bind(*this);
    // The old scene goes before sceneName_ changes, so its OnDestroy callbacks still see the old
    // name.
    for (Object* root : RootObjects())
        if (!root->persistent_) DestroyTree(*root);
    FlushDestroyQueue();
    sceneName_ = name;
    ++sceneGeneration_;
    auto it = scenes_.find(name);
    // Objects wake only after the builder has finished. If it throws, those already made stay and
    // wake when the batch closes.
    SpawnBatch batch(*this);
    try {
        it->second(*this);
    } catch (const std::exception& e) {
        log::Error("building scene '{}' failed: {}", name, e.what());
    }
}

// ---------------------------------------------------------------- frame

void World::RunPendingStarts() {
    if (pendingStarts_.empty()) return;
    std::vector<Behaviour*> pending;
    // Behaviours woken by a Start go into the emptied list and wait for the next call, of which a
    // frame has several.
    pending.swap(pendingStarts_);
    std::vector<Behaviour*> notReady;
    for (Behaviour* b : pending) {
        if (b->IsDestroyed() || b->started_) continue;
        if (!b->IsActiveAndEnabled()) {
            notReady.push_back(b);
            continue;
        }
        b->started_ = true;
        Guarded(*b, "Start", [&] { b->Start(); });
    }
    // Puts the unready ones back in front to keep wake order. With A, B, C queued and B disabled,
    // A and C start; if C's Start wakes D, the list becomes B, D.
    pendingStarts_.insert(pendingStarts_.begin(), notReady.begin(), notReady.end());
}

void World::Step(double realSeconds) {
    Bind bind(*this);
    inFrame_ = true;
    clock_.BeginFrame(realSeconds);
    RunPendingStarts();

    while (clock_.NextFixedStep()) {
        // The count is fixed before the loop, so behaviours added during it are left out of this
        // pass. Indexing stays valid when an addition reallocates the vector, which an iterator
        // would not survive.
        size_t n = behaviours_.size();
        for (size_t i = 0; i < n; ++i) {
            Behaviour* b = behaviours_[i];
            if (b->started_ && b->IsActiveAndEnabled())
                Guarded(*b, "FixedUpdate", [&] { b->FixedUpdate(); });
        }
        for (System* s : std::vector<System*>(systems_)) s->FixedStep(*this);
        // Lets behaviours woken during this step take part in the next fixed step of the same
        // frame.
        RunPendingStarts();
    }
    clock_.EndFixedSteps();

    for (System* s : std::vector<System*>(systems_)) s->PreUpdate(*this);
    // Behaviours woken by pointer input or fixed steps get Start before their first Update.
    RunPendingStarts();

    size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if (b->started_ && b->IsActiveAndEnabled()) Guarded(*b, "Update", [&] { b->Update(); });
    }
    for (System* s : std::vector<System*>(systems_)) s->Update(*this);

    coroutines_.ResumeFramePhase();

    // No starts run between the Update loop and this one, so a behaviour woken in Update fails the
    // started_ test and gets its first LateUpdate next frame.
    n = behaviours_.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if (b->started_ && b->IsActiveAndEnabled())
            Guarded(*b, "LateUpdate", [&] { b->LateUpdate(); });
    }
    for (System* s : std::vector<System*>(systems_)) s->LateUpdate(*this);

    coroutines_.ResumeEndOfFramePhase();
    // What was shown during the frame starts before the frame is drawn: a panel opened by an
    // update or a sequence would otherwise show its template's texts for one frame.
    RunPendingStarts();

    ReleaseDestroyed();
    // Cleared before the scene load, so that Destroy and LoadScene calls made while building act
    // at once instead of queuing.
    inFrame_ = false;
    if (hasPendingScene_) {
        hasPendingScene_ = false;
        ApplySceneLoad(pendingScene_);
    }
}

// Reaches active behaviours that have woken but not yet started, unlike the frame callbacks, which
// need started_.
void World::SetApplicationPaused(bool paused) {
    Bind bind(*this);
    paused_ = paused;
    for (Behaviour* b : std::vector<Behaviour*>(behaviours_))
        if (b->awoken_ && b->IsActiveAndEnabled())
            Guarded(*b, "OnApplicationPause", [&] { b->OnApplicationPause(paused); });
    for (System* s : std::vector<System*>(systems_)) s->OnApplicationPause(*this, paused);
}

// Drops the pointer only; the system itself is not deleted.
void World::RemoveSystem(System* system) {
    std::erase(systems_, system);
}

}  // namespace engine
