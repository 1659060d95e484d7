// Contact delivery: the order of Enter, Stay and Exit with the relative velocity, triggers
// against solid colliders, and trigger pairs of two non-dynamic colliders, which Box2D itself
// never reports.

#include <functional>

#include "physics_fixture.h"

namespace engine::testing {
namespace {

class Contacts : public PhysicsTest {
  protected:
    // The steps at which `self` got `what`.
    std::vector<int> StepsOf(const std::string& what, const std::string& self) const {
        std::vector<int> out;
        for (const auto& e : log.entries)
            if (e.what == what && e.self == self) out.push_back(e.step);
        return out;
    }
    static std::vector<int> Range(int first, int last) {
        std::vector<int> out;
        for (int s = first; s <= last; ++s) out.push_back(s);
        return out;
    }
};

TEST_F(Contacts, LandingBallGetsEnterThenAStayEveryStepThenOneExit) {
    Object* floor = Floor();
    Object* ball = Ball("ball", {0, 1}, 0.25f);
    Record(floor);
    Record(ball);

    Vec2 velocityBefore;
    int landed = 0;
    for (int i = 0; i < 100 && !landed; ++i) {
        velocityBefore = Body(ball)->Velocity();
        Steps(1);
        if (auto* e = log.First("enter", "ball")) landed = e->step;
    }
    ASSERT_GT(landed, 1);

    const auto* ballEnter = log.First("enter", "ball");
    const auto* floorEnter = log.First("enter", "floor");
    ASSERT_NE(floorEnter, nullptr);
    EXPECT_EQ(floorEnter->step, landed);
    EXPECT_EQ(ballEnter->other, "floor");
    EXPECT_EQ(floorEnter->other, "ball");
    // The other's velocity minus one's own, as they met: the ball fell at about 3.8 m/s.
    float impact = -velocityBefore.y;
    EXPECT_GT(impact, 3.0f);
    EXPECT_NEAR(ballEnter->relativeVelocity.x, 0, 1e-3f);
    EXPECT_GE(ballEnter->relativeVelocity.y, impact - 1e-3f);
    EXPECT_LE(ballEnter->relativeVelocity.y, impact + 9.81f * kStep + 1e-3f);
    EXPECT_FLOAT_EQ(floorEnter->relativeVelocity.y, -ballEnter->relativeVelocity.y);
    // Normals point from one's own collider towards the other.
    EXPECT_NEAR(ballEnter->normal.y, -1, 1e-3f);
    EXPECT_NEAR(floorEnter->normal.y, 1, 1e-3f);
    EXPECT_NEAR(ballEnter->point.y, 0, 0.1f);

    Steps(10);
    EXPECT_EQ(StepsOf("stay", "ball"), Range(landed + 1, landed + 10));
    EXPECT_EQ(StepsOf("stay", "floor"), Range(landed + 1, landed + 10));
    // At rest on the floor the two move together.
    EXPECT_LT(log.entries.back().relativeVelocity.Length(), 0.05f);

    log.Clear();
    Body(ball)->SetVelocity({0, 8});
    Steps(20);
    // Box2D still finds them touching in the step the ball starts to rise.
    EXPECT_EQ(log.Summary("ball"), "stay exit");
    EXPECT_EQ(log.Summary("floor"), "stay exit");
    EXPECT_EQ(log.Count("exit"), 2);
    const auto* exit = log.First("exit", "ball");
    EXPECT_EQ(exit->point, Vec2{});
    EXPECT_LT(exit->relativeVelocity.y, -7.0f);  // the floor falls away, seen from the ball
    EXPECT_EQ(physics.ContactCount(), 0u);
    EXPECT_FALSE(physics.IsTouching(*Shape(ball), *Shape(floor)));
}

// Until someone listens a pair costs nothing per step; a behaviour added later hears the Stays
// from the next step on, with current values.
TEST_F(Contacts, BehaviourAddedDuringAContactHearsItsStays) {
    Object* floor = Floor();
    Object* ball = Ball("ball", {0, 0.25f}, 0.25f);
    Steps(5);
    ASSERT_TRUE(physics.IsTouching(*Shape(ball), *Shape(floor)));
    Record(ball);
    Steps(2);
    EXPECT_EQ(log.Summary("ball"), "stay");
    EXPECT_EQ(log.Count("stay", "ball"), 2);
    EXPECT_LT(log.entries.back().relativeVelocity.Length(), 0.05f);
    EXPECT_NEAR(log.entries.back().normal.y, -1, 1e-3f);
    EXPECT_NEAR(log.entries.back().point.y, 0, 0.02f);
    Body(ball)->SetVelocity({0, 8});
    Steps(3);
    EXPECT_EQ(log.Summary("ball"), "stay exit");
    EXPECT_LT(log.First("exit")->relativeVelocity.y, -7.0f);
}

TEST_F(Contacts, TriggersReportOverlapsAndLetSolidBodiesPass) {
    Object* floor = Floor();
    Object* zone = Box("zone", {0, 2}, {2, 0.5f}, true);
    Object* ball = Ball("ball", {0, 3.5f}, 0.25f);
    // A body whose only shape is a trigger falls through the floor.
    Object* ghost = Ball("ghost", {5, 1}, 0.25f, RigidbodyType2D::Dynamic, true);
    for (Object* o : {floor, zone, ball, ghost}) Record(o);
    Steps(100);

    EXPECT_EQ(log.Summary("ball"), "trigger-enter trigger-stay trigger-exit enter stay");
    EXPECT_EQ(log.Summary("zone"), "trigger-enter trigger-stay trigger-exit");
    EXPECT_EQ(log.Summary("ghost"), "trigger-enter trigger-stay trigger-exit");
    EXPECT_EQ(log.First("trigger-enter", "ball")->other, "zone");
    EXPECT_EQ(log.First("enter", "ball")->other, "floor");
    EXPECT_EQ(log.First("trigger-enter", "ghost")->other, "floor");
    EXPECT_NEAR(Pos(ball).y, 0.25f, 0.02f);
    EXPECT_LT(Pos(ghost).y, -5.0f);
    // A Stay every step between Enter and Exit.
    int enter = log.First("trigger-enter", "ball")->step;
    int exit = log.First("trigger-exit", "ball")->step;
    EXPECT_GT(exit - enter, 3);
    EXPECT_EQ(StepsOf("trigger-stay", "ball"), Range(enter + 1, exit - 1));
    EXPECT_EQ(StepsOf("trigger-stay", "zone"), Range(enter + 1, exit - 1));
    // The floor heard the solid ball as a collision and the ghost as a trigger.
    EXPECT_EQ(log.First("enter", "floor")->other, "ball");
    EXPECT_EQ(log.First("trigger-enter", "floor")->other, "ghost");
    EXPECT_EQ(log.Count("enter", "zone") + log.Count("enter", "ghost"), 0);
}

// Two colliders that are neither dynamic, one driven across the other. Box2D pairs neither
// static with kinematic nor kinematic with kinematic, so these pairs are ours to find.
struct StillPairCase {
    const char* name;
    std::function<Object*(World&)> makeMover;  // starts at x = -3.1
    std::function<Object*(World&)> makeStill;  // sits at x = 0
    // Moves the mover by 0.25 before or during step `k` so that it is at -3.1 + 0.25 k after it.
    std::function<void(Object*, int k)> drive;
    bool reportsTrigger;
};

class StillPairs : public Contacts, public ::testing::WithParamInterface<StillPairCase> {};

Object* Unit(World& world, const char* name, float x, bool trigger, bool kinematic) {
    Object* o = world.CreateObject(name);
    o->GetTransform().SetPosition(Vec2{x, 0});
    if (kinematic) o->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    auto* box = o->AddComponent<BoxCollider2D>();
    box->SetSize({1, 1});
    box->SetIsTrigger(trigger);
    return o;
}

float MoverX(int k) {
    return -3.1f + 0.25f * k;
}

void ByTransform(Object* mover, int k) {
    mover->GetTransform().SetPosition(Vec2{MoverX(k), 0});
}
void ByMovePosition(Object* mover, int k) {
    mover->GetComponent<Rigidbody2D>()->MovePosition({MoverX(k), 0});
}
void ByVelocity(Object* mover, int k) {
    if (k == 1) mover->GetComponent<Rigidbody2D>()->SetVelocity({0.25f / kStep, 0});
}

TEST_P(StillPairs, EnterStayExitAsTheMoverCrosses) {
    const StillPairCase& c = GetParam();
    Object* mover = c.makeMover(world);
    Object* still = c.makeStill(world);
    Record(mover);
    Record(still);
    for (int k = 1; k <= 30; ++k) {
        c.drive(mover, k);
        Steps(1);
        ASSERT_NEAR(Pos(mover).x, MoverX(k), 1e-3f) << "step " << k;
    }
    if (!c.reportsTrigger) {
        EXPECT_EQ(log.Summary(), "");
        return;
    }
    // Overlapping after steps 9 (x = -0.85) to 16 (x = 0.9).
    for (const char* self : {"mover", "still"}) {
        SCOPED_TRACE(self);
        EXPECT_EQ(log.Summary(self), "trigger-enter trigger-stay trigger-exit");
        EXPECT_EQ(StepsOf("trigger-enter", self), std::vector<int>{9});
        EXPECT_EQ(StepsOf("trigger-stay", self), Range(10, 16));
        EXPECT_EQ(StepsOf("trigger-exit", self), std::vector<int>{17});
    }
    EXPECT_EQ(log.First("trigger-enter", "mover")->other, "still");
    EXPECT_EQ(log.First("trigger-enter", "still")->other, "mover");
}

INSTANTIATE_TEST_SUITE_P(
    Physics, StillPairs,
    ::testing::Values(
        StillPairCase{"StaticTriggerMovedOntoStaticBox",
                      [](World& w) { return Unit(w, "mover", MoverX(0), true, false); },
                      [](World& w) { return Unit(w, "still", 0, false, false); }, ByTransform,
                      true},
        StillPairCase{"StaticBoxMovedIntoStaticTrigger",
                      [](World& w) { return Unit(w, "mover", MoverX(0), false, false); },
                      [](World& w) { return Unit(w, "still", 0, true, false); }, ByTransform, true},
        StillPairCase{"KinematicTriggerMovedOntoStaticBox",
                      [](World& w) { return Unit(w, "mover", MoverX(0), true, true); },
                      [](World& w) { return Unit(w, "still", 0, false, false); }, ByTransform,
                      true},
        StillPairCase{"KinematicTriggerWithVelocityIntoStaticTrigger",
                      [](World& w) { return Unit(w, "mover", MoverX(0), true, true); },
                      [](World& w) { return Unit(w, "still", 0, true, false); }, ByVelocity, true},
        StillPairCase{"KinematicTriggerMovePositionIntoKinematicBox",
                      [](World& w) { return Unit(w, "mover", MoverX(0), true, true); },
                      [](World& w) { return Unit(w, "still", 0, false, true); }, ByMovePosition,
                      true},
        StillPairCase{"TwoSolidStaticBoxesReportNothing",
                      [](World& w) { return Unit(w, "mover", MoverX(0), false, false); },
                      [](World& w) { return Unit(w, "still", 0, false, false); }, ByTransform,
                      false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Contacts, BodyTypeChangeKeepsATriggerContactGoing) {
    // A trigger ball inside a static zone: Box2D's pair while the ball is dynamic, ours while
    // it is kinematic. Switching between them is no new contact.
    Object* zone = Box("zone", {0, 0}, {3, 3}, true);
    Object* ball = Ball("ball", {0, 0}, 0.25f, RigidbodyType2D::Dynamic, true);
    Body(ball)->SetGravityScale(0);
    Record(zone);
    Record(ball);
    Steps(3);
    Body(ball)->SetBodyType(RigidbodyType2D::Kinematic);
    Steps(3);
    Body(ball)->SetBodyType(RigidbodyType2D::Dynamic);
    Steps(3);
    EXPECT_EQ(log.Summary("ball"), "trigger-enter trigger-stay");
    EXPECT_EQ(log.Summary("zone"), "trigger-enter trigger-stay");
    EXPECT_EQ(log.Count("trigger-stay", "ball"), 8);
    EXPECT_TRUE(physics.IsTouching(*Shape(ball), *Shape(zone)));
}

}  // namespace
}  // namespace engine::testing

namespace engine::testing {
namespace {

// Box2D leaves a sleeping body's contacts alone, so a trigger made or switched on over a body
// at rest (a fire trap's jet over a resting rock) must wake it to be felt.
TEST_F(Contacts, ATriggerAppearingOverASleepingBodyIsFelt) {
    for (bool switchedOn : {false, true}) {
        SCOPED_TRACE(switchedOn ? "switched on" : "made");
        log.Clear();
        Object* floor = Floor("floor" + std::to_string(switchedOn));
        Object* rock =
            Ball("rock" + std::to_string(switchedOn), {switchedOn ? 5.f : -5.f, 0.3f}, 0.25f);
        Record(rock);
        Object* zone = nullptr;
        if (switchedOn) {
            zone = Box("jet", {5, 0.25f}, {1, 1}, true);
            Shape(zone)->SetEnabled(false);
        }
        Steps(200);  // long enough for the rock to fall asleep on the floor
        EXPECT_EQ(log.Count("trigger-enter"), 0);
        if (switchedOn)
            Shape(zone)->SetEnabled(true);
        else
            zone = Box("jet-new", {-5, 0.25f}, {1, 1}, true);
        Steps(2);
        EXPECT_EQ(log.Count("trigger-enter", rock->Name()), 1);
        world.DestroyImmediate(*zone);
        world.DestroyImmediate(*rock);
        world.DestroyImmediate(*floor);
    }
}

}  // namespace
}  // namespace engine::testing

namespace engine::testing {
namespace {

// A shape that grows on a body at rest (the hero's rope hook while he stands still) must
// still meet what it grows into.
TEST_F(Contacts, AShapeGrowingOnASleepingBodyMeetsWhatItReaches) {
    Floor();
    Object* hero = Ball("hero", {0, 0.25f}, 0.25f);
    Object* hook = world.CreateObject("hook", hero);
    auto* reach = hook->AddComponent<BoxCollider2D>();
    reach->SetSize({0.1f, 0.1f});
    reach->SetIsTrigger(true);
    Box("beam", {0, 3}, {2, 0.2f});
    Record(hook);
    Steps(200);  // the hero falls asleep on the floor
    EXPECT_EQ(log.Count("trigger-enter", "hook"), 0);
    reach->SetOffset({0, 1.5f});  // reaching up only, clear of the floor
    reach->SetSize({0.1f, 3});
    Steps(2);
    EXPECT_EQ(log.Count("trigger-enter", "hook"), 1);
    EXPECT_EQ(log.First("trigger-enter", "hook")->other, "beam");
}

}  // namespace
}  // namespace engine::testing
