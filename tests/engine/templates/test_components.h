/*
 * Defines components for the template tests to build from JSON, and the function that makes them
 * known to a ComponentRegistry. Registration ties a name used in a file to a member or a setter,
 * and the library checks and fills values through those entries. Latch covers the plain, list and
 * reference kinds of field and counts its wake and destroy calls in statics shared by the whole
 * test program, so a fixture resets them before counting. Fragile supplies a failure that appears
 * after checking, during the build.
 */
#pragma once
// Small component types for the template tests, registered the way game classes are.

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/templates/component_registry.h"
#include "engine/templates/template_library.h"

namespace engine::test {

enum class LatchType { Up, Down, Left, Right };

struct Sensor : Component {
    Vec2 size{1, 1};
};

// Records what it saw when it woke, to prove references are set before any Awake.
struct Latch : Behaviour {
    float speed = 1;
    LatchType moveDirection = LatchType::Down;
    std::string ease = "Linear";
    bool locked = false;
    int hits = 0;
    std::string label;
    Color tint;
    Vec3 offset;
    std::vector<Vec2> path;
    Handle<Object> hero;
    Handle<Sensor> sensor;
    std::vector<Handle<Object>> links;

    static inline int awakes = 0;
    static inline int destroys = 0;
    bool heroAliveAtAwake = false;
    bool sensorAliveAtAwake = false;
    void Awake() override {
        ++awakes;
        // Sampled inside Awake, because a handle filled in later would look just the same once
        // Instantiate has returned.
        heroAliveAtAwake = hero.IsAlive();
        sensorAliveAtAwake = sensor.IsAlive();
    }
    void OnDestroy() override { ++destroys; }
};

// A component whose setter refuses a value that passed the checks.
struct Fragile : Component {
    void SetFail(bool fail) {
        if (fail) throw std::runtime_error("fragile part broke");
    }
};

inline void RegisterTestComponents(ComponentRegistry& registry) {
    // Has to come before the Latch fields: declaring a field whose enum has no registered names
    // throws std::logic_error.
    registry.Enum<LatchType>("LatchType", {{"Up", LatchType::Up},
                                           {"Down", LatchType::Down},
                                           {"Left", LatchType::Left},
                                           {"Right", LatchType::Right}});
    // Decides which easing names a file may use, so OutQuad passes and Wobble is refused.
    // std::less<> lets the set be searched with a string_view directly.
    registry.SetEaseValidator([](std::string_view name) {
        static const std::set<std::string, std::less<>> known{"Linear", "OutQuad", "InOutSine"};
        return known.count(name) > 0;
    });
    // Positive makes a size of 0 an error, which the zero_size fixture relies on.
    registry.Register<Sensor>("Sensor").Field("size", &Sensor::size).Positive();
    registry.Register<Latch>("Latch")
        .Field("speed", &Latch::speed)
        .Field("moveDirection", &Latch::moveDirection)
        .Ease("ease", &Latch::ease)
        .Field("locked", &Latch::locked)
        .Field("hits", &Latch::hits)
        .Field("label", &Latch::label)
        .Field("tint", &Latch::tint)
        .Field("offset", &Latch::offset)
        .Field("path", &Latch::path)
        .Field("hero", &Latch::hero)
        .Field("sensor", &Latch::sensor)
        .Field("links", &Latch::links);
    // Registered through a setter, so the exception from SetFail is thrown while the object is
    // being built.
    registry.Register<Fragile>("Fragile").Setter<bool>(
        "fail", [](Fragile& f, bool fail) { f.SetFail(fail); });
}

inline std::string FixtureDir() {
    return std::string(LATCH_SOURCE_DIR) + "/tests/engine/templates/fixtures/templates";
}

}  // namespace engine::test
