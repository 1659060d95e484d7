// What our physics layer costs on top of Box2D: the same world of 300 small circles falling
// through 30 static boxes into a pile, stepped once through the engine (objects, a behaviour
// with empty contact handlers on every object, contact dispatch) and once as bare Box2D.
//
// Each iteration builds the worlds afresh (untimed) and times kSteps fixed steps of each from
// the drop to the settled pile, so both sides step through the same phases. The repetitions of
// the two sides alternate, and after the runs the ratio of their fastest per-step times is
// printed, with the contacts each side had, to show that both did the same work.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/runtime/engine.h"

namespace {

constexpr int kSteps = 250;  // 5 s of game time: the fall, the pile-up and the settling
constexpr float kRadius = 0.1f;

struct BoxSpec {
    b2Vec2 center;
    b2Vec2 size;
    float angle;  // radians
};

// 30 static boxes: a floor, two walls and 27 tilted pegs in three staggered rows.
std::vector<BoxSpec> Boxes() {
    std::vector<BoxSpec> out;
    out.push_back({{0, -0.25f}, {8.5f, 0.5f}, 0});
    out.push_back({{-4.25f, 5}, {0.5f, 10}, 0});
    out.push_back({{4.25f, 5}, {0.5f, 10}, 0});
    for (int row = 0; row < 3; ++row)
        for (int i = 0; i < 9; ++i) {
            float x = -3.6f + 0.9f * i + (row % 2 ? 0.45f : 0);
            out.push_back({{x, 3.0f + 1.2f * row}, {0.5f, 0.12f}, (i % 2 ? 0.4f : -0.4f)});
        }
    return out;
}

// Every iteration steps a few layouts that differ only in how far odd rows of circles are
// shifted: the piles grow chaotically, and a single layout can favour either side by several
// per cent of contacts.
constexpr float kRowShifts[] = {0.05f, 0.1f, 0.13f, 0.17f};
constexpr int kLayouts = sizeof(kRowShifts) / sizeof(kRowShifts[0]);

// 300 circles in a loose block above the pegs.
std::vector<b2Vec2> Circles(float rowShift) {
    std::vector<b2Vec2> out;
    for (int row = 0; row < 15; ++row)
        for (int col = 0; col < 20; ++col)
            out.push_back({-3.5f + 0.35f * col + (row % 2 ? rowShift : 0), 7.0f + 0.3f * row});
    return out;
}

// --- bare Box2D

std::unique_ptr<b2World> MakeBareWorld(float rowShift) {
    auto world = std::make_unique<b2World>(b2Vec2(0, -9.81f));
    for (const BoxSpec& b : Boxes()) {
        b2BodyDef def;
        def.position = b.center;
        def.angle = b.angle;
        b2Body* body = world->CreateBody(&def);
        b2PolygonShape shape;
        shape.SetAsBox(b.size.x / 2, b.size.y / 2);
        b2FixtureDef fixture;
        fixture.shape = &shape;
        fixture.friction = 0.4f;
        body->CreateFixture(&fixture);
    }
    for (b2Vec2 p : Circles(rowShift)) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position = p;
        def.angularDamping = 0.05f;
        b2Body* body = world->CreateBody(&def);
        b2CircleShape shape;
        shape.m_radius = kRadius;
        b2FixtureDef fixture;
        fixture.shape = &shape;
        fixture.density = 1;
        fixture.friction = 0.4f;
        body->CreateFixture(&fixture);
    }
    return world;
}

void BareBox2D(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<std::unique_ptr<b2World>> worlds;
        for (float shift : kRowShifts) worlds.push_back(MakeBareWorld(shift));
        state.ResumeTiming();
        for (auto& world : worlds)
            for (int i = 0; i < kSteps; ++i) world->Step(engine::GameClock::kFixedDeltaTime, 8, 3);
        state.PauseTiming();
        worlds.clear();
        state.ResumeTiming();
    }
}

// --- through the engine

class ContactListener : public engine::Behaviour {
  public:
    void OnCollisionEnter2D(const engine::CollisionInfo&) override {}
    void OnCollisionStay2D(const engine::CollisionInfo&) override {}
    void OnCollisionExit2D(const engine::CollisionInfo&) override {}
    void OnTriggerEnter2D(const engine::TriggerInfo&) override {}
    void OnTriggerStay2D(const engine::TriggerInfo&) override {}
    void OnTriggerExit2D(const engine::TriggerInfo&) override {}
};

struct EngineScene {
    engine::Engine engine{engine::EngineDef{
        .storeInMemory = true, .virtualNow = engine::ParseDateTime("2026-03-02T09:00:00+00:00")}};
    engine::PhysicsWorld physics{engine.GetWorld()};

    explicit EngineScene(float rowShift) {
        engine::World& world = engine.GetWorld();
        for (const BoxSpec& b : Boxes()) {
            engine::Object* o = world.CreateObject("box");
            o->GetTransform().SetPosition(engine::Vec2{b.center.x, b.center.y});
            o->GetTransform().SetRotation(b.angle * engine::kRadToDeg);
            o->AddComponent<engine::BoxCollider2D>()->SetSize({b.size.x, b.size.y});
            o->AddComponent<ContactListener>();
        }
        for (b2Vec2 p : Circles(rowShift)) {
            engine::Object* o = world.CreateObject("ball");
            o->GetTransform().SetPosition(engine::Vec2{p.x, p.y});
            o->AddComponent<engine::Rigidbody2D>();
            o->AddComponent<engine::CircleCollider2D>()->SetRadius(kRadius);
            o->AddComponent<ContactListener>();
        }
    }
};

void ThroughEngine(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<std::unique_ptr<EngineScene>> scenes;
        for (float shift : kRowShifts) scenes.push_back(std::make_unique<EngineScene>(shift));
        state.ResumeTiming();
        // One frame of one fixed step each.
        for (auto& scene : scenes)
            scene->engine.StepFrames(kSteps, engine::GameClock::kFixedDeltaTime);
        state.PauseTiming();
        scenes.clear();
        state.ResumeTiming();
    }
}

// The fastest of several repetitions is the figure least disturbed by other work on the
// machine; the ratio is taken between those.
double Fastest(const std::vector<double>& v) {
    return *std::min_element(v.begin(), v.end());
}
BENCHMARK(BareBox2D)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.5)
    ->Repetitions(10)
    ->ComputeStatistics("min", Fastest)
    ->DisplayAggregatesOnly()
    ->UseRealTime();
BENCHMARK(ThroughEngine)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.5)
    ->Repetitions(10)
    ->ComputeStatistics("min", Fastest)
    ->DisplayAggregatesOnly()
    ->UseRealTime();

// Prints as usual and remembers each benchmark's fastest milliseconds per iteration.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "min")
                ms_[run.run_name.function_name] = run.GetAdjustedRealTime();
    }
    void PrintRatio() const {
        auto bare = ms_.find("BareBox2D");
        auto ours = ms_.find("ThroughEngine");
        if (bare == ms_.end() || ours == ms_.end()) return;
        double bareMs = bare->second / (kLayouts * kSteps);
        double oursMs = ours->second / (kLayouts * kSteps);
        std::printf("per step: bare Box2D %.3f ms, through the engine %.3f ms, ratio %.3f\n",
                    bareMs, oursMs, oursMs / bareMs);
    }

  private:
    std::map<std::string, double> ms_;  // per iteration: kSteps steps of each layout
};

// Touching contacts per step, averaged over a run: both sides should do about the same work
// (their piles differ in detail, as Box2D's order of bodies and pairs differs).
double BareContactsPerStep() {
    double sum = 0;
    for (float shift : kRowShifts) {
        auto world = MakeBareWorld(shift);
        for (int i = 0; i < kSteps; ++i) {
            world->Step(engine::GameClock::kFixedDeltaTime, 8, 3);
            for (b2Contact* c = world->GetContactList(); c; c = c->GetNext())
                sum += c->IsTouching();
        }
    }
    return sum / (kLayouts * kSteps);
}

double EngineContactsPerStep() {
    double sum = 0;
    for (float shift : kRowShifts) {
        EngineScene scene(shift);
        for (int i = 0; i < kSteps; ++i) {
            scene.engine.StepFrames(1, engine::GameClock::kFixedDeltaTime);
            sum += static_cast<double>(scene.physics.ContactCount());
        }
    }
    return sum / (kLayouts * kSteps);
}

}  // namespace

int main(int argc, char** argv) {
    // Alternate the two sides' repetitions, so that both meet the same load on the machine.
    std::vector<char*> args(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave);
    argc = static_cast<int>(args.size());
    args.push_back(nullptr);
    argv = args.data();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio();
    std::printf("touching contacts per step: bare Box2D %.0f, through the engine %.0f\n",
                BareContactsPerStep(), EngineContactsPerStep());
    benchmark::Shutdown();
    return 0;
}
