#pragma once
// A headless Engine (virtual clocks, store in memory) with a PhysicsWorld, stepped one fixed
// step per frame, and a behaviour that writes down every contact callback it gets.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/runtime/engine.h"

namespace engine::testing {

// One frame of this length runs exactly one fixed step.
constexpr double kStep = GameClock::kFixedDeltaTime;

struct ContactLog {
    struct Entry {
        std::string self;  // the receiving behaviour's object
        std::string what;  // "enter", "stay", "exit", "trigger-enter", ...
        std::string other;
        int step = 0;  // fixed step number it was delivered after
        Vec2 relativeVelocity;
        Vec2 point;
        Vec2 normal;
        bool otherAlive = true;
    };
    std::vector<Entry> entries;

    // The callback names `self` got (everyone's when empty) in order, with runs of the same
    // name collapsed: "enter stay exit".
    std::string Summary(const std::string& self = "") const {
        std::string out, last;
        for (const Entry& e : entries) {
            if (!self.empty() && e.self != self) continue;
            if (e.what == last) continue;
            if (!out.empty()) out += ' ';
            out += e.what;
            last = e.what;
        }
        return out;
    }
    int Count(const std::string& what, const std::string& self = "") const {
        int n = 0;
        for (const Entry& e : entries) n += e.what == what && (self.empty() || e.self == self);
        return n;
    }
    const Entry* First(const std::string& what, const std::string& self = "") const {
        for (const Entry& e : entries)
            if (e.what == what && (self.empty() || e.self == self)) return &e;
        return nullptr;
    }
    void Clear() { entries.clear(); }
};

class ContactRecorder : public Behaviour {
  public:
    explicit ContactRecorder(ContactLog& log) : log_(log) {}
    void OnCollisionEnter2D(const CollisionInfo& c) override { Note("enter", c); }
    void OnCollisionStay2D(const CollisionInfo& c) override { Note("stay", c); }
    void OnCollisionExit2D(const CollisionInfo& c) override { Note("exit", c); }
    void OnTriggerEnter2D(const TriggerInfo& t) override { Note("trigger-enter", t); }
    void OnTriggerStay2D(const TriggerInfo& t) override { Note("trigger-stay", t); }
    void OnTriggerExit2D(const TriggerInfo& t) override { Note("trigger-exit", t); }

  private:
    static std::string NameOf(const Handle<Object>& o) { return o ? o->Name() : "<gone>"; }
    int StepNumber() const {
        return static_cast<int>(std::lround(GetWorld().Clock().Time() / kStep));
    }
    void Note(const char* what, const CollisionInfo& c) {
        log_.entries.push_back({Name(), what, NameOf(c.other), StepNumber(), c.relativeVelocity,
                                c.point, c.normal, c.other.IsAlive()});
    }
    void Note(const char* what, const TriggerInfo& t) {
        log_.entries.push_back(
            {Name(), what, NameOf(t.other), StepNumber(), {}, {}, {}, t.other.IsAlive()});
    }
    ContactLog& log_;
};

inline DateTime TestNow() {
    return *ParseDateTime("2026-03-02T09:00:00+00:00");
}

class PhysicsTest : public ::testing::Test {
  public:
    Engine engine{EngineDef{.storeInMemory = true, .virtualNow = TestNow()}};
    World& world = engine.GetWorld();
    PhysicsWorld physics{world};
    ContactLog log;

    // Runs `n` frames of one fixed step each.
    void Steps(int n) { engine.StepFrames(n, kStep); }

    Object* Box(const std::string& name, Vec2 position, Vec2 size, bool trigger = false) {
        Object* o = world.CreateObject(name);
        o->GetTransform().SetPosition(position);
        auto* box = o->AddComponent<BoxCollider2D>();
        box->SetSize(size);
        box->SetIsTrigger(trigger);
        return o;
    }
    Object* Ball(const std::string& name, Vec2 position, float radius,
                 RigidbodyType2D type = RigidbodyType2D::Dynamic, bool trigger = false) {
        Object* o = world.CreateObject(name);
        o->GetTransform().SetPosition(position);
        o->AddComponent<Rigidbody2D>()->SetBodyType(type);
        auto* circle = o->AddComponent<CircleCollider2D>();
        circle->SetRadius(radius);
        circle->SetIsTrigger(trigger);
        return o;
    }
    // A recorder on `o` writing to the test's log.
    ContactRecorder* Record(Object* o) { return o->AddComponent<ContactRecorder>(log); }
    // A wide static floor whose top is at y = 0.
    Object* Floor(const std::string& name = "floor") { return Box(name, {0, -0.5f}, {40, 1}); }

    static Vec2 Pos(Object* o) { return o->GetTransform().Position().xy(); }
    static Rigidbody2D* Body(Object* o) { return o->GetComponent<Rigidbody2D>(); }
    static Collider2D* Shape(Object* o) { return o->GetComponent<Collider2D>(); }
    static std::vector<std::string> Names(const std::vector<Collider2D*>& colliders) {
        std::vector<std::string> out;
        for (Collider2D* c : colliders) out.push_back(c->Name());
        std::sort(out.begin(), out.end());
        return out;
    }
};

}  // namespace engine::testing
