#pragma once
// A World with a PhysicsWorld, stepped one fixed step per frame, and a behaviour that writes
// down every contact callback it gets.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"

namespace engine::testing {

constexpr double kStep = 0.02;

struct ContactLog {
    struct Entry {
        std::string what;  // "enter", "stay", "exit", "trigger-enter", ...
        std::string other;
        Vec2 relativeVelocity;
        Vec2 point;
        Vec2 normal;
        bool otherAlive = true;
    };
    std::vector<Entry> entries;
    // The callback names in order, with runs of the same name collapsed ("enter stay exit").
    std::string Summary() const {
        std::string out, last;
        for (const Entry& e : entries) {
            if (e.what == last) continue;
            if (!out.empty()) out += ' ';
            out += e.what;
            last = e.what;
        }
        return out;
    }
    int Count(const std::string& what) const {
        int n = 0;
        for (const Entry& e : entries) n += e.what == what;
        return n;
    }
    const Entry* First(const std::string& what) const {
        for (const Entry& e : entries)
            if (e.what == what) return &e;
        return nullptr;
    }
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
    void Note(const char* what, const CollisionInfo& c) {
        log_.entries.push_back(
            {what, NameOf(c.other), c.relativeVelocity, c.point, c.normal, c.other.IsAlive()});
    }
    void Note(const char* what, const TriggerInfo& t) {
        log_.entries.push_back({what, NameOf(t.other), {}, {}, {}, t.other.IsAlive()});
    }
    ContactLog& log_;
};

class PhysicsTest : public ::testing::Test {
  protected:
    World world;
    PhysicsWorld physics{world};

    void Steps(int n) {
        for (int i = 0; i < n; ++i) world.Step(kStep);
    }
    Object* Box(const std::string& name, Vec2 position, Vec2 size, bool trigger = false) {
        Object* o = world.CreateObject(name);
        o->GetTransform().SetPosition(position);
        auto* box = o->AddComponent<BoxCollider2D>();
        box->SetSize(size);
        box->SetIsTrigger(trigger);
        return o;
    }
    Object* Ball(const std::string& name, Vec2 position, float radius,
                 RigidbodyType2D type = RigidbodyType2D::Dynamic) {
        Object* o = world.CreateObject(name);
        o->GetTransform().SetPosition(position);
        o->AddComponent<Rigidbody2D>()->SetBodyType(type);
        o->AddComponent<CircleCollider2D>()->SetRadius(radius);
        return o;
    }
    static Vec2 Pos(Object* o) { return o->GetTransform().Position().xy(); }
};

}  // namespace engine::testing
