// The layer table: names, masks, the per-pair switch changed while bodies touch, and an
// object's layer changed at run time.

#include "engine/log/log.h"
#include "physics_fixture.h"

namespace engine::testing {
namespace {

TEST(LayerTable, NamesMasksAndSymmetricSwitches) {
    log::ScopedLogCapture capture;
    LayerTable table;
    table.SetLayerName(4, "Water");
    table.SetLayerName(8, "Lava");
    table.SetLayerName(9, "Water");  // taken: refused with a message
    table.SetLayerName(32, "Sky");   // out of range
    EXPECT_EQ(table.NameToLayer("Water"), 4);
    EXPECT_EQ(table.NameToLayer("Sky"), -1);
    EXPECT_EQ(table.LayerToName(9), "");
    EXPECT_EQ(table.LayerToName(-1), "");
    // Mud has no layer, so it adds no bit and the mask stays 16 | 256 = 272.
    EXPECT_EQ(table.GetMask({"Water", "Lava", "Mud"}), (1u << 4) | (1u << 8));
    // Water is named by one accepted and one refused call, and Sky by a refused call and a failed
    // lookup. A count of 1 for each shows that the other call stayed silent.
    EXPECT_EQ(capture.Count("Water"), 1);
    EXPECT_EQ(capture.Count("Sky"), 1);
    EXPECT_EQ(capture.Count("Mud"), 1);

    EXPECT_TRUE(table.ShouldCollide(4, 8));
    uint64_t version = table.Version();
    // The layers are passed in the opposite order to the checks below, so a table that stored one
    // direction only would fail.
    table.IgnoreLayerCollision(8, 4);
    EXPECT_FALSE(table.ShouldCollide(4, 8));
    EXPECT_TRUE(table.GetIgnoreLayerCollision(4, 8));
    EXPECT_TRUE(table.ShouldCollide(4, 4));
    EXPECT_EQ(table.CollisionMask(4), ~(1u << 8));
    EXPECT_GT(table.Version(), version);
    version = table.Version();
    table.IgnoreLayerCollision(4, 8);  // no change, no new version
    EXPECT_EQ(table.Version(), version);
    table.IgnoreLayerCollision(4, 8, false);
    EXPECT_TRUE(table.ShouldCollide(8, 4));
    // Layer 40 has no bit in a 32-bit mask: the call logs a message, and the pair reads as not
    // colliding. The count of 1 also proves that the valid calls above logged nothing.
    table.IgnoreLayerCollision(4, 40);
    EXPECT_EQ(capture.Count("IgnoreLayerCollision"), 1);
    EXPECT_FALSE(table.ShouldCollide(4, 40));
}

class LayerSwitch : public PhysicsTest {
  protected:
    static constexpr int kBallLayer = 3, kFloorLayer = 4, kOtherLayer = 5;
};

TEST_F(LayerSwitch, TurningAPairOffDropsItsContactsAndOnAgainRestoresThem) {
    Object* floor = Floor();
    floor->SetLayer(kFloorLayer);
    // The top of this box is at -6.5 + 0.5 = -6, so a ball of radius 0.25 rests on it at y =
    // -5.75. It shares the upper floor's layer, so the ball would fall through it too if the pair
    // were still off.
    Object* lower = Box("lower", {0, -6.5f}, {40, 1});
    lower->SetLayer(kFloorLayer);
    Object* ball = Ball("ball", {0, 0.25f}, 0.25f);
    ball->SetLayer(kBallLayer);
    Object* bystander = Ball("bystander", {3, 0.25f}, 0.25f);
    bystander->SetLayer(kOtherLayer);
    Record(ball);
    Record(bystander);
    Steps(10);
    ASSERT_EQ(log.Summary("ball"), "enter stay");
    log.Clear();

    physics.IgnoreLayerCollision(kFloorLayer, kBallLayer);
    EXPECT_TRUE(physics.GetIgnoreLayerCollision(kBallLayer, kFloorLayer));
    Steps(1);
    EXPECT_EQ(log.Summary("ball"), "exit");
    EXPECT_EQ(log.Summary("bystander"), "stay");
    Steps(30);  // falls through the floor
    EXPECT_LT(Pos(ball).y, -1.5f);
    // The ball must still be above its resting height on the lower floor when the pair is turned
    // on again.
    EXPECT_GT(Pos(ball).y, -5.5f);

    physics.IgnoreLayerCollision(kFloorLayer, kBallLayer, false);
    Steps(50);
    EXPECT_NEAR(Pos(ball).y, -5.75f, 0.02f);  // lands on the lower floor
    // The log was last cleared before the switch, so the exit from the upper floor still leads the
    // summary.
    EXPECT_EQ(log.Summary("ball"), "exit enter stay");
    EXPECT_EQ(log.First("enter", "ball")->other, "lower");
    EXPECT_NEAR(Pos(bystander).y, 0.25f, 0.02f);
    EXPECT_EQ(log.Count("exit", "bystander"), 0);
}

// Neither collider has a body or moves, so the second enter can come only from the layer switch.
TEST_F(LayerSwitch, GovernsTriggerPairsOfTwoStaticColliders) {
    Object* zone = Box("zone", {0, 0}, {2, 2}, true);
    zone->SetLayer(6);
    Object* pin = Box("pin", {0.5f, 0}, {2, 0.2f});
    pin->SetLayer(7);
    Record(zone);
    Steps(2);
    physics.IgnoreLayerCollision(6, 7);
    Steps(2);
    physics.IgnoreLayerCollision(6, 7, false);
    Steps(2);
    EXPECT_EQ(log.Summary("zone"),
              "trigger-enter trigger-stay trigger-exit trigger-enter trigger-stay");
}

TEST_F(LayerSwitch, ObjectLayerChangeTakesEffectAtTheNextStep) {
    // This pair is off from the start but has no effect yet, because every object below begins on
    // layer 0.
    physics.IgnoreLayerCollision(kBallLayer, 0);
    Object* floor = Floor();
    Object* ball = Ball("ball", {0, 0.25f}, 0.25f);
    Object* zone = Box("zone", {0, 0}, {1, 1}, true);
    // The pin's nearest corner to the ball's centre is (0.25, 0.1), about 0.29 away and so outside
    // the radius of 0.25.
    Object* pin = Box("pin", {0.35f, 0}, {0.2f, 0.2f});  // beside the ball
    Record(ball);
    Record(zone);
    Steps(5);
    ASSERT_TRUE(physics.IsTouching(*Shape(ball), *Shape(floor)));
    ASSERT_TRUE(physics.IsTouching(*Shape(pin), *Shape(zone)));
    log.Clear();

    ball->SetLayer(kBallLayer);
    pin->SetLayer(kBallLayer);
    Steps(1);
    EXPECT_EQ(log.Count("exit", "ball"), 1);
    EXPECT_EQ(log.Count("trigger-exit", "ball"), 1);
    EXPECT_EQ(log.Count("trigger-exit", "zone"), 2);  // the pin and the ball
    EXPECT_EQ(log.Count("trigger-stay", "zone"), 1);  // the floor, still on layer 0
    Steps(20);
    EXPECT_LT(Pos(ball).y, -0.5f);

    pin->SetLayer(0);
    Steps(1);
    // The ball is still on the ignored layer, so only the pin can enter again.
    EXPECT_EQ(log.Count("trigger-enter", "zone"), 1);
    EXPECT_EQ(log.First("trigger-enter", "zone")->other, "pin");
}

}  // namespace
}  // namespace engine::testing
