// Contacts that end because a collider goes away: disabled, its object deactivated or
// destroyed, its body unsimulated. Each must end with one Exit on the sides that can still hear
// it, also for our own trigger pairs of two non-dynamic colliders.

#include <functional>

#include "engine/log/log.h"
#include "physics_fixture.h"

namespace engine::testing {
namespace {

// Ends the contact of `ball` with its partner.
struct Ending {
    const char* name;
    std::function<void(World&, Object* ball)> end;
    bool ballHearsExit;  // the ball's own behaviours still run
    bool ballGone;
};

// Ends the contact from a behaviour's Update, inside the frame.
class EndInUpdate : public Behaviour {
  public:
    std::function<void(World&, Object*)> action;
    void Update() override {
        if (action) std::exchange(action, nullptr)(GetWorld(), &GetObject());
    }
};

// A ball in contact with a partner object named "partner".
struct Situation {
    const char* name;
    std::function<Object*(PhysicsTest&)> build;  // returns the ball
    const char* exitName;                        // the callback the partner hears
};

const Situation kSituations[] = {
    {"RestingOnAFloor",
     [](PhysicsTest& t) {
         t.Box("partner", {0, -0.5f}, {10, 1}, false);
         return t.Ball("ball", {0, 0.25f}, 0.25f, RigidbodyType2D::Dynamic, false);
     },
     "exit"},
    {"FloatingInATriggerZone",
     [](PhysicsTest& t) {
         t.Box("partner", {0, 0}, {3, 3}, true);
         Object* ball = t.Ball("ball", {0, 0}, 0.25f, RigidbodyType2D::Dynamic, false);
         ball->GetComponent<Rigidbody2D>()->SetGravityScale(0);
         return ball;
     },
     "trigger-exit"},
    {"KinematicInATriggerZone",
     [](PhysicsTest& t) {
         t.Box("partner", {0, 0}, {3, 3}, true);
         return t.Ball("ball", {0, 0}, 0.25f, RigidbodyType2D::Kinematic, false);
     },
     "trigger-exit"},
};

void DestroyParent(World& world, Object* ball) {
    world.Destroy(*ball->Parent());
}

const Ending kEndings[] = {
    {"ColliderDisabled",
     [](World&, Object* b) { b->GetComponent<Collider2D>()->SetEnabled(false); }, true, false},
    {"ObjectDeactivated", [](World&, Object* b) { b->SetActive(false); }, false, false},
    {"BodyUnsimulated",
     [](World&, Object* b) { b->GetComponent<Rigidbody2D>()->SetSimulated(false); }, true, false},
    {"DestroyedOutsideAFrame", [](World& w, Object* b) { w.Destroy(*b); }, false, true},
    {"DestroyedWithItsParent", DestroyParent, false, true},
};

class ContactEnd : public PhysicsTest,
                   public ::testing::WithParamInterface<std::tuple<Situation, Ending, bool>> {};

TEST_P(ContactEnd, EndsWithOneExitAndNoMoreStays) {
    auto [situation, ending, inUpdate] = GetParam();
    Object* holder = world.CreateObject("holder");
    Object* ball = situation.build(*this);
    ball->SetParent(holder);
    Object* partner = world.FindObject("partner");
    Record(ball);
    Record(partner);
    Steps(5);
    ASSERT_TRUE(physics.IsTouching(*Shape(ball), *Shape(partner)));
    ASSERT_GT(log.Count(situation.exitName == std::string("exit") ? "stay" : "trigger-stay"), 0);
    log.Clear();

    Handle<Object> ballHandle = ball->GetHandle();
    if (inUpdate) {
        // The frame's step still delivers a Stay; its Update ends the contact.
        world.CreateObject("ender")->AddComponent<EndInUpdate>()->action =
            [end = ending.end, ball](World& w, Object*) { end(w, ball); };
        Steps(1);
        log.Clear();
    } else {
        ending.end(world, ball);
    }
    Steps(5);

    EXPECT_EQ(log.Summary("partner"), situation.exitName);
    EXPECT_EQ(log.Count(situation.exitName, "partner"), 1);
    const auto* exit = log.First(situation.exitName, "partner");
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(exit->otherAlive, !ending.ballGone);
    EXPECT_EQ(exit->other, ending.ballGone ? "<gone>" : "ball");
    EXPECT_EQ(log.Summary("ball"), ending.ballHearsExit ? situation.exitName : "");
    EXPECT_EQ(ballHandle.IsAlive(), !ending.ballGone);
    EXPECT_EQ(physics.ContactCount(), 0u);
    if (!ending.ballGone) {
        EXPECT_FALSE(physics.IsTouching(*Shape(ball), *Shape(partner)));
    }
}

INSTANTIATE_TEST_SUITE_P(Physics, ContactEnd,
                         ::testing::Combine(::testing::ValuesIn(kSituations),
                                            ::testing::ValuesIn(kEndings), ::testing::Bool()),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::get<1>(info.param).name +
                                    (std::get<2>(info.param) ? "_InUpdate" : "");
                         });

class Lifecycle : public PhysicsTest {};

// A destroy queued in FixedUpdate, before that step's contacts are delivered: the destroyed
// subtree hears nothing more, not even in that step.
TEST_F(Lifecycle, ADestroyQueuedBeforeTheStepSilencesItsContactsAtOnce) {
    class KillInFixedUpdate : public Behaviour {
      public:
        Object* victim = nullptr;
        void FixedUpdate() override {
            if (victim) GetWorld().Destroy(*std::exchange(victim, nullptr));
        }
    };
    Object* holder = world.CreateObject("holder");
    Floor();
    Object* ball = Ball("ball", {0, 0.25f}, 0.25f);
    ball->SetParent(holder);
    Record(ball);
    Steps(5);
    ASSERT_GT(log.Count("stay", "ball"), 0);
    log.Clear();
    world.CreateObject("killer")->AddComponent<KillInFixedUpdate>()->victim = holder;
    Steps(3);
    EXPECT_EQ(log.Summary("ball"), "");
}

TEST_F(Lifecycle, ReenabledColliderAndReactivatedObjectBeginAgain) {
    Object* zone = Box("zone", {0, 0}, {3, 3}, true);
    Object* ball = Ball("ball", {0, 0}, 0.25f, RigidbodyType2D::Kinematic);
    Record(zone);
    Steps(2);
    Shape(ball)->SetEnabled(false);
    Steps(2);
    Shape(ball)->SetEnabled(true);
    Steps(2);
    ball->SetActive(false);
    Steps(2);
    ball->GetTransform().SetPosition(Vec2{0.5f, 0.5f});  // moved while inactive
    ball->SetActive(true);
    Steps(2);
    EXPECT_EQ(log.Summary("zone"),
              "trigger-enter trigger-stay trigger-exit trigger-enter trigger-stay trigger-exit "
              "trigger-enter trigger-stay");
    EXPECT_NEAR(Pos(ball).x, 0.5f, 1e-5f);
    EXPECT_EQ(physics.OverlapPoint({0.5f, 0.5f}).size(), 2u);
}

// Tearing objects down outside the physics step (a scene load, destroying at once) must free
// every Box2D body they had and leave the rest of the world working.
TEST_F(Lifecycle, SceneLoadAndImmediateDestructionFreeEveryBody) {
    world.RegisterScene("Pile", [](World& w) {
        Object* floor = w.CreateObject("floor");
        floor->GetTransform().SetPosition(Vec2{0, -0.5f});
        floor->AddComponent<BoxCollider2D>()->SetSize({20, 1});
        for (int i = 0; i < 10; ++i) {
            Object* ball = w.CreateObject("ball");
            ball->GetTransform().SetPosition(Vec2{-4.5f + i, 0.3f});
            ball->AddComponent<Rigidbody2D>();
            ball->AddComponent<CircleCollider2D>()->SetRadius(0.3f);
            // A compound: a second shape on a child of the body.
            Object* part = w.CreateObject("part", ball);
            part->GetTransform().SetLocalPosition(Vec2{0, 0.4f});
            part->AddComponent<BoxCollider2D>()->SetSize({0.2f, 0.2f});
        }
    });
    log::ScopedLogCapture capture;
    engine.LoadScene("Pile");
    Steps(20);
    EXPECT_EQ(physics.BodyCount(), 11u);
    EXPECT_GT(physics.ContactCount(), 9u);

    engine.LoadScene("Pile");  // outside a frame: at once
    EXPECT_EQ(physics.BodyCount(), 11u);
    Steps(20);
    EXPECT_GT(physics.ContactCount(), 9u);

    world.LoadScene("Pile");
    world.CreateObject("loader")->AddComponent<EndInUpdate>()->action = [](World& w, Object*) {
        w.LoadScene("Pile");  // inside a frame: at its end
    };
    Steps(20);
    EXPECT_EQ(physics.BodyCount(), 11u);

    for (Object* ball : world.FindAllWithTag("Untagged"))
        if (ball->Name() == "ball") world.DestroyImmediate(*ball);
    EXPECT_EQ(physics.BodyCount(), 1u);
    Steps(2);
    EXPECT_EQ(physics.ContactCount(), 0u);
    for (const auto& line : capture.Lines()) ADD_FAILURE() << line.text;
}

}  // namespace
}  // namespace engine::testing
