#pragma once
// A headless puzzle world for the hero, the princess and the tutorials, built from the game's
// own piece templates (assets/templates/Pieces) and small fixture levels
// (tests/game/puzzle/fixtures/hero): physics with the game's layer table, tweens, rigs, a
// sound recorder and a bus recorder that notes the real time of every post.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/physics/physics_world.h"
#include "engine/rig/rig_library.h"
#include "engine/runtime/engine.h"
#include "engine/scene_rig/rig_components.h"
#include "engine/sprite/sprite_components.h"
#include "engine/templates/component_registry.h"
#include "engine/templates/template_library.h"
#include "engine/tween/tween_system.h"
#include "game/core/event_dispatcher.h"
#include "game/core/shared_state.h"
#include "game/puzzle/hero_control.h"
#include "game/puzzle/puzzle_components.h"
#include "game/puzzle/puzzle_layers.h"
#include "tests/game/puzzle/fixture_templates.h"

namespace game::testing {

class HeroBus : public engine::Behaviour {
  public:
    struct Entry {
        EventID id;
        double realTime;
    };
    std::vector<Entry> entries;

    void Start() override {
        for (EventID id : {EventID::Win, EventID::Lose, EventID::Fail, EventID::OpenHero})
            EventDispatcherExtension::RegisterListener(this, id, [this, id](const EventParam&) {
                entries.push_back({id, GetWorld().Clock().RealtimeSinceStartup()});
            });
    }
    int Count(EventID id) const {
        int n = 0;
        for (const Entry& e : entries) n += e.id == id;
        return n;
    }
    // Real time of the first post of `id`, or -1.
    double First(EventID id) const {
        for (const Entry& e : entries)
            if (e.id == id) return e.realTime;
        return -1;
    }
};

class HeroTest : public PuzzleFixtureWorld {
  protected:
    static constexpr double kFrame = engine::GameClock::kFixedDeltaTime;

    HeroBus* bus = nullptr;

    HeroTest() : PuzzleFixtureWorld("hero", /*recordMusic=*/true) {
        bus = world.CreateObject("Bus")->AddComponent<HeroBus>();
    }

    // Builds a fixture level ("walk" is fixtures/hero/walk.json) and runs its first frame.
    engine::Object* Level(const std::string& name) {
        engine::Object* level = world.Instantiate("Fixtures/" + name);
        EXPECT_NE(level, nullptr) << name;
        Frames(1);
        return level;
    }
    // Removes the level objects, keeping the bus and its recorder, and clears the records.
    void ClearLevel() {
        for (engine::Object* o : world.RootObjects())
            if (!o->GetComponent<HeroBus>() && !o->GetComponent<EventDispatcher>())
                world.Destroy(*o);
        Frames(1);
        world.Clock().SetTimeScale(1);
        bus->entries.clear();
        sounds.clear();
        BoolLogicGame::isWin = BoolLogicGame::isLose = false;
        PuzzleLayers::Apply(world);
    }
    HeroControl* Hero() {
        engine::Object* o = world.FindObject("Hero");
        return o ? o->GetComponent<HeroControl>() : nullptr;
    }
    engine::Object* Find(std::string_view name) { return world.FindObject(name); }

    void Frames(int n) { engine.StepFrames(n, kFrame); }
    void Seconds(double s) { engine.StepSeconds(s, kFrame); }
    double Now() const { return world.Clock().RealtimeSinceStartup(); }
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
    static float X(const engine::Object* o) { return o->GetTransform().Position().x; }
    static float Y(const engine::Object* o) { return o->GetTransform().Position().y; }
};

}  // namespace game::testing
