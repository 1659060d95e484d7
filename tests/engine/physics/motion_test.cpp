// Bodies and colliders moved by code: a static collider pushed through its transform shoves
// dynamic bodies aside, a dynamic body parented to a moving platform rides along, and setting a
// dynamic body's position through its transform keeps its velocity.

#include <cmath>
#include <functional>

#include "physics_fixture.h"

namespace engine::testing {
namespace {

class Motion : public PhysicsTest {};

TEST_F(Motion, StaticColliderMovedByItsTransformPushesABall) {
    Floor();
    Object* ball = Ball("ball", {0, 0.25f}, 0.25f);
    Object* pusher = Box("pusher", {-1.5f, 0.5f}, {0.5f, 1});  // no body: static
    Steps(20);
    float worstGap = 1;
    for (int k = 1; k <= 40; ++k) {
        float x = -1.5f + 0.05f * k;
        pusher->GetTransform().SetPosition(Vec2{x, 0.5f});
        Steps(1);
        // The collider is exactly where code put it, and the ball is kept out of it.
        ASSERT_NEAR(Pos(pusher).x, x, 1e-6f);
        worstGap = std::min(worstGap, Pos(ball).x - (x + 0.25f) - 0.25f);
    }
    EXPECT_GT(Pos(ball).x, 0.7f);
    EXPECT_GT(worstGap, -0.02f);  // never more than Box2D's slop inside the pusher
    EXPECT_GT(Body(ball)->Velocity().x, 1.0f);
    ASSERT_EQ(physics.OverlapPoint({0.5f + 0.1f, 0.5f}).size(), 1u);
    EXPECT_EQ(physics.OverlapPoint({0.5f + 0.1f, 0.5f})[0]->Name(), "pusher");
}

// A platform that carries what lands on it, as the game's carrying platforms do: the lander is
// made a child of the platform while the contact lasts.
class Carrier : public Behaviour {
  public:
    void OnCollisionEnter2D(const CollisionInfo& c) override {
        if (c.other && c.other->GetComponent<Rigidbody2D>()) c.other->SetParent(&GetObject());
    }
    void OnCollisionExit2D(const CollisionInfo& c) override {
        if (c.other && c.other->Parent() == &GetObject()) c.other->SetParent(nullptr);
    }
};

// Moves its object every frame (the platform's own animation).
class Mover : public Behaviour {
  public:
    Vec2 velocity;
    void Update() override {
        Transform& t = GetTransform();
        t.SetPosition(t.Position().xy() + velocity * GetWorld().Clock().DeltaTime());
    }
};

struct RideCase {
    const char* name;
    bool kinematicPlatform;  // else a collider without a body
    Vec2 velocity;
};

class Riding : public Motion, public ::testing::WithParamInterface<RideCase> {};

TEST_P(Riding, DynamicChildRidesAlongWithItsPlatform) {
    const RideCase& c = GetParam();
    Object* platform = world.CreateObject("platform");
    platform->GetTransform().SetPosition(Vec2{0, 0});
    if (c.kinematicPlatform)
        platform->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    platform->AddComponent<BoxCollider2D>()->SetSize({3, 0.5f});
    platform->AddComponent<Carrier>();
    Object* rider = Ball("rider", {0, 0.8f}, 0.25f);
    engine.StepSeconds(1);
    ASSERT_EQ(rider->Parent(), platform);
    Vec2 offset = Pos(rider) - Pos(platform);
    EXPECT_NEAR(offset.y, 0.5f, 0.02f);

    // Moved in Update at 60 frames a second: some frames have a fixed step, some none.
    platform->AddComponent<Mover>()->velocity = c.velocity;
    float worst = 0;
    for (int frame = 0; frame < 90; ++frame) {
        engine.StepFrames(1);
        worst = std::max(worst, (Pos(rider) - Pos(platform) - offset).Length());
    }
    EXPECT_NEAR(Pos(platform).x, c.velocity.x * 1.5f, 0.01f);
    EXPECT_NEAR(Pos(platform).y, c.velocity.y * 1.5f, 0.01f);
    EXPECT_EQ(rider->Parent(), platform);
    EXPECT_LT(worst, 0.03f);
    // Riding is no motion of its own.
    EXPECT_LT(Body(rider)->Velocity().Length(), 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Physics, Riding,
                         ::testing::Values(RideCase{"StaticSideways", false, {2, 0}},
                                           RideCase{"StaticUp", false, {0, 1.5f}},
                                           RideCase{"StaticDown", false, {0, -1.5f}},
                                           RideCase{"KinematicSideways", true, {2, 0}},
                                           RideCase{"KinematicUp", true, {0, 1.5f}},
                                           RideCase{"KinematicDiagonal", true, {-1, -1}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Motion, RiderLeavesWhenPushedOffAndIsGivenBack) {
    Object* platform = Box("platform", {0, 0}, {3, 0.5f});
    platform->AddComponent<Carrier>();
    Floor()->GetTransform().SetPosition(Vec2{0, -3.5f});
    Object* rider = Ball("rider", {0, 0.8f}, 0.25f);
    engine.StepSeconds(1);
    ASSERT_EQ(rider->Parent(), platform);
    Body(rider)->SetVelocity({6, 0});
    engine.StepSeconds(2);
    EXPECT_EQ(rider->Parent(), nullptr);
    EXPECT_NEAR(Pos(rider).y, -2.75f, 0.02f);  // on the floor below
}

TEST_F(Motion, PositionSetThroughTheTransformKeepsTheVelocity) {
    Object* hero = Ball("hero", {0, 10}, 0.25f);
    Body(hero)->SetVelocity({3, 0});
    // Walking by position while gravity still acts: each step adds 0.1 to x.
    constexpr int kSteps = 25;
    for (int k = 0; k < kSteps; ++k) {
        hero->GetTransform().SetPosition(Pos(hero) + Vec2{0.1f, 0});
        Steps(1);
    }
    float t = kSteps * kStep;
    EXPECT_NEAR(Body(hero)->Velocity().x, 3, 1e-4f);
    EXPECT_NEAR(Body(hero)->Velocity().y, -9.81f * t, 1e-3f);
    EXPECT_NEAR(Pos(hero).x, kSteps * 0.1f + 3 * t, 1e-3f);
    // Box2D integrates velocity first: the fall is g dt^2 n(n+1)/2.
    EXPECT_NEAR(Pos(hero).y, 10 - 9.81f * kStep * kStep * kSteps * (kSteps + 1) / 2, 1e-3f);

    // A jump by transform: there at once, same velocity.
    Vec2 v = Body(hero)->Velocity();
    hero->GetTransform().SetPosition(Vec2{-5, 20});
    Steps(1);
    EXPECT_NEAR(Pos(hero).x, -5 + v.x * kStep, 1e-4f);
    EXPECT_NEAR(Body(hero)->Velocity().y, v.y - 9.81f * kStep, 1e-4f);
}

TEST_F(Motion, MovePositionArrivesInOneStep) {
    physics.SetGravity({0, 0});
    Object* lift = Ball("lift", {0, 0}, 0.25f, RigidbodyType2D::Kinematic);
    Object* crate = Ball("crate", {5, 0}, 0.25f);
    Body(lift)->SetVelocity({0, 1});
    Body(lift)->MovePosition({1, 0});
    Body(crate)->MovePosition({5, 2});
    Steps(1);
    EXPECT_NEAR(Pos(lift).x, 1, 1e-4f);
    EXPECT_NEAR(Pos(lift).y, 0, 1e-4f);
    EXPECT_NEAR(Body(lift)->Velocity().y, 1, 1e-5f);  // its own velocity is back
    EXPECT_NEAR(Pos(crate).y, 2, 1e-4f);
    EXPECT_NEAR(Body(crate)->Velocity().y, 2 / kStep, 1e-2f);  // the move's velocity stays
}

}  // namespace
}  // namespace engine::testing
