#pragma once
// A headless puzzle world for the level pieces: physics with the game's layer table, tweens,
// sound and bus recorders, builders for boxes, balls and markers, and taps that find their
// target the way a finger does (the collider under the point).

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <unistd.h>

#include <filesystem>
#include <memory>

#include "engine/core/world.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/rig/rig_library.h"
#include "engine/runtime/engine.h"
#include "engine/scene_rig/rig_components.h"
#include "engine/sprite/sprite_components.h"
#include "engine/templates/component_registry.h"
#include "engine/templates/template_library.h"
#include "engine/tween/tween_system.h"
#include "game/core/event_dispatcher.h"
#include "game/core/shared_state.h"
#include "game/puzzle/puzzle_components.h"
#include "game/puzzle/puzzle_layers.h"
#include "tests/game/puzzle/fixture_templates.h"

namespace game::testing {

// One frame of this length runs exactly one fixed step.
constexpr double kFrame = engine::GameClock::kFixedDeltaTime;

// Writes down every bus event of the ids it was given, with the game time of the post.
class BusLog : public engine::Behaviour {
  public:
    struct Entry {
        EventID id;
        double time;
    };
    std::vector<EventID> ids;
    std::vector<Entry> entries;

    void Start() override {
        for (EventID id : ids)
            EventDispatcherExtension::RegisterListener(this, id, [this, id](const EventParam&) {
                entries.push_back({id, GetWorld().Clock().Time()});
            });
    }
    int Count(EventID id) const {
        return static_cast<int>(std::count_if(entries.begin(), entries.end(),
                                              [id](const Entry& e) { return e.id == id; }));
    }
};

class PiecesTest : public PuzzleFixtureWorld {
  protected:
    BusLog* bus = nullptr;

    PiecesTest() : PuzzleFixtureWorld("pieces", /*recordMusic=*/false) {
        bus = world.CreateObject("BusLog")->AddComponent<BusLog>();
        bus->ids = {EventID::OpenHero, EventID::Fail, EventID::LavaWater,
                    EventID::ShakeCam, EventID::Win,  EventID::Lose};
    }

    // Builds a template ("Pieces/EnemySword", "Fixtures/enemy_ledge") at a position.
    engine::Object* Spawn(const std::string& path, engine::Vec2 at = {}) {
        engine::Object* o = world.Instantiate(path);
        EXPECT_NE(o, nullptr) << path;
        if (o) o->GetTransform().SetLocalPosition(at);
        return o;
    }
    engine::Object* Find(std::string_view name) { return world.FindObject(name); }
    double Now() const { return world.Clock().RealtimeSinceStartup(); }
    double GameNow() const { return world.Clock().Time(); }
    // Steps until `done` or `seconds` of real time passed; true when done.
    template <typename F>
    bool RunUntil(F done, double seconds) {
        double end = Now() + seconds;
        while (Now() < end) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }

    void Frames(int n) { engine.StepFrames(n, kFrame); }
    void Seconds(double s) { engine.StepSeconds(s, kFrame); }

    engine::Object* Marker(const std::string& name, engine::Vec2 local,
                           engine::Object* parent = nullptr) {
        engine::Object* o = world.CreateObject(name, parent);
        o->GetTransform().SetLocalPosition(local);
        return o;
    }
    // A static box (no body) at a local position.
    engine::Object* Box(const std::string& name, engine::Vec2 local, engine::Vec2 size,
                        bool trigger = false, engine::Object* parent = nullptr) {
        engine::Object* o = Marker(name, local, parent);
        auto* box = o->AddComponent<engine::BoxCollider2D>();
        box->SetSize(size);
        box->SetIsTrigger(trigger);
        return o;
    }
    // A dynamic box with a body.
    engine::Object* Crate(const std::string& name, engine::Vec2 position, engine::Vec2 size,
                          std::string_view tag = "Untagged") {
        engine::Object* o = Box(name, position, size);
        o->SetTag(std::string(tag));
        o->AddComponent<engine::Rigidbody2D>();
        return o;
    }
    engine::Object* Ball(const std::string& name, engine::Vec2 position, float radius,
                         std::string_view tag = "Untagged", int layer = 0) {
        engine::Object* o = Marker(name, position);
        o->SetTag(std::string(tag));
        o->SetLayer(layer);
        o->AddComponent<engine::Rigidbody2D>();
        o->AddComponent<engine::CircleCollider2D>()->SetRadius(radius);
        return o;
    }
    // A wide static floor whose top is at `top`.
    engine::Object* Floor(float top = 0, std::string_view tag = "Platform") {
        engine::Object* o = Box("Floor", {0, top - 0.5f}, {40, 1});
        o->SetTag(std::string(tag));
        return o;
    }

    // --- pointer input: the finger lands on the first live collider under the point ---
    engine::Object* ObjectAt(engine::Vec2 point) {
        auto hits = physics.OverlapPoint(point);
        return hits.empty() ? nullptr : &hits.front()->GetObject();
    }
    static void Send(engine::Object* target,
                     void (engine::Behaviour::*callback)(const engine::PointerEvent&)) {
        if (!target) return;
        engine::PointerEvent e;
        e.worldPosition = target->GetTransform().Position().xy();
        for (auto* b : target->GetComponents<engine::Behaviour>())
            if (b->IsActiveAndEnabled()) (b->*callback)(e);
    }
    // Presses at `point`; returns what was hit (null for nothing).
    engine::Object* PressAt(engine::Vec2 point) {
        pressed_ = ObjectAt(point);
        Send(pressed_, &engine::Behaviour::OnPointerDown);
        return pressed_;
    }
    void Release() {
        Send(pressed_, &engine::Behaviour::OnPointerUp);
        pressed_ = nullptr;
    }
    engine::Object* TapAt(engine::Vec2 point) {
        engine::Object* hit = PressAt(point);
        Release();
        return hit;
    }
    void Press(engine::Object* o) {
        pressed_ = o;
        Send(o, &engine::Behaviour::OnPointerDown);
    }
    void Tap(engine::Object* o) {
        Press(o);
        Release();
    }

    static engine::Vec2 Pos(const engine::Object* o) { return o->GetTransform().Position().xy(); }
    static engine::Vec3 Local(const engine::Object* o) { return o->GetTransform().LocalPosition(); }

  private:
    engine::Object* pressed_ = nullptr;
};

}  // namespace game::testing
