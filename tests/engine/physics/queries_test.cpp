// Line casts and overlap queries: layer masks, triggers, disabled colliders, and seeing what
// code changed in this same frame (a move, a new layer, a new tag).

#include <optional>

#include "physics_fixture.h"

namespace engine::testing {
namespace {

// Along the x axis: a trigger box at 2 (layer 1), a solid box at 4 (layer 2), a ball at 6
// (layer 3) and a disabled box at 8 (layer 2). Boxes are 1 wide, the ball 0.5 in radius.
class Queries : public PhysicsTest {
  protected:
    // Gravity is switched off because "far" is a dynamic ball: the steps run here and in the tests
    // would otherwise drop it from y = 0, and the expected hit points would drift.
    void SetUp() override {
        physics.SetGravity({0, 0});
        Box("near", {2, 0}, {1, 1}, true)->SetLayer(1);
        Box("mid", {4, 0}, {1, 1})->SetLayer(2);
        Ball("far", {6, 0}, 0.5f)->SetLayer(3);
        Object* off = Box("off", {8, 0}, {1, 1});
        // The disabled box shares layer 2 with "mid", so a mask that admits "mid" admits this one
        // too, and its absence from the results can come from the disabled state alone.
        off->SetLayer(2);
        Shape(off)->SetEnabled(false);
        Steps(1);
    }
    // Mask bit for layer n, so Layer(1) | Layer(3) is binary 1010 and admits "near" and "far". The
    // shift needs n in 0 to 31.
    static constexpr uint32_t Layer(int n) { return 1u << n; }
};

// One segment and the hit expected from it. The mask has bit n set for layer n; point, normal and
// distance are read only when hit is not null.
struct LineCase {
    const char* name;
    Vec2 from, to;
    uint32_t mask;
    const char* hit;  // null: nothing
    Vec2 point, normal;
    float distance;
};

class Linecasts : public Queries, public ::testing::WithParamInterface<LineCase> {};

// A row without an expected hit returns early, which also keeps the zero-length row away from the
// division by the segment's length. For the others, fraction is the distance over that length:
// "FromAbove" hits after 2.5 of 6 units, about 0.417.
TEST_P(Linecasts, FirstHitThroughTheMask) {
    const LineCase& c = GetParam();
    std::optional<RaycastHit2D> hit = physics.Linecast(c.from, c.to, c.mask);
    if (!c.hit) {
        EXPECT_FALSE(hit.has_value()) << hit->collider->Name();
        return;
    }
    ASSERT_TRUE(hit.has_value());
    // The object handle is tested before it is followed for its name and collider.
    ASSERT_TRUE(hit->object);
    EXPECT_EQ(hit->object->Name(), c.hit);
    EXPECT_EQ(hit->collider, Shape(hit->object.Get()));
    EXPECT_NEAR(hit->point.x, c.point.x, 1e-4f);
    EXPECT_NEAR(hit->point.y, c.point.y, 1e-4f);
    EXPECT_NEAR(hit->normal.x, c.normal.x, 1e-4f);
    EXPECT_NEAR(hit->normal.y, c.normal.y, 1e-4f);
    EXPECT_NEAR(hit->distance, c.distance, 1e-4f);
    EXPECT_NEAR(hit->fraction, c.distance / (c.to - c.from).Length(), 1e-5f);
}

constexpr uint32_t kAll = LayerTable::kAllLayers;
// Expected points follow from the half sizes. "near" spans x 1.5 to 2.5, so a line from 0 meets it
// at 1.5 with the normal facing back, and one ending at 1.4 stops short. Going backwards from 10,
// the line passes the disabled box and meets the ball at 6 + 0.5 = 6.5, a distance of 3.5. A line
// starting at x = 4 is inside "mid", which is not reported, so the ball's near side at 5.5 comes
// first, 1.5 away.
INSTANTIATE_TEST_SUITE_P(
    Physics, Linecasts,
    ::testing::Values(
        LineCase{"TriggerIsSeenFirst", {0, 0}, {10, 0}, kAll, "near", {1.5f, 0}, {-1, 0}, 1.5f},
        LineCase{"MaskSkipsTheTrigger", {0, 0}, {10, 0}, 1u << 2, "mid", {3.5f, 0}, {-1, 0}, 3.5f},
        LineCase{"MaskOfTwoLayers",
                 {0, 0},
                 {10, 0},
                 (1u << 3) | (1u << 0),
                 "far",
                 {5.5f, 0},
                 {-1, 0},
                 5.5f},
        LineCase{
            "BackwardsSkipsTheDisabledBox", {10, 0}, {0, 0}, kAll, "far", {6.5f, 0}, {1, 0}, 3.5f},
        LineCase{
            "StartingInsideDoesNotHitThatCollider", {4, 0}, {10, 0}, 1u << 2, nullptr, {}, {}, 0},
        LineCase{
            "StartingInsideSeesTheNext", {4, 0}, {10, 0}, kAll, "far", {5.5f, 0}, {-1, 0}, 1.5f},
        LineCase{"FromAbove", {4, 3}, {4, -3}, kAll, "mid", {4, 0.5f}, {0, 1}, 2.5f},
        LineCase{"TooShort", {0, 0}, {1.4f, 0}, kAll, nullptr, {}, {}, 0},
        LineCase{"EmptyMask", {0, 0}, {10, 0}, 0, nullptr, {}, {}, 0},
        LineCase{"NoLength", {4, 0}, {4, 0}, kAll, nullptr, {}, {}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The helper keeps the order of the hits, unlike the fixture's Names, which sorts; sorting here
// would hide a wrong order.
TEST_F(Queries, AllHitsComeNearestFirst) {
    auto names = [](const std::vector<RaycastHit2D>& hits) {
        std::vector<std::string> out;
        for (const auto& h : hits) out.push_back(h.object->Name());
        return out;
    };
    using Names = std::vector<std::string>;
    EXPECT_EQ(names(physics.LinecastAll({0, 0}, {10, 0})), (Names{"near", "mid", "far"}));
    EXPECT_EQ(names(physics.LinecastAll({10, 0}, {0, 0})), (Names{"far", "mid", "near"}));
    // A ray of length 5 crosses the face of "mid" at 3.5 but ends before the ball begins at 5.5.
    EXPECT_EQ(names(physics.RaycastAll({0, 0}, {1, 0}, 5)), (Names{"near", "mid"}));
    EXPECT_EQ(names(physics.RaycastAll({0, 0}, {1, 0}, 10, Layer(1) | Layer(3))),
              (Names{"near", "far"}));
    // Direction need not be of unit length; distance is along it.
    auto hit = physics.Raycast({0, 0}, {3, 0}, 2);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->object->Name(), "near");
    EXPECT_NEAR(hit->distance, 1.5f, 1e-4f);
    // Just short of the face at 1.5. The next check gives a direction of zero length, which yields
    // no hit whatever the distance.
    EXPECT_FALSE(physics.Raycast({0, 0}, {1, 0}, 1.4f).has_value());
    EXPECT_FALSE(physics.Raycast({0, 0}, {0, 0}, 10).has_value());
}

// Names sorts its output, so the expected lists are alphabetical and say nothing about the order
// in which the queries return colliders.
TEST_F(Queries, OverlapsSeeTriggersAndSkipDisabledColliders) {
    using List = std::vector<std::string>;
    EXPECT_EQ(Names(physics.OverlapPoint({2, 0.4f})), List{"near"});
    EXPECT_EQ(Names(physics.OverlapPoint({2, 0.4f}, Layer(2))), List{});
    // Offset (0.3, 0.3) is about 0.42 from the ball's centre, within its radius of 0.5. The next
    // point, at (0.4, 0.4), is about 0.57 away: inside the ball's bounding square but outside its
    // shape.
    EXPECT_EQ(Names(physics.OverlapPoint({6.3f, 0.3f})), List{"far"});
    EXPECT_EQ(Names(physics.OverlapPoint({6.4f, 0.4f})), List{});  // outside the circle
    EXPECT_EQ(Names(physics.OverlapPoint({8, 0})), List{});        // disabled
    EXPECT_EQ(Names(physics.OverlapPoint({3, 0})), List{});

    // x = 3 lies midway in the gap from 2.5 to 3.5, so a radius of 0.6 reaches both boxes and 0.4
    // reaches neither.
    EXPECT_EQ(Names(physics.OverlapCircle({3, 0}, 0.6f)), (List{"mid", "near"}));
    EXPECT_EQ(Names(physics.OverlapCircle({3, 0}, 0.6f, Layer(2))), List{"mid"});
    EXPECT_EQ(Names(physics.OverlapCircle({3, 0}, 0.4f)), List{});
    EXPECT_EQ(Names(physics.OverlapCircle({5, 0}, 0)), List{});

    // A box 0.8 wide between the two reaches neither until turned 45 degrees.
    EXPECT_EQ(Names(physics.OverlapBox({3, 0}, {0.8f, 0.8f}, 0)), List{});
    // The angle is in degrees. Turned by 45, the box reaches 0.4 * sqrt(2), about 0.57, to each
    // side, more than the 0.5 to either neighbour.
    EXPECT_EQ(Names(physics.OverlapBox({3, 0}, {0.8f, 0.8f}, 45)), (List{"mid", "near"}));
    // Spans x 3.4 to 6.6, over both "mid" and the ball. Turned by 90 below, it is only 0.2 wide in
    // x and fits in the gap between 4.5 and 5.5.
    EXPECT_EQ(Names(physics.OverlapBox({5, 0}, {3.2f, 0.2f}, 0, Layer(2) | Layer(3))),
              (List{"far", "mid"}));
    EXPECT_EQ(Names(physics.OverlapBox({5, 0}, {3.2f, 0.2f}, 90)), List{});

    // A probe that touches the solid box and the ball finds them, never itself.
    Object* probe = Box("probe", {5, 0}, {1.4f, 0.4f}, true);
    EXPECT_EQ(Names(physics.OverlapCollider(*Shape(probe))), (List{"far", "mid"}));
    EXPECT_EQ(Names(physics.OverlapCollider(*Shape(probe), Layer(3))), List{"far"});
    // A disabled collider finds nothing when used as the probe, even though its place and size
    // still overlap both neighbours.
    Shape(probe)->SetEnabled(false);
    EXPECT_EQ(Names(physics.OverlapCollider(*Shape(probe))), List{});
}

// No step runs between a change and the query after it, up to the destruction part, so the queries
// themselves must take up pending changes.
TEST_F(Queries, SeeMovesLayersTagsAndActivationOfThisFrame) {
    Object* mid = world.FindObject("mid");
    mid->GetTransform().SetPosition(Vec2{4, 5});
    EXPECT_EQ(Names(physics.OverlapPoint({4, 5})), std::vector<std::string>{"mid"});
    // This segment crosses the place "mid" has just left, so a hit would mean the old position was
    // still in use.
    EXPECT_FALSE(physics.Linecast({3, 0}, {5, 0}, Layer(2)).has_value());
    EXPECT_EQ(physics.Linecast({4, 10}, {4, 0})->object->Name(), "mid");

    mid->SetLayer(7);
    EXPECT_TRUE(physics.OverlapPoint({4, 5}, Layer(2)).empty());
    ASSERT_EQ(physics.OverlapPoint({4, 5}, Layer(7)).size(), 1u);
    mid->SetTag("Latch");
    EXPECT_TRUE(physics.OverlapPoint({4, 5}, Layer(7))[0]->GetObject().CompareTag("Latch"));

    Object* far = world.FindObject("far");
    far->SetActive(false);
    EXPECT_TRUE(physics.OverlapPoint({6, 0}).empty());
    far->SetActive(true);
    EXPECT_EQ(Names(physics.OverlapPoint({6, 0})), std::vector<std::string>{"far"});

    // A collider whose object is queued for destruction is out at once.
    class DestroyNear : public Behaviour {
      public:
        // Starts as true so that the test fails if Update never gets as far as the query.
        bool seenAfter = true;
        // The query runs in the same Update as Destroy, before the frame ends. On a later frame
        // FindObject gives null and the early return keeps the recorded answer.
        void Update() override {
            Object* near = GetWorld().FindObject("near");
            if (!near) return;
            GetWorld().Destroy(*near);
            seenAfter = !GetWorld().GetServices().Get<PhysicsWorld>()->OverlapPoint({2, 0}).empty();
        }
    };
    auto* destroyer = world.CreateObject("destroyer")->AddComponent<DestroyNear>();
    Steps(1);
    EXPECT_FALSE(destroyer->seenAfter);
    EXPECT_TRUE(physics.OverlapPoint({2, 0}).empty());
}

}  // namespace
}  // namespace engine::testing
