// Body and collider settings: gravity scale, forces, frozen rotation, body types, rotation,
// and collider offset, scale and size changes after the world has stepped.

#include <functional>

#include "physics_fixture.h"

namespace engine::testing {
namespace {

struct BodyCase {
    const char* name;
    std::function<void(Rigidbody2D&)> setUp;  // on a ball at rest at the origin, no floor
    Vec2 position;                            // after one second
    // In degrees, also after one second.
    float rotation;
};

class BodySettings : public PhysicsTest, public ::testing::WithParamInterface<BodyCase> {};

// The setup acts on the ball before the first step, so one-off impulses and forces count from the
// start. Rotation is read from both the transform and the body, which must agree after stepping.
TEST_P(BodySettings, OneSecondLater) {
    const BodyCase& c = GetParam();
    Object* ball = Ball("ball", {0, 0}, 0.5f);
    c.setUp(*Body(ball));
    engine.StepSeconds(1);  // 50 fixed steps at 60 frames a second
    EXPECT_NEAR(Pos(ball).x, c.position.x, 0.02f);
    EXPECT_NEAR(Pos(ball).y, c.position.y, 0.02f);
    EXPECT_NEAR(ball->GetTransform().Rotation(), c.rotation, 0.5f);
    EXPECT_NEAR(Body(ball)->Rotation(), c.rotation, 0.5f);
}

// Box2D integrates velocity before position: n steps of g fall g dt^2 n(n+1)/2.
constexpr float kFall = 9.81f * 0.02f * 0.02f * 50 * 51 / 2;  // 5.00 m

INSTANTIATE_TEST_SUITE_P(
    Physics, BodySettings,
    ::testing::Values(
        BodyCase{"FallsUnderGravity", [](Rigidbody2D&) {}, {0, -kFall}, 0},
        BodyCase{"GravityScaleZeroFloats", [](Rigidbody2D& b) { b.SetGravityScale(0); }, {0, 0}, 0},
        BodyCase{"GravityScaleTwoFallsTwiceAsFar",
                 [](Rigidbody2D& b) { b.SetGravityScale(2); },
                 {0, -2 * kFall},
                 0},
        BodyCase{"ImpulseChangesVelocityAtOnce",
                 [](Rigidbody2D& b) {
                     b.SetGravityScale(0);
                     // Scaling by the mass makes the change in velocity 3 m/s whatever the ball
                     // weighs.
                     b.AddForce({b.Mass() * 3, 0}, ForceMode2D::Impulse);  // 3 m/s
                 },
                 {3, 0},
                 0},
        BodyCase{"ForceActsForOneStep",
                 [](Rigidbody2D& b) {
                     b.SetGravityScale(0);
                     // The force must be gone after its one step; if it kept acting, the ball
                     // would end far beyond 3 m.
                     b.AddForce({b.Mass() * 150, 0});  // 150 m/s^2 for 0.02 s: 3 m/s
                 },
                 {3, 0},
                 0},
        BodyCase{"SpinsAtItsAngularVelocity",
                 [](Rigidbody2D& b) {
                     b.SetGravityScale(0);
                     // Any damping would slow the spin and leave the ball short of 90 degrees
                     // after the second.
                     b.SetAngularDamping(0);
                     b.SetAngularVelocity(90);
                 },
                 {0, 0},
                 90},
        BodyCase{"FrozenRotationDoesNotSpin",
                 [](Rigidbody2D& b) {
                     b.SetGravityScale(0);
                     // Frozen before the spin is set, so this checks that a later angular velocity
                     // has no effect on a frozen body.
                     b.SetFreezeRotation(true);
                     b.SetAngularVelocity(90);
                 },
                 {0, 0},
                 0},
        BodyCase{"SetRotationTurnsAtOnce",
                 [](Rigidbody2D& b) {
                     b.SetGravityScale(0);
                     b.SetRotation(30);
                 },
                 {0, 0},
                 30},
        BodyCase{"StaticBodyStays",
                 [](Rigidbody2D& b) { b.SetBodyType(RigidbodyType2D::Static); },
                 {0, 0},
                 0},
        BodyCase{"KinematicIgnoresGravityAndKeepsVelocity",
                 [](Rigidbody2D& b) {
                     b.SetBodyType(RigidbodyType2D::Kinematic);
                     b.SetVelocity({0, 2});
                 },
                 {0, 2},
                 0},
        BodyCase{"UnsimulatedStaysPut", [](Rigidbody2D& b) { b.SetSimulated(false); }, {0, 0}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

class Bodies : public PhysicsTest {};

TEST_F(Bodies, SpeedAndMassFollowTheShapes) {
    Object* ball = Ball("ball", {0, 0}, 0.5f);
    Body(ball)->SetGravityScale(0);
    Body(ball)->SetVelocity({3, 4});
    EXPECT_FLOAT_EQ(Body(ball)->Speed(), 5);
    // Area times density: pi * 0.5^2 at the default density of 1 is about 0.785. Doubling the
    // density below must show in the mass without a step in between.
    EXPECT_NEAR(Body(ball)->Mass(), 3.14159f * 0.25f, 1e-3f);
    Shape(ball)->SetDensity(2);
    EXPECT_NEAR(Body(ball)->Mass(), 2 * 3.14159f * 0.25f, 1e-3f);
    Body(ball)->SetAngularVelocity(45);
    EXPECT_FLOAT_EQ(Body(ball)->AngularVelocity(), 45);
    Body(ball)->SetFreezeRotation(true);
    // Freezing must clear the spin of 45 already set, not just block later ones.
    EXPECT_EQ(Body(ball)->AngularVelocity(), 0);
    Body(ball)->SetBodyType(RigidbodyType2D::Kinematic);
    // A body that isn't dynamic reports no mass, although its collider keeps its density.
    EXPECT_EQ(Body(ball)->Mass(), 0);
}

TEST_F(Bodies, OffsetScaleAndLaterResizingShapeTheCollider) {
    // Without gravity nothing drifts, so the points queried below can be worked out from the
    // placement alone.
    physics.SetGravity({0, 0});
    Object* box = Box("box", {0, 0}, {1, 1});
    // Moves the unit box to span x from 1.5 to 2.5, so (2.4, 0) hits it while the object's own
    // position at the origin does not.
    static_cast<BoxCollider2D*>(Shape(box))->SetOffset({2, 0});
    Object* ball = Ball("ball", {0, 5}, 0.5f);
    Shape(ball)->SetOffset({0, 1});
    // The scale applies to the offset as well as the radius: the circle is centred at y = 5 + 2 =
    // 7 and spans 6 to 8, so 7.9 is inside and the object's position at 5 is outside.
    ball->GetTransform().SetLocalScale(Vec2{2, 2});  // radius 1, offset 2
    Steps(1);
    EXPECT_EQ(Names(physics.OverlapPoint({2.4f, 0})), std::vector<std::string>{"box"});
    EXPECT_TRUE(physics.OverlapPoint({0, 0}).empty());
    EXPECT_EQ(Names(physics.OverlapPoint({0, 7.9f})), std::vector<std::string>{"ball"});
    EXPECT_TRUE(physics.OverlapPoint({0, 5}).empty());

    // Resized and rescaled after the world has stepped: contacts with it go on.
    Object* zone = Box("zone", {2, 0}, {0.5f, 0.5f}, true);
    Record(zone);
    Steps(2);
    static_cast<BoxCollider2D*>(Shape(box))->SetSize({3, 1});
    // Width 3 about the offset of 2 spans x from 0.5 to 3.5, and height 1 scaled by 2 spans y from
    // -1 to 1. The zone at (2, 0) stays covered throughout.
    box->GetTransform().SetLocalScale(Vec2{1, 2});
    Steps(2);
    // No exit and no second enter may appear, even if resizing replaces the shape underneath.
    EXPECT_EQ(log.Summary("zone"), "trigger-enter trigger-stay");
    EXPECT_EQ(Names(physics.OverlapPoint({3.4f, 0.9f})), (std::vector<std::string>{"box"}));
    EXPECT_TRUE(physics.OverlapPoint({3.4f, 1.1f}).empty());
}

}  // namespace
}  // namespace engine::testing
